/*
 * Draws a round bell with a count badge and keeps that count in step with the stored
 * announcements. The first show reads the stored count and sets a flag; the next paint clears the
 * flag and queues one fetch, whose callback reads the count again. From the first show on, a
 * change told by NotificationEvents leads to another read. The icon is rebuilt when the window
 * changes between its two forms, and the badge is kept on top of it.
 */
#include "pages/notifications/notification_button.h"

#include "actions/announcements/retrieve_notifications.h"
#include "components/fixed_colours.h"
#include "components/text_label.h"
#include "database/app_notification_db.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/responsive_prop.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QPointer>

namespace wf {

namespace {
constexpr int kIconSize = 24;
}

NotificationButton::NotificationButton(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("NotificationButton"));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("Notifications"));
  badge_ = textLabel({},
                     {.px = 9,
                      .weight = QFont::Bold,
                      .colour = fixed::red700(),
                      .align = Qt::AlignCenter,
                      .name = QStringLiteral("NotificationBadge"),
                      .box = QStringLiteral("background: white; border-radius: 7px; padding: 0 3px;"),
                      .passClicks = true},
                     this);
  badge_->hide();
  // Comes after the badge is made, because rebuildIcon raises badge_ above the new icon.
  rebuildIcon();
  WindowMetrics::followBand(this, [this] { rebuildIcon(); });
  connect(&NotificationEvents::instance(), &NotificationEvents::changed, this, [this] {
    // Changes told before the first show are skipped, as showEvent reads the count then anyway.
    if (started_) checkNotifications();
  });
}

// Asks isHidden, not isVisible: the latter is also false while the bell's own window is not on
// screen, even with the badge switched on.
bool NotificationButton::badgeShown() const { return !badge_->isHidden(); }
QString NotificationButton::badgeText() const { return badge_->text(); }

void NotificationButton::rebuildIcon() {
  const int form = ResponsiveProp::current().isMobile() ? 0 : 1;
  // A band change that keeps the form needs no new icon. iconForm_ starts at -1, so the call in
  // the constructor gets past this test.
  if (form == iconForm_) return;
  iconForm_ = form;
  delete icon_;
  icon_ = PlatformWidgets::platformIcons(false, QStringLiteral("notifications_none"), kIconSize,
                                         QStringLiteral("assets/icons/notification.svg"), QColor(Qt::black), this);
  // Clicks fall through the icon to the bell, whose mouseReleaseEvent opens the page.
  icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon_->move((kSize - icon_->width()) / 2, (kSize - icon_->height()) / 2);
  icon_->show();
  badge_->raise();
}

void NotificationButton::placeBadge() {
  badge_->adjustSize();
  // The badge grows leftwards from the right edge: a label 10 px wide is widened to 14 and starts
  // at 44 - 14 = 30, one of 20 px starts at 24.
  const int w = std::max(14, badge_->width());
  badge_->resize(w, 14);
  badge_->move(kSize - w, 0);
}

void NotificationButton::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  checkNotifications();
  // The fetch loads the network library on its first use (tens of milliseconds): it starts once
  // the bell has been drawn, so the first frame of the page it stands on does not wait for it.
  fetchAfterPaint_ = true;
}

void NotificationButton::checkNotifications() {
  // A count that cannot be read keeps the badge as it was: logged, not shown, as every bell
  // re-reads it on each change.
  BackgroundOp::follow(this, AppNotificationDb().unreadNotificationCount(),
                       [this](int count) {
                         count_ = count;
                         badge_->setText(QString::number(count));
                         badge_->setVisible(count > 0);
                         placeBadge();
                         update();
                       },
                       {"The announcements could not be counted", [](const QString&) {}});
}

void NotificationButton::checkNotificationFromServer() {
  // The bell may be gone when the callback runs; the guarded pointer is then null and no count is
  // read.
  QPointer<NotificationButton> self(this);
  RetrieveNotifications::run(this, [self] {
    if (self) self->checkNotifications();
  });
}

void NotificationButton::paintEvent(QPaintEvent*) {
  if (fetchAfterPaint_) {
    // Cleared before the timer is set, so later repaints do not start another fetch.
    fetchAfterPaint_ = false;
    QTimer::singleShot(0, this, [this] { checkNotificationFromServer(); });
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal border = 1.5;
  p.setPen(QPen(Qt::white, border));
  p.setBrush(PartnerParams::instance().primary100());
  // A pen is centred on its path, so the circle is inset by half the pen, 0.75 px, to keep the
  // outline inside the widget.
  p.drawEllipse(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2));
}

void NotificationButton::mouseReleaseEvent(QMouseEvent* event) {
  // Dragging off the bell before letting go does not open the page.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    Navigator::pushOnRoot(QStringLiteral("/notifications-page"));
  }
  QWidget::mouseReleaseEvent(event);
}

void NotificationButton::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBadge();
}

}  // namespace wf
