/*
 * Shows one message at a time along the bottom of a host widget. show() picks the host, retires
 * the bar on display and builds a new one, whose constructor starts the timer, follows the host's
 * size and puts itself on screen. The timeout, the close button and a left click all end in
 * dismiss(). The pointer behind shown() is the only state that outlives a bar.
 */
#include "components/snack_bar.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/text_label.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace wf {
namespace {
// A QPointer, since the host may delete the bar as its child; it then reads as null instead of
// dangling.
QPointer<SnackBar>& shown() {
  static QPointer<SnackBar> bar;
  return bar;
}

constexpr int kDismissSize = 32;
}  // namespace

SnackBar::SnackBar(QWidget* host, const QString& text, bool floating, bool failure)
    : QWidget(host),
      floating_(floating),
      failure_(failure),
      durationMs_(durationFor(text, floating, failure)),
      timer_(new QTimer(this)) {
  setObjectName("SnackBar");
  setProperty("wfOverlay", true);
  // Without this a QWidget subclass does not paint its style sheet's background.
  setAttribute(Qt::WA_StyledBackground);
  const QColor fill = floating ? fixed::grey800() : fixed::snackBar();
  setStyleSheet(floating ? QString("#SnackBar { background: %1; border-radius: 8px; }").arg(fill.name())
                         : QString("#SnackBar { background: %1; }").arg(fill.name()));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, failure ? 8 : 16, 14);
  label_ = textLabel(text, {.px = 14, .colour = Qt::white, .wrap = true}, this);
  row->addWidget(label_, 1);
  if (failure) {
    dismiss_ = new QToolButton(this);
    dismiss_->setObjectName("SnackBarDismiss");
    dismiss_->setText(QStringLiteral("\u2715"));
    dismiss_->setAccessibleName(QStringLiteral("Dismiss"));
    dismiss_->setToolTip(QStringLiteral("Dismiss"));
    dismiss_->setCursor(Qt::PointingHandCursor);
    dismiss_->setFixedSize(kDismissSize, kDismissSize);
    FocusRing::attach(dismiss_, {.radius = kDismissSize / 2.0, .under = fill});
    dismiss_->setStyleSheet(
        "QToolButton { color: white; background: transparent; border: none; font-size: 16px; }"
        "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,40); border-radius: 16px; }");
    connect(dismiss_, &QToolButton::clicked, this, &SnackBar::dismiss);
    row->addWidget(dismiss_, 0, Qt::AlignTop);
  }
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &SnackBar::dismiss);
  timer_->start(durationMs_);
  host->installEventFilter(this);
  // Placed before it is shown, so it does not appear at a default size first; raise() then lifts
  // it over its siblings.
  place();
  QWidget::show();
  raise();
}

// For a failure `floating` has no effect: 100 characters give 7000 ms, 57 or fewer the 4000
// minimum, 143 or more the 10000 maximum.
int SnackBar::durationFor(const QString& text, bool floating, bool failure) {
  if (!failure) return floating ? kFloatingMs : kStandardMs;
  return std::clamp(int(text.size()) * kReadingMsPerChar, kFailureMinMs, kFailureMaxMs);
}

// `host` may be null while a navigator exists; with neither, nothing is shown. Whether the bar is
// a failure is settled here, at the moment of the call.
void SnackBar::show(QWidget* host, const QString& text, bool floating) {
  QWidget* root = Navigator::instance();
  if (!root && host) root = host->window();
  if (!root) return;
  if (SnackBar* old = shown()) {
    // Hidden at once so two bars never overlap, while the deletion waits for the event loop.
    old->hide();
    old->deleteLater();
  }
  shown() = new SnackBar(root, text, floating, Helpers::FailureReport::active());
}

SnackBar* SnackBar::current() { return shown(); }

QString SnackBar::text() const { return label_->text(); }

// Runs inside the bar's own signal and mouse handlers, so deletion must be deferred:
// mouseReleaseEvent still uses the object afterwards. Stopping the timer prevents a second call
// meanwhile.
void SnackBar::dismiss() {
  timer_->stop();
  hide();
  deleteLater();
}

// In a 400 by 600 host a floating bar 48 high gets x 10, y 542 and width 380; a standard one spans
// the full width at the bottom edge.
void SnackBar::place() {
  QWidget* host = parentWidget();
  const int margin = floating_ ? 10 : 0;
  const int width = host->width() - 2 * margin;
  // The layout's height for the width: the wrapped text with the margins and the close button.
  const int height = std::max(48, layout()->heightForWidth(std::max(1, width)));
  setGeometry(margin, host->height() - height - margin, width, height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void SnackBar::mouseReleaseEvent(QMouseEvent* event) {
  // A tap on a bar puts it away, as on a phone.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) dismiss();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace wf
