/*
 * Shows the app's extra features as cards, either in a sideways strip or in a grid of one or two
 * columns. featureItems supplies the texts, colours and actions, and build() makes a card with a
 * tappable button from each item it shows. The strip is built once, while the grid is thrown away
 * and built again when the window's width band changes. Cards and buttons keep their own copy of
 * an item, so they do not depend on the list that build() made.
 */
#include "fragments/home/main_page/additional_features.h"

#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "components/wrap_label.h"
#include "fragments/home/home_hooks.h"
#include "support/responsive/masonry_layout.h"
#include "support/responsive/operations.h"
#include "support/responsive/responsive_layout.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {
namespace {

// The coloured box that alone reacts to a tap.
class FeatureButton : public QWidget {
 public:
  FeatureButton(const FeatureItemAction& item, QSize size, QWidget* parent) : QWidget(parent), item_(item) {
    setObjectName("FeatureButton");
    setProperty("title", item.title);
    setCursor(Qt::PointingHandCursor);
    // A height of 0 means that only the width is fixed. The grid passes 120 x 0, so the layout
    // decides the height; the strip passes 145 x 111 and gets exactly that.
    if (size.height() > 0) setFixedSize(size);
    else setFixedWidth(size.width());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 10, 6, 10);
    column->setSpacing(4);
    column->addStretch(1);
    column->addWidget(new IconView(item.icon, 50, Qt::white, this), 0, Qt::AlignHCenter);
    column->addWidget(textLabel(
        item.buttonLabel + " >>",
        {.weight = QFont::DemiBold, .colour = Qt::white, .align = Qt::AlignCenter, .name = "FeatureButtonLabel"},
        this));
    column->addStretch(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ReadableColour::readable(item_.colour, Qt::white));  // under its white label
    p.drawRoundedRect(QRectF(rect()), 10, 10);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Only a left release inside the box counts, so sliding off before letting go cancels the tap.
    // The action may leave the page, so it stays the last thing done here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && item_.action)
      item_.action();
  }

 private:
  FeatureItemAction item_;
};

// The rounded card: outlined in a faint tint (grid) or white (strip).
class FeatureCard : public QWidget {
 public:
  FeatureCard(const FeatureItemAction& item, bool wide, QWidget* parent) : QWidget(parent), item_(item), wide_(wide) {
    setObjectName(wide ? "FeatureItemExt" : "FeatureItem");
    setProperty("title", item.title);
    // Of the 442 px, the margins take 22, the spacing 10 and the button 145, which leaves 265 for
    // the texts.
    if (wide) setFixedWidth(442);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    constexpr int kTitlePx = 20;
    const QColor titleColour =
        ReadableColour::readable(item.colour, ReadableColour::tone(PartnerParams::instance(), Tone::Cream),
                                 ReadableColour::needed(kTitlePx, true));
    texts->addWidget(textLabel(
        item.title,
        {.px = kTitlePx, .weight = QFont::Bold, .colour = titleColour, .wrap = true, .name = "FeatureTitle"}, this));
    texts->addWidget(
        textLabel(item.description, {.colour = fixed::ink(), .wrap = true, .name = "FeatureDescription"}, this));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    // The strip centres its button of fixed height. The grid passes no alignment, so the button
    // stretches to the full height of the row beside the texts.
    row->addWidget(new FeatureButton(item, wide ? QSize(145, 111) : QSize(120, 0), this), 0,
                   wide ? Qt::AlignVCenter : Qt::Alignment());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is drawn 1 px inside the widget because half of the 1.2 px outline, 0.6 px, falls
    // outside the path and would be cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (wide_) {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
    } else {
      QColor tint = item_.colour;
      // An alpha of 60 out of 255 lets about 24% of the item's colour through, which keeps the
      // outline faint.
      tint.setAlpha(60);
      p.setPen(QPen(tint, 1.2));
      p.setBrush(Qt::white);
    }
    p.drawRoundedRect(box, 12, 12);
  }

 private:
  FeatureItemAction item_;
  bool wide_;
};

}  // namespace

std::vector<FeatureItemAction> AdditionalFeatures::featureItems(QWidget* context) {
  const PartnerParams& e = PartnerParams::instance();
  // The action can run long after this call. If the context widget has been destroyed by then, the
  // QPointer gives null and not a dangling pointer.
  QPointer<QWidget> ctx(context);
  return {
      {"Flashcards",
       "Quickly master your subjects with our flashcard feature. Learn on the go, test your knowledge, and improve "
       "your retention.",
       "style", e.accent600(), "Flashcard", [ctx] { HomeHooks::showFlashCardDialog(ctx); }},
      {"Online Forum",
       "Connect with fellow students, share insights, and get answers to your questions on our active forum.",
       "chat_bubble_outline", e.primary500(), "Forum",
       [] {
         // With no navigator registered the tap does nothing.
         if (Navigator* nav = Navigator::instance()) nav->pushReplacementNamed("/home", 1);
       }},
      {"Performance Analyzer",
       "Track your progress and identify areas for improvement with our in-depth performance analyzer. Gain valuable "
       "insights into your strengths and weaknesses.",
       "speed", e.tertiary(), "View", [] { Navigator::pushOnRoot("course-performance-page"); }},
      {"Reminders",
       "Stay on top of your studies with customizable daily and weekly reminders. Never miss a study session again!",
       "calendar_month", e.accent600(), "Reminders", [] { Navigator::pushOnRoot("/practice-reminder-settings"); }},
  };
}

QWidget* AdditionalFeatures::card(const FeatureItemAction& item, bool wide, QWidget* parent) {
  return new FeatureCard(item, wide, parent);
}

AdditionalFeatures::AdditionalFeatures(bool wide, QWidget* parent) : QWidget(parent), wide_(wide) {
  setObjectName(wide ? "AdditionalFeaturesWide" : "AdditionalFeatures");
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  // build() puts its content into layout(), so the box above has to exist before this first call.
  build();
  // Only the grid depends on the window width, through its number of columns, so the strip does
  // not follow the band.
  if (!wide_) WindowMetrics::followBand(this, [this] { build(); });
}

void AdditionalFeatures::build() {
  // On a rebuild the old content goes first. grid_ is the layout of that content, so it is cleared
  // as well; otherwise columns() would read a layout that has been discarded.
  if (content_) {
    layout()->removeWidget(content_);
    discardForm(content_);
    content_ = nullptr;
    grid_ = nullptr;
  }
  std::vector<FeatureItemAction> items = featureItems(this);
  if (wide_) {
    QScrollArea* scroll = scrollArea(nullptr, this, {.sideways = true});
    scroll->setObjectName("FeatureStrip");
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(10);
    for (const FeatureItemAction& item : items) {
      // The match is on the title text, so a renamed item would appear in the strip. Three of the
      // four items remain, which makes 3 x 442 + 2 x 10 = 1346 px of cards and gaps.
      if (item.title.contains("Reminders")) continue;  // its place stays empty
      row->addWidget(new FeatureCard(item, true, strip));
    }
    row->addStretch(1);
    setScrollContent(scroll, strip);
    // The height is taken from the strip's size hint, so the cards must already be in it.
    scroll->setFixedHeight(strip->sizeHint().height() + 14);
    Operations::scrollConfig(scroll);
    content_ = scroll;
  } else {
    auto* holder = new QWidget(this);
    // A width equal to the breakpoint already gives two columns; only a smaller one gives a single
    // column.
    const int columns = WindowMetrics::width() < WindowMetrics::kMobileBreakpoint ? 1 : 2;
    grid_ = new MasonryLayout(columns, holder);
    for (const FeatureItemAction& item : items) {
      // The 3 px spacing between cards, as a margin of 1.5 on each side.
      auto* cell = new QWidget(holder);
      auto* cellBox = new QVBoxLayout(cell);
      // Layout margins are whole pixels, so the 3 px are split into 1 and 2: the right margin of 2
      // and the next cell's left margin of 1 add up to 3.
      cellBox->setContentsMargins(1, 1, 2, 2);
      cellBox->addWidget(new FeatureCard(item, false, cell));
      grid_->addWidget(cell);
    }
    content_ = holder;
  }
  layout()->addWidget(content_);
}

QStringList AdditionalFeatures::shownTitles() const {
  QStringList out;
  if (!content_) return out;
  // Cards and their buttons both carry a "title" property, so the search goes by the card's object
  // name and yields one title per card. The names must match those set in FeatureCard.
  for (QWidget* card : content_->findChildren<QWidget*>(wide_ ? "FeatureItemExt" : "FeatureItem"))
    out << card->property("title").toString();
  return out;
}

// The strip has no grid, so it reports 0.
int AdditionalFeatures::columns() const { return grid_ ? grid_->columns() : 0; }

QWidget* platformAdditionalFeature(QWidget* parent) {
  // Desktop gets the strip and other layouts get the grid, which then picks its columns from the
  // window width.
  return ResponsiveLayout::withBuilder(
      [](const ResponsiveProp& prop) -> QWidget* { return new AdditionalFeatures(prop.isDesktop()); }, parent);
}

}  // namespace wf
