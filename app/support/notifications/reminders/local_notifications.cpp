/*
 * Sends a notification text to the desktop over D-Bus without blocking for the reply, and reports
 * the outcome through a future. The service calls its callback once per notification, either at
 * once when there is no bus or later when the reply or timeout arrives. The callback shows the
 * fallback message if needed and then completes the future.
 */
#include "support/notifications/reminders/local_notifications.h"

#include "util/core/log.h"
#include "util/helpers/helpers.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPromise>
#include <QVariantMap>

namespace wf {

QDBusConnection& FreedesktopNotificationService::bus() {
  if (!bus_) bus_ = QDBusConnection::sessionBus();
  return *bus_;
}

void FreedesktopNotificationService::show(const QString& title, const QString& body, Done done) {
  QDBusConnection& bus = this->bus();
  if (!bus.isConnected()) {
    const QString reason = bus.lastError().isValid() ? bus.lastError().message() : QStringLiteral("no session bus");
    done(false, reason);
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  // The argument order and exact D-Bus types are part of the Notify call, hence the explicit uint
  // and int. Zero replaces no earlier notification, and -1 leaves the display time to the server.
  call << QCoreApplication::applicationName() << uint(0) << QString() << title << body << QStringList() << QVariantMap()
       << int(-1);
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs));
  // The watcher has no parent and frees itself, with deleteLater because it is still emitting this
  // signal. The lambda holds no pointer to the service, so a reply still arrives after the service
  // was replaced.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done] {
    const QDBusPendingReply<uint> reply = *watcher;
    watcher->deleteLater();
    if (reply.isError()) done(false, reply.error().name() + QStringLiteral(": ") + reply.error().message());
    else done(true, QString());
  });
}

LocalNotifications::LocalNotifications() : service_(std::make_unique<FreedesktopNotificationService>()) {}

LocalNotifications& LocalNotifications::instance() {
  static LocalNotifications notifications;
  return notifications;
}

// The service must not be null: showNotification uses it unchecked.
void LocalNotifications::setService(std::unique_ptr<NotificationService> service) { service_ = std::move(service); }

QFuture<bool> LocalNotifications::showNotification(const QString& body) {
  // Shared because std::function needs a copyable callback and QPromise can only be moved.
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> future = promise->future();
  service_->show(title_, body, [this, body, promise](bool delivered, const QString& error) {
    if (!delivered) fallBack(body, error);
    promise->addResult(delivered);
    promise->finish();
  });
  return future;
}

void LocalNotifications::fallBack(const QString& body, const QString& error) {
  // The flag limits the log line only; the message itself is shown on every failure.
  if (!failureLogged_) {
    failureLogged_ = true;
    log(QStringLiteral("Desktop notifications unavailable, showing them in the app: ") + error);
  }
  Helpers::showMessageWithGet(body);
}

void LocalNotifications::resetForTests() {
  LocalNotifications& n = instance();
  n.service_ = std::make_unique<FreedesktopNotificationService>();
  n.title_.clear();
  n.failureLogged_ = false;
}

}  // namespace wf
