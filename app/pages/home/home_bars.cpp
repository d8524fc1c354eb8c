/*
 * Builds the home page's bars: a top bar with menu, title, streak and notification buttons, a
 * bottom tab bar, and a side rail for the desktop. Both tab bars report a tap as the tab's index
 * through a callback and do not move the selection themselves. The bottom bar is recoloured in
 * place by setIndex, while the desktop navigation fixes its colours when it is built. Tab items
 * carry "label" and "selected" as dynamic properties, which can be read without knowing the
 * widgets inside.
 */
#include "pages/home/home_bars.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/k.h"
#include "components/rounded_box.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/home/home_hooks.h"
#include "fragments/home/tap_area.h"
#include "fragments/streak/streak_button.h"
#include "support/responsive/platform_widgets.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {

// The height of 56 leaves 6 pixels above and below the 44-pixel buttons. The title has the row's
// only stretch, so it takes the spare width and pushes the streak button and the bell to the
// right.
AppBarFragment::AppBarFragment(const QString& title, QWidget* parent) : QWidget(parent) {
  setObjectName("AppBarFragment");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its fill covers it: nothing beneath is painted
  setFixedHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 0, 0);
  row->setSpacing(6);
  menu_ = new QToolButton(this);
  menu_->setObjectName("DrawerMenuButton");
  menu_->setAutoRaise(true);
  menu_->setCursor(Qt::PointingHandCursor);
  menu_->setFixedSize(44, 44);
  // A radius of 22 is half the button's 44 pixels, which makes the ring a circle.
  FocusRing::attach(menu_, {.radius = 22, .under = pairs::kPrimaryOnLight.fillColour()});
  menu_->setFont(Icons::materialFont(26));
  menu_->setText(Icons::material("menu"));
  menu_->setToolTip("Open menu");
  menu_->setStyleSheet(
      QString("QToolButton { color: %1; border: none; }").arg(pairs::kPrimaryOnLight.textColour().name()));
  connect(menu_, &QToolButton::clicked, this, &AppBarFragment::menuClicked);
  row->addWidget(menu_);
  title_ = textLabel(
      title,
      {.px = 14, .weight = QFont::Medium, .colour = pairs::kPrimaryOnLight.textColour(), .name = "HomeAppBarTitle"},
      this);
  row->addWidget(title_, 1);
  row->addWidget(new StreakButton(this));
  row->addSpacing(5);
  // The button comes from a hook, so it is made without this bar as parent and must be given one
  // here; the fixed size matches it to the menu button.
  QWidget* bell = HomeHooks::makeNotificationButton();
  bell->setParent(this);
  bell->setFixedSize(44, 44);
  row->addWidget(bell);
  row->addSpacing(5);
}

void AppBarFragment::setTitle(const QString& title) { title_->setText(title); }
// The label is the only store of the title, so this returns whatever setTitle last put there.
QString AppBarFragment::title() const { return title_->text(); }

void AppBarFragment::paintEvent(QPaintEvent*) {
  // The colour is fetched at each paint, so a changed partner colour shows at the next repaint.
  // The whole rectangle must be filled, since WA_OpaquePaintEvent promises Qt that nothing beneath
  // shows through.
  QPainter(this).fillRect(rect(), PartnerParams::instance().primary50());
}

// Makes one item per tab, with equal stretch so that they share the width: four tabs in a bar 400
// wide get about 100 each. Colours are left to refresh() at the end, which needs items_ to be
// complete.
BottomBarFragment::BottomBarFragment(int index, std::function<void(int)> onTap, const std::vector<HomeTab>& tabs,
                                     QWidget* parent)
    : QWidget(parent), index_(index), onTap_(std::move(onTap)), tabs_(tabs) {
  setObjectName("BottomBarFragment");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedHeight(60);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(0);
  for (int i = 0; i < int(tabs_.size()); ++i) {
    // The index is captured by value, because i has moved on by the time of a tap. The tap only
    // calls onTap_; the highlight stays until setIndex is called.
    auto* item = new TapArea(
        [this, i] {
          if (onTap_) onTap_(i);
        },
        this);
    item->setObjectName("BottomBarItem");
    item->setProperty("label", tabs_[std::size_t(i)].label);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    auto* icon = new IconView(tabs_[std::size_t(i)].icon, 24, K::textColour(), item);
    icon->setObjectName("BottomBarIcon");
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(
        textLabel(tabs_[std::size_t(i)].label, {.px = 12, .align = Qt::AlignCenter, .name = "BottomBarLabel"}, item));
    row->addWidget(item, 1);
    items_ << item;
  }
  refresh();
}

// Moves the highlight without calling onTap_, so an owner can call it from its tap handler without
// starting a loop.
void BottomBarFragment::setIndex(int index) {
  index_ = index;
  refresh();
}

// Recolours every item, not just the two that changed, so it serves the first build as well. An
// index outside the tabs, such as -1, leaves them all grey.
void BottomBarFragment::refresh() {
  const QColor selected = pairs::kPrimaryOnLight.textColour();
  for (int i = 0; i < items_.size(); ++i) {
    const QColor c = i == index_ ? selected : pairs::kGreyOnLight.textColour();
    items_[i]->setProperty("selected", i == index_);
    // The icon and the label are found by object name, so the names given in the constructor must
    // stay the same as these.
    if (auto* icon = items_[i]->findChild<IconView*>("BottomBarIcon")) icon->setColour(c);
    if (auto* label = items_[i]->findChild<QLabel*>("BottomBarLabel")) setTextColour(label, c);
  }
}

// An index outside the list gives a null pointer, so callers must check the result.
QWidget* BottomBarFragment::item(int index) const { return items_.value(index); }

QStringList BottomBarFragment::labels() const {
  QStringList out;
  for (const HomeTab& tab : tabs_) out << tab.label;
  return out;
}

void BottomBarFragment::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // This fill must come first, or it would cover the faint line drawn along the top edge.
  p.fillRect(rect(), PartnerParams::instance().primary50());
  p.setPen(QColor(0, 0, 0, 24));
  p.drawLine(rect().topLeft(), rect().topRight());
}

// Reads the tabs from tabPages() rather than taking them as an argument. Selection decides the
// icon colour, label weight and label colour once, here, so showing another selection takes a new
// DesktopNav.
DesktopNav::DesktopNav(int selectedIndex, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), selected_(selectedIndex) {
  setObjectName("DesktopNav");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto& tabs = main_page_components::tabPages();
  for (int i = 0; i < int(tabs.size()); ++i) {
    const bool selected = i == selectedIndex;
    // Each item holds its own copy of the callback, since the constructor's parameter is gone by
    // the time of a tap.
    auto* item = new TapArea(
        [onTap, i] {
          if (onTap) onTap(i);
        },
        this);
    item->setObjectName("DesktopNavItem");
    item->setProperty("label", tabs[std::size_t(i)].label);
    item->setProperty("selected", selected);
    auto* box = new QVBoxLayout(item);
    box->setContentsMargins(0, 10, 0, 10);
    box->setSpacing(3);
    // The selected icon in the rail's readable shade of the primary colour.
    const QColor iconColour = selected ? pairs::kRailSelected.textColour() : fixed::grey800();
    QWidget* icon = PlatformWidgets::platformIcons(false, tabs[std::size_t(i)].icon, 24, QString(), iconColour, item);
    box->addWidget(icon, 0, Qt::AlignHCenter);
    box->addWidget(textLabel(tabs[std::size_t(i)].label,
                             {.px = 12,
                              .weight = selected ? QFont::DemiBold : QFont::Normal,
                              .colour = selected ? pairs::kRailSelected.textColour() : fixed::grey800(),
                              .align = Qt::AlignCenter},
                             item));
    column->addWidget(item);
    items_ << item;
  }
}

QWidget* DesktopNav::item(int index) const { return items_.value(index); }

// The labels are read back from the items' properties, so this depends on the "label" set in the
// constructor.
QStringList DesktopNav::labels() const {
  QStringList out;
  for (QWidget* item : items_) out << item->property("label").toString();
  return out;
}

// The stretches above and below the box are equal, which centres it vertically in the rail. The
// rail is 70 wide and the box keeps 10 on each side, so the navigation has at most 50 for its
// icons and labels.
QWidget* desktopRail(int selectedIndex, std::function<void(int)> onTap, QWidget* parent) {
  auto* rail = new QWidget(parent);
  rail->setObjectName("DesktopRail");
  rail->setFixedWidth(70);
  auto* column = new QVBoxLayout(rail);
  column->setContentsMargins(0, 0, 0, 0);
  column->addStretch(1);
  auto* box = new RoundedBox(PartnerParams::instance().primary100(), 10, std::nullopt, rail);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(10, 15, 10, 15);
  boxLayout->addWidget(new DesktopNav(selectedIndex, std::move(onTap), box));
  column->addWidget(box, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return rail;
}

}  // namespace wf
