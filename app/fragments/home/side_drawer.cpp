/*
 * Builds the menu from one table of item specs: items() lists the entries with their tap actions,
 * isShown() drops those the width or edition rules out, and rebuild() lays out the rest between a
 * header and a footer. Nothing is updated in place: a new width band or another selected tab
 * discards the whole list and builds it again. A click goes from the tile's tapped signal to
 * tap(), which may ask the host to close the drawer before it runs the item's action. The look-ups
 * at the end read the tiles back through their object name and dynamic properties.
 */
#include "fragments/home/side_drawer.h"

#include "components/custom_param.h"
#include "components/fixed_colours.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "components/wrap_label.h"
#include "dto/app_global_provider.h"
#include "support/services/app_rating_service.h"
#include "fragments/home/home_hooks.h"
#include "fragments/home/tap_area.h"
#include "layout/platform/platform_state_manager.h"
#include "support/responsive/operations.h"
#include "support/responsive/platform_params.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/links/url_launcher.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace wf {
namespace {

constexpr int kNoTab = 200;  // the index of an item without a tab: no tab has it

// The holder adds 6 above and below the line, so a thickness of 1 takes 13 in the column and a
// thickness of 2 takes 14. The side margin insets the line without narrowing the holder.
QWidget* divider(int thickness, int sideMargin, const QColor& colour, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* box = new QHBoxLayout(holder);
  box->setContentsMargins(sideMargin, 6, sideMargin, 6);
  auto* line = new QWidget(holder);
  line->setObjectName("DrawerDivider");
  line->setFixedHeight(thickness);
  // A filled background rather than a sheet's: Qt knows it covers the line.
  QPalette fill = line->palette();
  fill.setColor(QPalette::Window, colour);
  line->setPalette(fill);
  // Without this a plain child widget does not paint its palette's window colour, and the line
  // would not show.
  line->setAutoFillBackground(true);
  box->addWidget(line);
  return holder;
}

// A list tile with rounded corners, the tile colour when selected.
class DrawerItemView : public TapArea {
 public:
  // Passes an empty action to TapArea, so a click only emits tapped; whoever makes the tile
  // connects it. The selection is fixed here, and showing another one takes a new tile.
  DrawerItemView(const DrawerItemSpec& spec, bool selected, QWidget* parent)
      : TapArea({}, parent), selected_(selected) {
    // The class has no Q_OBJECT, so findChildren cannot look for it by type. The drawer's look-ups
    // find tiles by this object name and read the two properties below; a renamed string here must
    // be renamed there too.
    setObjectName("DrawerItem");
    setProperty("title", spec.title);
    setProperty("selected", selected);
    setMinimumHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(20);
    QWidget* icon = PlatformWidgets::platformIcons(false, spec.icon, 24, spec.svg, QColor(Qt::white), this);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* label = new MeasuredLabel(spec.title, this);
    // Worked out against the selected tile's fill, because that is what paintEvent puts behind the
    // label. Other tiles keep white on the drawer's own fill.
    const QColor selectedLabel = ReadableColour::readable(fixed::drawerSelectedLabel(), fixed::drawerSelectedTile());
    // A long edition name beside its bar takes a second line, not more width.
    applyTextStyle(
        label,
        {.px = 12, .colour = selected ? selectedLabel : QColor(Qt::white), .wrap = true, .name = "DrawerItemLabel"});
    row->addWidget(label, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // An unselected tile paints nothing, so the drawer's fill shows through it.
    if (!selected_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fixed::drawerSelectedTile());
    p.drawRoundedRect(QRectF(rect()), 5, 5);
  }

 private:
  bool selected_;
};

QWidget* drawerHeader(QWidget* parent) {
  auto* header = new QWidget(parent);
  header->setObjectName("DrawerHeader");
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(10, 20, 10, 20);
  column->setSpacing(6);
  column->addWidget(CustomParam::instance().logoWidget(std::nullopt, 70, header), 0, Qt::AlignHCenter);
  auto* name = new MeasuredLabel(CustomParam::instance().appName(), header);
  name->setObjectName("DrawerAppName");
  name->setAlignment(Qt::AlignCenter);
  name->setWordWrap(true);
  QFont f = name->font();
  f.setPixelSize(18);
  f.setWeight(QFont::Bold);
  name->setFont(f);
  name->setStyleSheet(QString("color: %1;").arg(PartnerParams::instance().primary100().name()));
  column->addWidget(name);
  return header;
}

// Sits inside the scrolled content like the header, so both move with the items rather than
// staying pinned to the drawer's edges.
QWidget* drawerFooter(QWidget* parent) {
  const QString colour = PartnerParams::instance().primary100().name();
  auto* footer = new QWidget(parent);
  footer->setObjectName("DrawerFooter");
  auto* column = new QVBoxLayout(footer);
  column->setContentsMargins(16, 4, 16, 20);
  column->setSpacing(2);
  auto* site = new MeasuredLabel(PartnerParams::instance().website(), footer);
  QFont sf = site->font();
  sf.setPixelSize(16);
  sf.setWeight(QFont::DemiBold);
  site->setFont(sf);
  site->setWordWrap(true);
  site->setStyleSheet("color: " + colour + ";");
  column->addWidget(site);
  auto* mail = new MeasuredLabel(CustomParam::instance().appEmail(), footer);
  QFont mf = mail->font();
  mf.setPixelSize(12);
  mail->setFont(mf);
  mail->setStyleSheet("color: " + colour + ";");
  column->addWidget(mail);
  return footer;
}

// Decides by width and edition only; the selected tab plays no part. A window exactly at the
// breakpoint already counts as wide.
bool isShown(const DrawerItemSpec& item, double width, const PartnerParams& edition) {
  switch (item.shown) {
    case DrawerItemSpec::Shown::Always: return true;
    case DrawerItemSpec::Shown::Wide: return width >= WindowMetrics::kMobileBreakpoint;
    case DrawerItemSpec::Shown::Forum: return edition.hasForum();
  }
  // Reached only by a value outside the enum, since each named case returns above.
  return true;
}

}  // namespace

// Makes a fresh table on each call, in display order. Only "Home" has an index, so it is the only
// item that can be highlighted.
std::vector<DrawerItemSpec> SideDrawer::items(const PartnerParams& edition, std::function<void()> onHome) {
  using S = DrawerItemSpec::Shown;
  // Copied out of the edition so that the actions below can capture plain strings: a spec may be
  // kept and tapped after the reference passed in here is gone.
  const QString appName = edition.name();
  const QString phone = edition.phone();
  const QString website = edition.website();
  const QString privacy = edition.privacyPolicyUrl();
  return {
      {"Home", "home", "assets/icons/home.svg", 0, S::Wide,
       [onHome](QWidget*) {
         // The shared tab is set before onHome runs, so the callback finds the new page already
         // chosen. Without a state manager only onHome runs.
         if (PlatformStateManager* state = PlatformStateManager::instance()) state->changePageByIndex(0);
         if (onHome) onHome();
       }},
      {"Forum", "newspaper", "assets/icons/tutor.svg", std::nullopt, S::Forum,
       [](QWidget*) { Navigator::pushOnRoot("/forum-list-threads"); }},
      {"Feedback", "feedback", "assets/icons/feedback.svg", std::nullopt, S::Always,
       [](QWidget*) {
         // The page gets its own copy of the user, or an empty std::any when there is none.
         // std::any_cast needs the exact type, so a reader has to ask for std::shared_ptr<User>.
         const std::optional<User>& user = AppGlobalProvider::instance().user();
         Navigator::pushOnRoot("/feedback-page", user ? std::any(std::make_shared<User>(*user)) : std::any());
       }},
      {"Saved Results", "save", "assets/icons/save.svg", std::nullopt, S::Always,
       [](QWidget*) { Navigator::pushOnRoot("/list-saved-result-page"); }},
      {"Flash Card", "save", QString(), std::nullopt, S::Always,
       [](QWidget* context) { HomeHooks::showFlashCardDialog(context); }},
      {"Analyze Performance", "settings", "assets/icons/performance.svg", std::nullopt, S::Always,
       [](QWidget*) { Navigator::pushOnRoot("course-performance-page"); }},
      {"Bookmarks", "bookmark", "assets/icons/bookmark.svg", std::nullopt, S::Always,
       [](QWidget*) { Navigator::pushOnRoot("/list-bookmarked-questions-page"); }},
      {"Notifications", "notifications", QString(), std::nullopt, S::Always,
       [](QWidget*) { Navigator::pushOnRoot("/notifications-page"); }},
      // Shown at every width: the desktop home has no other way to the reminders.
      {"Reminder Settings", "punch_clock", QString(), std::nullopt, S::Always,
       [](QWidget*) { Navigator::pushOnRoot("/practice-reminder-settings"); }},
      {"Rate Us", "star_half", "assets/icons/rate.svg", std::nullopt, S::Always, [](QWidget* c) { rate(c); }},
      {"Chat Us", "chat", "assets/icons/contact_us.svg", std::nullopt, S::Always,
       [appName, phone](QWidget*) { UrlLauncher::instance().launchWhatsapp("Hello " + appName, phone); }},
      {"Share", "share", QString(), std::nullopt, S::Always, [](QWidget* c) { share(c); }},
      {"Contact Us", "contact_phone", QString(), std::nullopt, S::Always,
       [](QWidget*) { Navigator::pushOnRoot("/contact-us-page"); }},
      {"Privacy Policy", "policy", QString(), std::nullopt, S::Always,
       [privacy](QWidget*) { UrlLauncher::instance().launchUrl(privacy); }},
      {"About " + appName, "info", "assets/icons/about.svg", std::nullopt, S::Always,
       [website](QWidget*) { UrlLauncher::instance().launchUrl(website); }},
  };
}

// Uses the same isShown() test as rebuild(), without building widgets. Of the 15 items, a wide
// window in an edition with a forum gets all 15; a narrow one without a forum gets 13, starting at
// "Feedback".
QStringList SideDrawer::itemTitlesAt(double width, const PartnerParams& edition) {
  QStringList out;
  for (const DrawerItemSpec& item : items(edition))
    if (isShown(item, width, edition)) out << item.title;
  return out;
}

// The text is encoded first and the link parsed as already encoded, so nothing in it can end the
// body early: a space becomes %20, a line break %0A and "&" %26. No recipient is given.
QUrl SideDrawer::shareLink(const QString& text) {
  return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(text));
}

void SideDrawer::share(QWidget*) {
  const QString text = kShareText;
  // The callback holds its own copy of the text, as it may run after share() has returned.
  ShareService::share(text, QString(), [text](bool opened) {
    // The desktop share service gives no success status of its own, so there is nothing to
    // thank for; a mail that could not be started is told to the user by the share service.
    if (!opened) log("Failed to launch " + shareLink(text).toString(QUrl::FullyEncoded));
  });
}

void SideDrawer::rate(QWidget* context) {
  // The answer can come after the context widget is gone; the QPointer is then null instead of
  // dangling.
  QPointer<QWidget> ctx(context);
  // Followed on the app: a drawer that closes on the tap still gets its message shown.
  BackgroundOp::follow(QCoreApplication::instance(), AppRatingService::instance().showRating(),
                       [ctx](bool shown) {
                         if (!shown) Helpers::showMessage(ctx, kRateMessage);
                       },
                       {QStringLiteral("The rating prompt could not be opened")});
}

// The layout has to exist before the first rebuild(), which adds the list to it. After that, two
// events repeat the build: the window entering another width band, and a change of the selected
// tab.
SideDrawer::SideDrawer(std::function<void()> onHome, QWidget* parent) : QWidget(parent), onHome_(std::move(onHome)) {
  setObjectName("SideDrawer");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its fill covers it: nothing beneath is painted
  box_ = new QVBoxLayout(this);
  box_->setContentsMargins(0, 0, 0, 0);
  rebuild();
  WindowMetrics::followBand(this, [this] { rebuild(); });
  // With no state manager at this moment nothing is connected, and the highlight is then refreshed
  // only by a change of width band.
  if (PlatformStateManager* state = PlatformStateManager::instance())
    connect(state, &PlatformStateManager::pageIndexChanged, this, [this] { rebuild(); });
}

QWidget* SideDrawer::header(QWidget* parent) { return drawerHeader(parent); }

QWidget* SideDrawer::footer(QWidget* parent) { return drawerFooter(parent); }

QWidget* SideDrawer::itemView(const DrawerItemSpec& item, bool selected, QWidget* parent) {
  return new DrawerItemView(item, selected, parent);
}

void SideDrawer::rebuild() {
  // Handed to discardForm rather than deleted on the spot: a tap on "Home" can change the tab and
  // lead here while the old tile is still inside its mouse handler, and TapArea reads its own
  // onTap_ after emitting tapped.
  if (list_) {
    box_->removeWidget(list_);
    discardForm(list_);
  }
  const double width = WindowMetrics::width();
  setFixedWidth(widthFor(width));
  const PartnerParams& edition = PartnerParams::instance();
  PlatformStateManager* state = PlatformStateManager::instance();
  // Without a state manager the first tab counts as selected, so "Home" is highlighted wherever it
  // is shown.
  const int pageIndex = state ? state->pageIndex() : 0;
  const int side = PlatformParams::padding(20).value_or(0);

  // Its bar tells that more items lie below (a short window hides the last ones); dragged,
  // wheeled or scrolled by the bar.
  QScrollArea* scroll = scrollArea(nullptr, this, {.under = edition.primary900()});
  scroll->setObjectName("DrawerScroll");
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(drawerHeader(content));
  column->addWidget(divider(1, 0, edition.primary700(), content));
  for (const DrawerItemSpec& item : items(edition, onHome_)) {
    if (!isShown(item, width, edition)) continue;
    auto* holder = new QWidget(content);
    auto* holderBox = new QHBoxLayout(holder);
    holderBox->setContentsMargins(side, 0, side, 0);
    // On tab 0 "Home" matches. On tab 2 nothing does, because items without an index compare as
    // kNoTab. A narrow window leaves "Home" out, so there no tile is highlighted even on tab 0.
    auto* view = new DrawerItemView(item, item.index.value_or(kNoTab) == pageIndex, holder);
    // The table is a temporary that dies with the loop, so the connection must hold a copy of the
    // spec, not a reference to it.
    const DrawerItemSpec spec = item;
    connect(view, &TapArea::tapped, this, [this, spec] { tap(spec); });
    holderBox->addWidget(view);
    column->addWidget(holder);
  }
  column->addWidget(divider(2, 20, edition.primary700(), content));
  column->addWidget(drawerFooter(content));
  // Takes up spare height below the footer, so a tall window does not spread the tiles apart.
  column->addStretch(1);
  setScrollContent(scroll, content);
  Operations::scrollConfig(scroll);
  // The look-ups search under list_ alone, so they find tiles of the latest build only.
  list_ = scroll;
  box_->addWidget(list_);
}

void SideDrawer::tap(const DrawerItemSpec& item) {
  // The host may destroy the drawer while it handles closeRequested. The item still acts then, but
  // with a null context; "Flash Card" and "Rate Us" are the actions that make use of it.
  QPointer<SideDrawer> self(this);
  if (WindowMetrics::width() < WindowMetrics::kMobileBreakpoint) emit closeRequested();
  if (item.onTap) item.onTap(self ? static_cast<QWidget*>(self) : nullptr);
}

// Titles come in menu order, as the tiles were created in that order.
QStringList SideDrawer::shownTitles() const {
  QStringList out;
  if (!list_) return out;
  for (QWidget* w : list_->findChildren<QWidget*>("DrawerItem")) out << w->property("title").toString();
  return out;
}

// Needs the exact title, and gives null for an item that the current width or edition hides.
QWidget* SideDrawer::itemWidget(const QString& title) const {
  if (!list_) return nullptr;
  for (QWidget* w : list_->findChildren<QWidget*>("DrawerItem"))
    if (w->property("title").toString() == title) return w;
  return nullptr;
}

// Empty when the selected tab has no tile in the menu.
QString SideDrawer::selectedTitle() const {
  if (!list_) return {};
  for (QWidget* w : list_->findChildren<QWidget*>("DrawerItem"))
    if (w->property("selected").toBool()) return w->property("title").toString();
  return {};
}

// Has to fill the whole rectangle: with WA_OpaquePaintEvent Qt clears nothing first, so an
// unpainted part could keep stale pixels.
void SideDrawer::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), PartnerParams::instance().primary900()); }

}  // namespace wf
