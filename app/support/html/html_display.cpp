#include "support/html/html_display.h"

#include "components/look/scroll_bar_look.h"
#include "components/look/see_through.h"
#include "support/html/html_text_view.h"
#include "support/html/rules/html_cleaner.h"
#include "util/links/url_launcher.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace wf::html {

namespace {

// A table laid out at the fixed box width, scrolling sideways when the view is narrower.
class TableBox : public QScrollArea {
 public:
  TableBox(HtmlTextView* table, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleScrollBar(horizontalScrollBar());
    setWidgetResizable(false);
    setContentsMargins(0, metrics::kTableBoxMargin, 0, metrics::kTableBoxMargin);
    // Laid out in the full box; only as much as the table uses needs scrolling to.
    table->setLayoutWidth(metrics::kTableBoxWidth);
    tableHeight_ = table->heightForWidth(metrics::kTableBoxWidth);
    usedWidth_ = std::min(table->usedWidth(), metrics::kTableBoxWidth);
    table->setFixedSize(usedWidth_, tableHeight_);
    setWidget(table);
    makeSeeThrough(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const bool scrolls = width < usedWidth_;
    return tableHeight_ + 2 * metrics::kTableBoxMargin + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
  }
  QSize sizeHint() const override { return QSize(metrics::kTableBoxWidth, heightForWidth(metrics::kTableBoxWidth)); }
  QSize minimumSizeHint() const override { return QSize(0, heightForWidth(0)); }

 private:
  int tableHeight_ = 0;
  int usedWidth_ = 0;
};

}  // namespace

HtmlDisplay::HtmlDisplay(const QString& html, ImageResolver images, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);

  RenderOptions options;
  options.imageResolver = std::move(images);
  options.textColour = palette().color(QPalette::WindowText);
  const std::unique_ptr<Node> doc = HtmlCleaner::purify(html);
  std::vector<HtmlSegment> segments = HtmlDocumentBuilder::build(*doc, options);
  for (HtmlSegment& seg : segments) {
    auto* view = new HtmlTextView(std::move(seg.document), std::move(seg.anchors));
    connect(view, &HtmlTextView::linkActivated, this, &HtmlDisplay::activateLink);
    connect(view, &HtmlTextView::selectionStarted, this, [this, view] {
      for (HtmlTextView* other : views_)
        if (other != view) other->clearSelection();
      if (selectable_) setFocus(Qt::MouseFocusReason);
    });
    views_.push_back(view);
    if (seg.kind == HtmlSegment::Kind::Table) layout->addWidget(new TableBox(view, this));
    else layout->addWidget(view);
  }
}

int HtmlDisplay::firstBaseline() const {
  // The views placed first: one not yet placed would lay its text out at a width it never shows at.
  layout()->activate();
  for (const HtmlTextView* view : views_) {
    const qreal b = view->firstBaseline();
    if (b >= 0) return int(std::lround(view->mapTo(this, QPoint(0, 0)).y() + b));
  }
  return -1;
}

int HtmlDisplay::heightForWidth(int width) const {
  if (views_.empty()) return 0;
  return layout()->heightForWidth(width);
}

QSize HtmlDisplay::sizeHint() const { return views_.empty() ? QSize(0, 0) : QWidget::sizeHint(); }

QString HtmlDisplay::plainText() const {
  QStringList parts;
  for (const HtmlTextView* v : views_) parts << v->plainText();
  return parts.join(u'\n');
}

bool HtmlDisplay::scrollToAnchor(const QString& id) {
  for (HtmlTextView* v : views_) {
    const std::optional<QRect> r = v->anchorRect(id);
    if (!r) continue;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      auto* area = qobject_cast<QScrollArea*>(w);
      if (!area || !area->widget()) continue;
      const QPoint at = v->mapTo(area->widget(), r->topLeft());
      area->ensureVisible(at.x(), at.y() + r->height() / 2, 0, std::max(r->height(), area->viewport()->height() / 2 - 1));
      break;
    }
    return true;
  }
  return false;
}

void HtmlDisplay::activateLink(const QString& href) {
  if (href.startsWith(u'#')) {
    scrollToAnchor(href.mid(1));
    return;
  }
  onLinkTap(href);
}

void HtmlDisplay::onLinkTap(const QString& url) {
  if (url.isEmpty()) return;
  UrlLauncher::instance().launchUrl(url);
}

void HtmlDisplay::setSelectable(bool on) {
  selectable_ = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
  for (HtmlTextView* v : views_) v->setSelectable(on);
}

void HtmlDisplay::selectAllText() {
  for (HtmlTextView* v : views_) v->selectAll();
}

QString HtmlDisplay::selectedText() const {
  QStringList parts;
  for (const HtmlTextView* v : views_)
    if (v->hasSelection()) parts << v->selectedText();
  return parts.join(u'\n');
}

void HtmlDisplay::copySelection() const {
  const QString text = selectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void HtmlDisplay::keyPressEvent(QKeyEvent* event) {
  if (selectable_ && event->matches(QKeySequence::Copy)) return copySelection();
  if (selectable_ && event->matches(QKeySequence::SelectAll)) return selectAllText();
  QWidget::keyPressEvent(event);
}

void HtmlDisplay::contextMenuEvent(QContextMenuEvent* event) {
  if (!selectable_) return QWidget::contextMenuEvent(event);
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(tr("Copy"), this, &HtmlDisplay::copySelection);
  copy->setEnabled(std::any_of(views_.begin(), views_.end(), [](const HtmlTextView* v) { return v->hasSelection(); }));
  menu->addAction(tr("Select All"), this, &HtmlDisplay::selectAllText);
  menu->popup(event->globalPos());
}

SelectableHtmlDisplay::SelectableHtmlDisplay(const QString& html, ImageResolver images, QWidget* parent)
    : HtmlDisplay(html, std::move(images), parent) {
  setSelectable(true);
}

}  // namespace wf::html
