#include "components/snack_bar.h"

#include "support/route/navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace wf {
namespace {
QPointer<SnackBar>& shown() {
  static QPointer<SnackBar> bar;
  return bar;
}
}  // namespace

SnackBar::SnackBar(QWidget* host, const QString& text, bool floating)
    : QWidget(host), floating_(floating), timer_(new QTimer(this)) {
  setObjectName("SnackBar");
  setProperty("wfOverlay", true);
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(floating ? "#SnackBar { background: #424242; border-radius: 8px; }"
                         : "#SnackBar { background: #323232; }");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 16, 14);
  label_ = new QLabel(text, this);
  label_->setWordWrap(true);
  label_->setStyleSheet("color: white; font-size: 14px;");
  row->addWidget(label_);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &QWidget::deleteLater);
  timer_->start(floating ? kFloatingMs : kStandardMs);
  host->installEventFilter(this);
  place();
  QWidget::show();
  raise();
}

void SnackBar::show(QWidget* host, const QString& text, bool floating) {
  QWidget* root = Navigator::instance();
  if (!root && host) root = host->window();
  if (!root) return;
  if (SnackBar* old = shown()) {
    old->hide();
    old->deleteLater();
  }
  shown() = new SnackBar(root, text, floating);
}

SnackBar* SnackBar::current() { return shown(); }

QString SnackBar::text() const { return label_->text(); }

void SnackBar::place() {
  QWidget* host = parentWidget();
  const int margin = floating_ ? 10 : 0;
  const int width = host->width() - 2 * margin;
  const int height = std::max(48, label_->heightForWidth(std::max(1, width - 32)) + 28);
  setGeometry(margin, host->height() - height - margin, width, height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

}  // namespace wf
