/*
 * Builds three slabs once, each a coloured card with a button, and lays them in a grid of one or
 * two columns. A resize that changes the column count replaces only the layout; the slabs stay
 * alive in slabs_ and grid_. Each button runs the action given to its slab: two of them push a
 * route with its argument, the third opens a dialog over the pressed button.
 */
#include "pages/practice/select_practice_type_page.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/rounded_box.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "dto/route_arguments.h"
#include "dialogs/select_class_dialog.h"
#include "support/responsive/masonry_layout.h"
#include "support/responsive/operations.h"
#include "support/responsive/platform_params.h"
#include "support/responsive/responsive_prop.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace wf {
namespace {

const QString kMain = QStringLiteral("main");

// An empty classification asks for the topics of the whole subject, not those of one class.
std::shared_ptr<SelectPracticeTopicArg> topicArg(const Course& course, std::optional<Classification> classification) {
  auto arg = std::make_shared<SelectPracticeTopicArg>();
  arg->contentType = kMain;
  arg->course = course;
  arg->classification = std::move(classification);
  return arg;
}

}  // namespace

SelectPracticeTypePage::SelectPracticeTypePage(QWidget* parent)
    : PlatformLayout({.body = new QWidget, .title = kTitle}, parent) {
  setObjectName("SelectPracticeTypePage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = scrollArea(nullptr, nullptr, {.transparent = false});
  scroll->setObjectName("PracticeTypeScroll");
  Operations::scrollConfig(scroll);
  // Must exist before the first slab, since slab() makes its widget a child of grid_ and
  // placeSlabs() puts the layout on it.
  grid_ = new QWidget;
  grid_->setObjectName("PracticeTypeGrid");
  setScrollContent(scroll, grid_);
  column->addWidget(scroll);

  const PartnerParams& colours = PartnerParams::instance();
  slabs_ << slab(colours.primary600(), "menu_book",
                 "Target your weak spots and solidify your understanding. Select specific topics for review.", kByTopic,
                 [](QWidget*) { practiceByTopic(); });
  slabs_ << slab(colours.accent600(), "calendar_month",
                 "Sharpen your exam skills with targeted practice. Pick past papers from any year of your choice",
                 kByYear, [](QWidget*) { practiceByYear(); });
  // The only action that uses its widget argument: the pressed button becomes the dialog's
  // context.
  slabs_ << slab(colours.tertiary(), "school",
                 "Focus your efforts on topics and skills covered in specific classes. Choose exercises that align "
                 "with the curriculum of your current class.",
                 kByClass, [](QWidget* context) { practiceByClass(context); });
  placeSlabs();
}

int SelectPracticeTypePage::columns() const { return ResponsiveProp::current().isMobile() ? 1 : 2; }

void SelectPracticeTypePage::resizeEvent(QResizeEvent* event) {
  PlatformLayout::resizeEvent(event);
  // Most resizes keep the column count and leave the layout alone; only crossing the mobile width,
  // or having no layout yet, places the slabs anew.
  if (!masonry_ || masonry_->columns() != columns()) placeSlabs();
}

void SelectPracticeTypePage::placeSlabs() {
  // A layout's column count is fixed: a new one takes the same slabs.
  delete masonry_;
  // A widget holds one layout at a time, so the old one has to go before this one is set. The
  // slabs outlive it as children of grid_.
  masonry_ = new MasonryLayout(columns(), grid_);
  for (QWidget* s : slabs_) masonry_->addWidget(s);
}

// Makes one card: icon, description and button in a white box, inside a margin that keeps
// neighbouring boxes apart. The title doubles as the button's text and as a property that tells
// the slabs apart.
QWidget* SelectPracticeTypePage::slab(const QColor& colour, const QString& icon, const QString& description,
                                      const QString& title, std::function<void(QWidget*)> action) {
  auto* outer = new QWidget(grid_);
  outer->setObjectName("PracticeTypeSlab");
  outer->setProperty("title", title);
  auto* outerBox = new QVBoxLayout(outer);
  outerBox->setContentsMargins(10, 10, 10, 10);
  // Fades a copy for the box's edge, so that the icon and the button still start from the full
  // colour.
  QColor faded = colour;
  faded.setAlphaF(0.35);
  auto* box = new RoundedBox(Qt::white, 12, faded);
  box->setObjectName("SlabBox");
  outerBox->addWidget(box);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(21, 25, 21, 25);  // 20 by 24 inside the 1 px edge
  column->setSpacing(16);
  auto* glyph = new IconView(icon, 56, ReadableColour::readable(colour, Qt::white, ReadableColour::kLargeText));
  column->addWidget(glyph, 0, Qt::AlignHCenter);
  QLabel* text = textLabel(description,
                           {.colour = fixed::ink(), .wrap = true, .align = Qt::AlignCenter, .name = "SlabDescription"});
  // Full width, or at most 350 and centred from 800; no alignment flag, so the wrapped text
  // gets the height it needs.
  auto* textRow = new QHBoxLayout;
  textRow->setContentsMargins(0, 0, 0, 0);
  // Without a value there is no cap and the text fills the row.
  if (auto w = PlatformParams::padding(350)) text->setMaximumWidth(*w);
  // The text has the only stretch factor, so it grows first; what is left past its cap is shared
  // by the two sides. A row of 450 gives the text 350 and each side 50.
  textRow->addStretch(0);
  textRow->addWidget(text, 1);
  textRow->addStretch(0);
  column->addLayout(textRow);
  auto* button = new BrandElevatedButton(title, {}, {.backgroundColour = colour});
  button->setObjectName("SlabButton");
  // Set after construction because the action needs the button itself. The lambda holds its own
  // copy of the action, which therefore outlives this call.
  button->setOnPressed([action, button] { action(button); });
  column->addWidget(button, 0, Qt::AlignHCenter);
  return outer;
}

void SelectPracticeTypePage::practiceByTopic() {
  auto detail = std::make_shared<ListCourseDetail>();
  detail->contentType = kMain;
  detail->title = kByTopic;
  // Runs later, when a course is picked in the list; it captures nothing, so it does not depend on
  // this page still being there.
  detail->onSelect = [](QWidget*, const Course& course) {
    Navigator::pushOnRoot("/select-practice-topic-page", topicArg(course, std::nullopt));
  };
  Navigator::pushOnRoot("/list-courses-page", detail);
}

// The argument has to be a QString, the type this route is registered with.
void SelectPracticeTypePage::practiceByYear() { Navigator::pushOnRoot("/select-exam-course-page", kMain); }

void SelectPracticeTypePage::practiceByClass(QWidget* context) { SelectClassDialog::showDialog(context); }

}  // namespace wf
