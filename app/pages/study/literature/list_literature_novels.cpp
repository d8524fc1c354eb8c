/*
 * Builds the page of literature covers and opens a text's summary when its tile is tapped. The
 * page fills its list of novels first, then gives PlatformView two builders over that list: a
 * wrapping scroll of small tiles and a LiteratureView grid of large ones. Both kinds of tile end
 * in novelClicked, which puts the title and a loader into an HtmlPageFile and pushes the HTML
 * page. The summary is asked for only inside that loader, so building the tiles reads no summary.
 * Tap handlers keep their own copy of the Novel and do not depend on a position in the list.
 */
#include "pages/study/literature/list_literature_novels.h"

#include "components/clamped_text.h"
#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "components/tap_card.h"
#include "components/text_label.h"
#include "components/scroll_areas.h"
#include "dto/route_arguments.h"
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/literature/cover_colour.h"
#include "pages/study/literature/cover_image.h"
#include "pages/study/shared/even_wrap_layout.h"
#include "support/responsive/operations.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/platform_params.h"
#include "support/responsive/responsive_layout.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {
namespace {

// The bar under a wide tile: 2 thick inside a 3-high box, drawn once the cover's colour is known.
class CoverBar : public QWidget {
 public:
  explicit CoverBar(const QString& coverPath, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName("CoverBar");
    // The height is fixed before the colour is known, so the tile does not shift when the colour
    // arrives.
    setFixedHeight(3);
    BackgroundOp::follow(this, CoverColour::forCover(coverPath),
                         [this](std::optional<QColor> colour) {
                           colour_ = colour;
                           // The property repeats the colour as text, such as #1a2b3c, and is an
                           // empty string when no colour was found.
                           setProperty("barColour", colour ? colour->name() : QString());
                           update();
                         },
                         {QStringLiteral("The cover's colour could not be read")});
  }
  std::optional<QColor> colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Without a colour nothing is painted, but the box keeps its 3 of height.
    if (!colour_) return;
    // The painter is a temporary that ends with this statement, as Qt requires before paintEvent
    // returns. The lowest of the three rows stays unpainted.
    QPainter(this).fillRect(QRect(0, 0, width(), 2), *colour_);
  }

 private:
  std::optional<QColor> colour_;
};

// The title: at most two lines, the last cut with an ellipsis.
ClampedText* titleText(const QString& title, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* text = new ClampedText(title, 2, fixed::ink(), parent);
  text->setObjectName("NovelTitle");
  // Starts from the widget's own font so that only size and weight change and the family is kept.
  QFont f = text->font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  text->setFont(f);
  return text;
}

// A text box 150 wide in the middle of the tile, narrower when the tile is.
QHBoxLayout* centred150(QWidget* box) {
  // A least width of 0 lets the box shrink below the width its text would ask for; the most of 150
  // stops it growing. In a room of 200 the two stretches then take 25 each.
  box->setMinimumWidth(0);
  box->setMaximumWidth(150);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(0);
  row->addWidget(box, 1);
  row->addStretch(0);
  return row;
}

// The tile is made without a parent; the layout it is added to places it under the right widget.
QWidget* narrowTile(const Novel& novel, std::function<void()> onTap) {
  auto* tile = new TapCard({}, std::move(onTap));
  tile->setObjectName("NovelTile");
  tile->setProperty("novelTitle", novel.title());
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new CoverImage(novel.coverPath(), tile));  // as wide as the tile the wrap gives
  column->addWidget(titleText(novel.title(), 11, QFont::Normal, tile));
  auto* author = new ElidedLabel("by - " + novel.author(), tile);
  applyTextStyle(author, {.px = 9, .colour = fixed::grey700(), .passClicks = true});
  author->setObjectName("NovelAuthor");
  column->addWidget(author);
  // The wrap gives each tile of a run the height of the tallest, so this stretch takes up the
  // difference and the dividers of a run line up at the bottom.
  column->addStretch(1);
  auto* divider = new QWidget(tile);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(PartnerParams::instance().primary500().name()));
  column->addWidget(divider);
  return tile;
}

// The cover path comes in separately because both the picture and the bar below it are made from
// it.
QWidget* wideTile(const Novel& novel, const QString& coverPath, std::function<void()> onTap) {
  auto* tile = new TapCard({}, std::move(onTap));
  tile->setObjectName("NovelTileExt");
  tile->setProperty("novelTitle", novel.title());
  auto* column = new QVBoxLayout(tile);
  // At the least tile width of 170 the side margins of 10 leave exactly the 150 that the text
  // boxes may take.
  column->setContentsMargins(10, 10, 10, 16);
  column->setSpacing(4);
  column->addWidget(new CoverImage(coverPath, tile));
  column->addLayout(centred150(titleText(novel.title(), 16, QFont::DemiBold, tile)));
  auto* author = new ElidedLabel("by - " + novel.author(), tile);
  applyTextStyle(author, {.px = 14, .colour = QColor(0, 0, 0, 178), .passClicks = true});  // black at 70 %
  author->setObjectName("NovelAuthor");
  column->addLayout(centred150(author));
  column->addSpacing(10);
  column->addLayout(centred150(new CoverBar(coverPath, tile)));
  column->addStretch(1);
  return tile;
}

}  // namespace

LiteratureView::LiteratureView(std::vector<Novel> novels, QString folder, std::function<void(const Novel&)> onTap,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName("LiteratureView");
  auto* box = new QVBoxLayout(this);
  // 100 to the left and right from 800; below, the room goes to the covers.
  auto sides = [box] {
    // A missing padding value counts as 0, which leaves the full width to the covers.
    const int side = PlatformParams::padding(100).value_or(0);
    box->setContentsMargins(side, 0, side, 0);
  };
  // Sets the margins once for the window as it is now; the same lambda is then handed on to follow
  // the width band.
  sides();
  WindowMetrics::followBand(this, sides);
  // The list is shared because a std::function may be copied, and every copy of the tile builder
  // then reads the same vector. After the move, novels must not be read again, which is why the
  // count below comes from shown.
  const auto shown = std::make_shared<std::vector<Novel>>(std::move(novels));
  grid_ = new PlatformGrid(
      [shown, folder, onTap](int i) -> QWidget* {
        // A copy, so that the tap handler below owns the novel it reports.
        const Novel novel = (*shown)[std::size_t(i)];
        return wideTile(novel, folder + "/img/" + novel.coverFile(), [onTap, novel] { onTap(novel); });
      },
      int(shown->size()), kColumns, this);
  grid_->setMinColumnWidth(kMinTileWidth);
  box->addWidget(grid_);
}

ListLiteratureNovels::ListLiteratureNovels(QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = "Literature Novels"}, parent), novels_(Novel::setTexts()) {
  setObjectName("ListLiteratureNovels");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  // Both builders read novels_, which the initialiser list has already filled. LiteratureView
  // takes the vector by value, so the page keeps its own list for the narrow view and for
  // novels().
  column->addWidget(new PlatformView([this] { return narrowView(); },
                                     [this] {
                                       return new LiteratureView(novels_, Novel::kCoverFolder,
                                                                 [this](const Novel& n) { novelClicked(n); });
                                     }),
                    1);
}

QWidget* ListLiteratureNovels::narrowView() {
  QScrollArea* scroll = scrollArea(nullptr, nullptr, {.transparent = false});
  scroll->setObjectName("NovelWrap");
  auto* sheet = new QWidget;
  // Tiles widen to share the row: at 90 wide, four to a phone's row, the authors were cut.
  auto* wrap = new EvenWrapLayout(QSize(kNarrowTileWidth, 190), 6, 10, sheet);
  // A sheet 360 wide takes (360 + 6) / (140 + 6) = 2 tiles to a run, each (360 - 6) / 2 = 177
  // wide.
  wrap->setStretched(true);
  wrap->setContentsMargins(0, 8, 0, 8);
  for (const Novel& novel : novels_) wrap->addWidget(narrowTile(novel, [this, novel] { novelClicked(novel); }));
  setScrollContent(scroll, sheet);
  Operations::scrollConfig(scroll);
  return scroll;
}

// Only the title, the type and the loader are set here. The loader holds the novel by value,
// because the reference passed in need not last until the page calls it.
void ListLiteratureNovels::novelClicked(const Novel& novel) {
  auto file = std::make_shared<HtmlPageFile>();
  file->title = novel.title();
  file->type = HtmlPageType::novel;
  file->loader = [novel](QWidget* page, HtmlPageFile::SetLoading setLoading, HtmlPageFile::SetContent setContent) {
    // The reporter is made from the opened page, and the loader captures no pointer to this list,
    // so a failure is shown where the reader is.
    const DisplayHtmlPage::ReportFailure fail = DisplayHtmlPage::failureReporter(page);
    setLoading(true);
    // Loading is switched off before the text is handed over, so the page never gets content while
    // still marked as loading.
    BackgroundOp::follow(
        page, novel.getContent(),
        [setLoading, setContent](const QString& text) {
          setLoading(false);
          setContent(text);
        },
        {"Summary of " + novel.title() + " could not be loaded", [fail](const QString&) {
           fail(kFailureTitle,
                "The summary of this text is missing from the question bank. Go back and choose another text.");
         }});
  };
  Navigator::pushOnRoot("/display-html-page", file);
}

}  // namespace wf
