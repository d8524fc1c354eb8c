#include "support/html/html_display.h"

#include "components/look/scroll_bar_look.h"
#include "components/look/see_through.h"
#include "support/html/html_text_view.h"
#include "support/html/rules/html_cleaner.h"
#include "util/links/url_launcher.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTimer>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace wf::html {

namespace {

// A table laid out at the width the view gives it, up to the box width: its cells wrap at word
// boundaries first (a table document never cuts a word), and it scrolls sideways only when its
// words and formulas alone need more room than the view has.
class TableBox : public QScrollArea {
 public:
  TableBox(HtmlTextView* table, QWidget* parent) : QScrollArea(parent), table_(table) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    styleScrollBar(horizontalScrollBar());
    setWidgetResizable(false);
    setContentsMargins(0, metrics::kTableBoxMargin, 0, metrics::kTableBoxMargin);
    narrowest_ = table->narrowestWidth();
    fit(metrics::kTableBoxWidth);
    setWidget(table);
    makeSeeThrough(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const int at = layoutWidthFor(width);
    const bool scrolls = width < at;
    return table_->heightForWidth(at) + 2 * metrics::kTableBoxMargin +
           (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
  }
  QSize sizeHint() const override { return QSize(metrics::kTableBoxWidth, heightForWidth(metrics::kTableBoxWidth)); }
  QSize minimumSizeHint() const override { return QSize(0, heightForWidth(0)); }

 protected:
  // The bar is there when the table is wider than the box, as its height says, from the first
  // paint: a bar left to show or hide itself does so a turn after the box is placed.
  void resizeEvent(QResizeEvent* event) override {
    fit(width());
    setHorizontalScrollBarPolicy(width() < layoutWidthFor(width()) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollArea::resizeEvent(event);
  }

 private:
  // The width the table is laid out at in a box `width` wide: the box's, within the fixed width
  // and never narrower than the table's longest words and formulas.
  int layoutWidthFor(int width) const { return std::max(std::min(width, metrics::kTableBoxWidth), narrowest_); }

  void fit(int width) {
    const int at = layoutWidthFor(width);
    table_->setFixedSize(at, table_->heightForWidth(at));
  }

  HtmlTextView* table_;
  int narrowest_ = 0;  // the table laid out as narrow as its words and formulas let it
};

// The parts of a view one under the other, each at its height for the width: room the view has
// beyond them stays below the last part, where a layout would share it out among the parts. A
// part that takes spare room (the stand-in for what is not built yet) takes it as before.
class PartsColumn : public QVBoxLayout {
 public:
  using QVBoxLayout::QVBoxLayout;
  void setGeometry(const QRect& rect) override {
    QRect own = rect;
    if (hasHeightForWidth() && !(expandingDirections() & Qt::Vertical))
      own.setHeight(std::min(rect.height(), heightForWidth(rect.width())));
    QVBoxLayout::setGeometry(own);
  }
};

// A part of the build (laying out, cleaning a piece, making a view) is at most a few
// milliseconds: a turn runs them until this much time has gone, so with the turn's layout and
// paint it stays within a frame.
constexpr qint64 kTurnNs = 3'000'000;
// Documents are finished (and shown) after this much laying out: a view for each few
// paragraphs, not one for each.
constexpr qint64 kDocumentNs = 1'500'000;
// The text cleaned a piece at a time is cut in pieces of about this many characters.
constexpr qsizetype kOnePiece = 4096;
// The part built in the event that makes the display, with the page around it.
constexpr qint64 kInPushNs = 2'000'000;
// The turn before the first frame may go on to this while the window is not yet full.
constexpr qint64 kFirstTurnNs = 6'000'000;
// The height that stands for the part of a text not built yet: more than a screen.
constexpr int kUnbuiltPx = 2000;

}  // namespace

// A text built in parts: its tree, cleaned a piece at a time as the steps reach its end, and
// the documents built but not yet in a view.
struct HtmlDisplay::Parts {
  std::unique_ptr<Node> tree = Node::document();
  HtmlCleaner::InPieces pieces;
  HtmlDocumentBuilder::Steps steps;
  std::vector<HtmlSegment> ready;
  std::size_t nextReady = 0;
  Parts(const QString& html, RenderOptions options)
      : pieces(html, kOnePiece), steps(*tree, std::move(options), [this] {
          if (pieces.done()) return false;
          pieces.appendNextTo(*tree);
          return true;
        }) {}
  bool done() const { return steps.done() && nextReady >= ready.size(); }
};

HtmlDisplay::HtmlDisplay(const QString& html, ImageResolver images, QWidget* parent) : QWidget(parent) {
  setUp();
  buildAtOnce(html, std::move(images));
}

HtmlDisplay::HtmlDisplay(InParts, const QString& html, ImageResolver images, QWidget* parent) : QWidget(parent) {
  setUp();
  // A text of a piece or less takes about a part's time: built at once, as any other.
  if (html.size() <= kOnePiece) {
    buildAtOnce(html, std::move(images));
    return;
  }
  RenderOptions options;
  options.imageResolver = std::move(images);
  options.textColour = palette().color(QPalette::WindowText);
  parts_ = std::make_unique<Parts>(html, std::move(options));
  // Room for the part not built yet: the page scrolls from the start as it will once built,
  // and any room beyond the text built so far is the stand-in's, not its views' to share.
  unbuilt_ = new QSpacerItem(0, kUnbuiltPx, QSizePolicy::Minimum, QSizePolicy::Expanding);
  layout()->addItem(unbuilt_);
  // A turn's worth at a time: what the window system has waiting (a frame) goes between two.
  nextTurn_ = new QTimer(this);
  nextTurn_->setSingleShot(true);
  nextTurn_->setInterval(0);
  connect(nextTurn_, &QTimer::timeout, this, [this] {
    if (buildTurn(kTurnNs)) nextTurn_->start();
  });
  // A part now, in the event that makes the page; then a turn posted now, so that it comes
  // before the paint of the first frame (asked for when the page shows), until the window is full.
  (void)buildTurn(kInPushNs);
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!parts_) return;
        firstTurn_ = true;
        if (buildTurn(kTurnNs)) nextTurn_->start();
      },
      Qt::QueuedConnection);
}

HtmlDisplay::~HtmlDisplay() = default;

void HtmlDisplay::setUp() {
  auto* layout = new PartsColumn(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void HtmlDisplay::buildAtOnce(const QString& html, ImageResolver images) {
  RenderOptions options;
  options.imageResolver = std::move(images);
  options.textColour = palette().color(QPalette::WindowText);
  const std::unique_ptr<Node> doc = HtmlCleaner::purify(html);
  for (HtmlSegment& seg : HtmlDocumentBuilder::build(*doc, options))
    layout()->addWidget(makeItem(std::move(seg), this));
}

QWidget* HtmlDisplay::makeItem(HtmlSegment seg, QWidget* parent) {
  auto* view = new HtmlTextView(std::move(seg.document), std::move(seg.anchors));
  connect(view, &HtmlTextView::linkActivated, this, &HtmlDisplay::activateLink);
  connect(view, &HtmlTextView::selectionStarted, this, [this, view] {
    for (HtmlTextView* other : views_)
      if (other != view) other->clearSelection();
    if (selectable_) setFocus(Qt::MouseFocusReason);
  });
  if (selectable_) view->setSelectable(true);
  views_.push_back(view);
  if (seg.kind == HtmlSegment::Kind::Table) return new TableBox(view, parent);
  return view;
}

bool HtmlDisplay::buildTurn(qint64 budgetNs) {
  if (!parts_) return false;
  Parts& p = *parts_;
  QElapsedTimer clock;
  clock.start();
  // The turn's views go in one box, shown once: showing a widget lays out every shown one
  // around it again.
  QWidget* box = nullptr;
  const int width = isVisible() ? this->width() : 0;
  qint64 laidOutNs = 0;
  // The first turn, the one before the first frame, goes on until the window is full, for a
  // time.
  const bool first = std::exchange(firstTurn_, false);
  const int screen = window()->height();
  auto more = [&] {
    const qint64 ns = clock.nsecsElapsed();
    return ns < budgetNs || (first && width > 0 && builtPx_ < screen && ns < kFirstTurnNs);
  };
  while (more()) {
    if (p.nextReady < p.ready.size()) {
      if (!box) {
        box = new QWidget(this);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(unbuilt_), box);
      }
      QWidget* item = makeItem(std::move(p.ready[p.nextReady++]), box);
      box->layout()->addWidget(item);
      // Laid out at its width in this turn, not all at once in the next layout pass.
      if (width > 0) builtPx_ += item->heightForWidth(width);
      continue;
    }
    if (p.steps.done()) break;
    // A child's formulas one at a time first, so that laying it out is short.
    if (p.steps.prepare()) continue;
    const qint64 before = clock.nsecsElapsed();
    p.steps.step();
    laidOutNs += clock.nsecsElapsed() - before;
    if (laidOutNs >= kDocumentNs || p.steps.done()) {
      p.ready = p.steps.take();
      p.nextReady = 0;
      laidOutNs = 0;
    }
  }
  const bool shown = box && isVisible();
  if (shown) box->show();
  const bool complete = p.done();
  if (complete) {
    parts_.reset();
    layout()->removeItem(unbuilt_);
    delete unbuilt_;
    unbuilt_ = nullptr;
  }
  // Placed now, with the page around it: the frame that may come next would otherwise paint a
  // new box where it was made, over the text above, or the parts stretched over the room the
  // stand-in left.
  if (isVisible() && (shown || complete)) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  return !complete;
}

void HtmlDisplay::finishBuilding() {
  if (!parts_) return;
  nextTurn_->stop();
  while (buildTurn(kTurnNs)) {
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
  if (views_.empty() && !unbuilt_) return 0;
  return layout()->heightForWidth(width);
}

QSize HtmlDisplay::sizeHint() const { return views_.empty() && !unbuilt_ ? QSize(0, 0) : QWidget::sizeHint(); }

QString HtmlDisplay::plainText() const {
  QStringList parts;
  for (const HtmlTextView* v : views_) parts << v->plainText();
  return parts.join(u'\n');
}

bool HtmlDisplay::scrollToAnchor(const QString& id) {
  // An anchor may lie in what is not built yet: built now, and placed, so that its place is known.
  if (!isComplete()) {
    finishBuilding();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  }
  for (HtmlTextView* v : views_) {
    const std::optional<QRect> r = v->anchorRect(id);
    if (!r) continue;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      auto* area = qobject_cast<QScrollArea*>(w);
      if (!area || !area->widget()) continue;
      const QPoint at = v->mapTo(area->widget(), r->topLeft());
      area->ensureVisible(at.x(), at.y() + r->height() / 2, 0,
                          std::max(r->height(), area->viewport()->height() / 2 - 1));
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
