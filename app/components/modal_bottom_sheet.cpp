/*
 * Shows content in a bottom panel over the whole root view, one sheet at a time. `open` picks the
 * root, closes the sheet before it and records the new one in a shared pointer. From then on,
 * resizes of the root and layout requests of the content lead back to `place`, and a press outside
 * the panel or Escape leads to `close`.
 */
#include "components/modal_bottom_sheet.h"

#include "components/focus_ring.h"
#include "components/scroll_areas.h"
#include "components/veil.h"
#include "support/route/navigator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {
// A QPointer turns null by itself once the sheet is deleted, so it never dangles after
// `deleteLater` or the root's destruction.
QPointer<ModalBottomSheet>& openSheet() {
  static QPointer<ModalBottomSheet> sheet;
  return sheet;
}
}  // namespace

ModalBottomSheet* ModalBottomSheet::open(QWidget* host, QWidget* content, Options options) {
  // The navigator wins over the host's window, so `host` may be null while there is a navigator.
  QWidget* root = Navigator::instance();
  if (!root && host) root = host->window();
  if (!root) {
    delete content;
    return nullptr;
  }
  if (ModalBottomSheet* old = openSheet()) old->close();
  auto* sheet = new ModalBottomSheet(root, content, options);
  openSheet() = sheet;
  return sheet;
}

ModalBottomSheet* ModalBottomSheet::current() { return openSheet(); }

ModalBottomSheet::ModalBottomSheet(QWidget* root, QWidget* content, Options options)
    : QWidget(root), options_(options), panel_(new QWidget(this)), content_(content) {
  setObjectName("ModalBottomSheet");
  setProperty("wfOverlay", true);
  setFocusPolicy(Qt::StrongFocus);

  panel_->setObjectName("BottomSheetPanel");
  panel_->setAttribute(Qt::WA_StyledBackground);
  panel_->setStyleSheet(QStringLiteral("#BottomSheetPanel { background: %1; }").arg(options.background.name()));
  // The sheet takes the keys (the calculator's); when Tab comes back to it, its panel shows that.
  FocusRing::attach(panel_, {.radius = 0, .under = options.background}, this);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = scrollArea(content, panel_, {.under = options.background});  // the sheet's colour shows through
  scroll->setObjectName("BottomSheetScroll");
  scroll->viewport()->setObjectName("BottomSheetViewport");
  column->addWidget(scroll);

  // A child widget isn't told of its parent's resize, so the sheet watches for it.
  root->installEventFilter(this);
  content->installEventFilter(this);  // content that grows after loading re-sizes the sheet
  place();
  show();
  raise();
  setFocus(Qt::PopupFocusReason);
}

void ModalBottomSheet::close() {
  // A second call, say from a slot of `closed`, stops here, so the signal goes out once.
  if (closing_) return;
  closing_ = true;
  hide();
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  // Sent before the deferred delete, so listeners can still read the sheet and its content.
  emit closed();
  deleteLater();
}

void ModalBottomSheet::place() {
  QWidget* root = parentWidget();
  setGeometry(root->rect());
  const int rootHeight = root->height();
  int height = 0;
  if (options_.heightFraction > 0) {
    // A fraction above 1 counts as 1; 0.5 of a root 800 high gives 400.
    height = int(rootHeight * std::min(1.0, options_.heightFraction));
  } else {
    const int wanted =
        content_->hasHeightForWidth() ? content_->heightForWidth(root->width()) : content_->sizeHint().height();
    // With a root 800 high the cap is 450: content wanting 300 gets 300, content wanting 600 gets
    // 450 and scrolls.
    height = std::min(wanted, rootHeight * 9 / 16);
  }
  panel_->setGeometry(0, rootHeight - height, root->width(), height);
  // Lays the panel out at once instead of waiting for a posted layout request.
  panel_->layout()->activate();
}

bool ModalBottomSheet::eventFilter(QObject* watched, QEvent* event) {
  // The content's filter stays on after `close`, hence the `closing_` check for its requests.
  if ((watched == parentWidget() && event->type() == QEvent::Resize) ||
      (watched == content_ && event->type() == QEvent::LayoutRequest && !closing_))
    place();
  return QWidget::eventFilter(watched, event);
}

void ModalBottomSheet::mousePressEvent(QMouseEvent* event) {
  // Presses that the panel's children leave unhandled can arrive here too, so the position
  // decides.
  if (!panel_->geometry().contains(event->position().toPoint())) close();
  event->accept();
}

void ModalBottomSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) close();
  event->accept();  // the page below must not act on keys while the sheet is open
}

void ModalBottomSheet::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Veil::colour()); }

}  // namespace wf
