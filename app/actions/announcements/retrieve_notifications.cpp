/*
 * Asks the web service for announcements newer than the newest stored one and writes them to the
 * database one by one. A fetch passes from the database read to the network post to the storing
 * chain, and ends through finish(), which frees the in-flight flag and tells the waiting callers.
 * The flag, the waiters and the failure text are plain globals without a lock, so the steps rely
 * on running on one thread. Callers that arrive during a fetch are queued for it instead of
 * starting another.
 */
#include "actions/announcements/retrieve_notifications.h"

#include "database/app_notification_db.h"
#include "util/core/log.h"
#include "util/core/partner_code.h"
#include "util/helpers/background_op.h"
#include "util/helpers/url.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QFuture>
#include <QPointer>

#include <memory>

namespace wf {
namespace {

struct Waiter {
  QPointer<QObject> context;
  // Tells a caller that gave no context, whose callback still runs, from one whose context has
  // since been destroyed, whose callback is dropped. The null pointer alone looks the same in both
  // cases.
  bool hadContext = false;
  std::function<void()> onDone;
};

bool gInFlight = false;
std::vector<Waiter> gWaiters;
QString gFetchError;  // what the request layer said of the fetch that runs
std::optional<QString> gLastFailure;

void finish(bool stored) {
  std::vector<Waiter> waiters;
  // The list is emptied and the flag cleared before any callback runs, so a callback may call
  // run() again: it starts a new fetch and its waiter is not mixed with these.
  waiters.swap(gWaiters);
  gInFlight = false;
  if (stored) gLastFailure.reset();
  else gLastFailure = gFetchError;
  if (stored) {
    for (const Waiter& w : waiters)
      if (w.onDone && (!w.hadContext || w.context)) w.onDone();
    NotificationEvents::instance().notifyChanged();
  }
  NotificationEvents::instance().notifyFetchEnded();
}

// Stores the announcements one after the other, in the reply's order.
void storeFrom(std::shared_ptr<std::vector<AppNotification>> list, std::size_t index) {
  // With two announcements the calls carry index 0, 1 and then 2, which ends the chain. An empty
  // list ends at once as a success, so waiters are told even when nothing was new.
  if (index >= list->size()) {
    log(QStringLiteral("Notifications updated successfully"));
    finish(true);
    return;
  }
  BackgroundOp::follow(
      &NotificationEvents::instance(), AppNotificationDb().createIfNotExists((*list)[index]),
      [list, index] { storeFrom(list, index + 1); },
      {QStringLiteral("Notifications: storing an announcement failed"), [](const QString&) { finish(false); }});
}

}  // namespace

NotificationEvents& NotificationEvents::instance() {
  // Created on first use and never deleted, so it can serve as the context of background work for
  // the whole run.
  static NotificationEvents* events = new NotificationEvents;
  return *events;
}

bool RetrieveNotifications::isInFlight() { return gInFlight; }

std::optional<QString> RetrieveNotifications::lastFailure() { return gLastFailure; }

std::vector<AppNotification> RetrieveNotifications::storable(const std::vector<AppNotification>& received) {
  std::vector<AppNotification> out;
  int skipped = 0;
  for (const AppNotification& n : received) {
    if (n.id) {
      out.push_back(n);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) log(QStringLiteral("Notifications: skipped %1 announcement(s) without an id").arg(skipped));
  return out;
}

void RetrieveNotifications::run(QObject* context, std::function<void()> onDone) {
  gWaiters.push_back(Waiter{context, context != nullptr, std::move(onDone)});
  if (gInFlight) return;  // the fetch that runs stores what this one would
  gInFlight = true;
  // Cleared at the start so that a later store failure does not report an earlier fetch's words.
  gFetchError.clear();

  BackgroundOp::follow(
      &NotificationEvents::instance(), AppNotificationDb().last(),
      [](std::optional<AppNotification> newest) {
        // With nothing stored, or a newest entry without an id, the request asks from 0.
        const int lastId = newest && newest->id ? *newest->id : 0;
        // Shared by the two callbacks below: once a reply has come, storeFrom ends the fetch, and
        // the loading callback must not end it as failed.
        auto replied = std::make_shared<bool>(false);
        PostOptions<std::vector<AppNotification>> options;
        options.params = Json{{"vendor", PartnerCode::current().toStdString()}};
        options.callback = [replied](const BaseResponse<std::vector<AppNotification>>& response) {
          *replied = true;
          auto list = std::make_shared<std::vector<AppNotification>>(
              storable(response.data.value_or(std::vector<AppNotification>{})));
          storeFrom(list, 0);
        };
        const QString url = WebService::url(Url::url(WebService::kAnnouncements, {{"lastId", lastId}}));
        NetworkRequest::post<std::vector<AppNotification>>(
            &NotificationEvents::instance(), url,
            [replied](bool loading) {
              if (!loading && !*replied) finish(false);
            },
            [](const QString& text) { gFetchError = text; }, std::move(options));
      },
      {QStringLiteral("Notifications: reading the newest announcement failed"), [](const QString&) { finish(false); }});
}

}  // namespace wf
