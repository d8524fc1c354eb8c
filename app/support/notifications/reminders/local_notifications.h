// Showing a notification to the candidate. The platform's service sits behind
// NotificationService; on this desktop it is the freedesktop notification service on the
// session bus. When the service cannot take a notification the text shows in the app's own
// message bar instead, and the failure is logged once per run.
#pragma once

#include <QDBusConnection>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wf {

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Hands the notification to the platform; `done` gets true when it was taken, else false and
  // the reason.
  using Done = std::function<void(bool delivered, const QString& error)>;
  virtual void show(const QString& title, const QString& body, Done done) = 0;
};

// org.freedesktop.Notifications over D-Bus.
class FreedesktopNotificationService : public NotificationService {
 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
  static constexpr int kReplyTimeoutMs = 5000;

  // The session bus, connected on the first notification: connecting can take a while (without
  // a bus, D-Bus tries to start one), and nothing at start-up needs it.
  FreedesktopNotificationService() = default;
  explicit FreedesktopNotificationService(QDBusConnection bus) : bus_(std::move(bus)) {}
  void show(const QString& title, const QString& body, Done done) override;

 private:
  QDBusConnection& bus();
  std::optional<QDBusConnection> bus_;
};

class LocalNotifications {
 public:
  static LocalNotifications& instance();

  void setService(std::unique_ptr<NotificationService> service);
  // The notification's title: the app's name.
  void setTitle(const QString& title) { title_ = title; }
  QString title() const { return title_; }

  // Completes with true when the platform took it, false when the message bar showed it.
  QFuture<bool> showNotification(const QString& body);

  static void resetForTests();

 private:
  LocalNotifications();
  void fallBack(const QString& body, const QString& error);
  std::unique_ptr<NotificationService> service_;
  QString title_;
  bool failureLogged_ = false;
};

}  // namespace wf
