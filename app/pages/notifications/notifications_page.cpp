/*
 * Shows the stored announcements as a list and marks the listed ones as seen. load reads the store
 * in the background and ends in showList or showFailure; showList cuts the texts for display,
 * chooses between the list, loading, failed and empty states, and then writes a seen time for the
 * rows that lack one. While list_ is empty, the end of a fetch calls load again, which is how a
 * retry through fetchAgain gets its result on screen.
 */
#include "pages/notifications/notifications_page.h"

#include "actions/announcements/retrieve_notifications.h"
#include "components/fixed_colours.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "database/app_notification_db.h"
#include "layout/platform_layout.h"
#include "models/shown_text.h"
#include "pages/notifications/announcement_buttons.h"
#include "support/responsive/platform_list.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace wf {

namespace {

// One announcement, closed by a thin line in the edition's primary 100 colour.
class ItemSlab : public QWidget {
 public:
  explicit ItemSlab(const AppNotification& n, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationItem"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(0);
    QLabel* title = textLabel({}, {.wrap = true, .name = QStringLiteral("NotificationTitle")}, this);
    title->setTextFormat(Qt::RichText);
    // Title and date share one rich text label, so both are escaped first: a title such as a<b
    // shows as typed instead of being read as markup. The arg call with three values fills the
    // places in one pass, so a %2 inside a title is left alone.
    title->setText(QStringLiteral("<b>%1</b> <span style=\"color:%2; font-size:small;\">%3</span>")
                       .arg(n.title.toHtmlEscaped(), fixed::notificationDate().name(),
                            n.created_at.value_or(QString()).toHtmlEscaped()));
    column->addWidget(title);
    column->addSpacing(5);
    QLabel* message =
        textLabel(n.message, {.wrap = true, .plain = true, .name = QStringLiteral("NotificationMessage")}, this);
    column->addWidget(message);
    const QList<QWidget*> buttons = AnnouncementButtons::getActionButtons(NotificationActions::actionsOf(n), this);
    if (!buttons.isEmpty()) {
      column->addSpacing(15);
      auto* row = new QHBoxLayout;
      row->setSpacing(10);
      for (QWidget* b : buttons) row->addWidget(b, 1);
      column->addLayout(row);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(PartnerParams::instance().primary100(), 1));
    // The last pixel row is height() - 1; a line at height() would fall outside the widget.
    p.drawLine(0, height() - 1, width(), height() - 1);
  }
};

}  // namespace

NotificationsPage::NotificationsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NotificationsPage"));
  // Must exist before load runs, since load shows the loading state on it at once.
  status_ = new StatusSwitch;
  PlatformLayout::Options options;
  options.title = QStringLiteral("Notifications");
  options.body = status_;
  auto* frame = new PlatformLayout(options, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  // A fetch that ends while nothing is listed may have brought some, or failed.
  connect(&NotificationEvents::instance(), &NotificationEvents::fetchEnded, this, [this] {
    if (list_.empty()) load();
  });
  load();
}

// Cuts the texts and leaves the other fields as they are; showList still needs id and viewed_at
// afterwards. A missing date stays missing.
AppNotification NotificationsPage::shownForm(AppNotification stored) {
  stored.title = ShownText::shortText(stored.title);
  stored.message = ShownText::bodyText(stored.message);
  if (stored.created_at) stored.created_at = ShownText::shortText(*stored.created_at);
  return stored;
}

QWidget* NotificationsPage::itemSlab(const AppNotification& notification) { return new ItemSlab(notification); }

void NotificationsPage::load() {
  status_->showLoading();
  BackgroundOp::follow(this, AppNotificationDb().fetchAll(),
                       [this](std::vector<AppNotification> list) { showList(std::move(list)); },
                       {QStringLiteral("NotificationsPage: reading the announcements failed"),
                        [this](const QString&) { showFailure(); }});
}

void NotificationsPage::showFailure() {
  // A failed read counts as loaded too: the flag says that the page has settled, not that it has
  // items.
  loaded_ = true;
  status_->showFailed(QStringLiteral("Could not read the notifications stored on this device"), [this] { load(); });
}

void NotificationsPage::fetchAgain() {
  status_->showLoading();
  loaded_ = false;
  // No callback is needed: this retry is offered only while list_ is empty, and then the
  // fetchEnded handler set up in the constructor calls load.
  RetrieveNotifications::run(this, {});
}

void NotificationsPage::showList(std::vector<AppNotification> list) {
  list_.clear();
  list_.reserve(list.size());
  for (AppNotification& n : list) list_.push_back(shownForm(std::move(n)));
  if (list_.empty()) {
    // None stored: not "no records" while a fetch may still bring some or has just failed.
    if (RetrieveNotifications::isInFlight()) {
      // The loading state stays until fetchEnded brings load, and so this method, round again.
      status_->showLoading();
      return;
    }
    loaded_ = true;
    if (const std::optional<QString> failure = RetrieveNotifications::lastFailure())
      status_->showFailed(*failure, [this] { fetchAgain(); });
    else status_->showEmpty();
    return;
  }
  loaded_ = true;
  // The row builder reads list_ by index, so list_ is filled before the view is made and must keep
  // its size while that view is in use.
  auto* view = new PlatformList([this](int i) { return itemSlab(list_[std::size_t(i)]); }, int(list_.size()));
  view->setObjectName(QStringLiteral("NotificationList"));
  status_->showContent(view);

  // Rows without an id cannot be named to the store and are left out. With ids 4, 5 and none,
  // where only 4 has a viewed_at, unseen holds just 5.
  std::vector<int> unseen;
  for (const AppNotification& n : list_)
    if (n.id && !n.viewed_at) unseen.push_back(*n.id);
  if (unseen.empty()) return;
  // Followed on the announcements' hub: the bell still hears of it once the page has closed.
  BackgroundOp::follow(
      &NotificationEvents::instance(), AppNotificationDb().markViewed(unseen, Helpers::getCurrentDateTime()),
      [](int changed) {
        // A write that changed no row is not announced, which spares the bells a recount. The
        // handler captures nothing of the page, so it can run after the page is gone.
        if (changed > 0) NotificationEvents::instance().notifyChanged();
      },
      {QStringLiteral("NotificationsPage: marking the announcements seen failed"), [](const QString&) {}});
}

}  // namespace wf
