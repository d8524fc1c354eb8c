/*
 * Lays out a back button, a title block and a row of actions on a solid fill. The constructor
 * places the fixed parts once; rebuild() then decides on the back button and creates the home
 * entries afresh whenever the platform state or the global provider reports a change. A tap on an
 * entry goes to PlatformStateManager, whose signal can lead straight back into rebuild().
 * releaseParts() hands the caller's widgets on before the bar goes.
 */
#include "layout/custom_app_bar.h"

#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/mouse_track.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dto/app_global_provider.h"
#include "layout/back_button.h"
#include "layout/platform/platform_state_manager.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/navigator.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {
namespace {

const QString kTutorIcon = "assets/logos/tutor.svg";
// actionView() looks for "profile" in this path to choose the ringed form, so renaming the file
// changes the look.
const QString kProfileIcon = "assets/logos/profile.svg";

// The profile icon stands in a thin teal ring.
class RingedIcon : public QWidget {
 public:
  RingedIcon(QWidget* icon, QWidget* parent) : QWidget(parent) {
    // The extra 6 pixels are the margins of 3 on each side, where the ring is drawn clear of the
    // icon.
    setFixedSize(icon->sizeHint() + QSize(6, 6));
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(3, 3, 3, 3);
    icon->setParent(this);
    box->addWidget(icon);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fixed::drawerSelectedLabel(), 1.5));
    // A pen is centred on its outline, so an inset of half its 1.5 width keeps the whole stroke
    // inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
  }
};

}  // namespace

CustomAppBar::CustomAppBar(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName("CustomAppBar");
  setAttribute(Qt::WA_OpaquePaintEvent);  // its fill covers it: nothing beneath is painted
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kPreferredHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 0, 0);
  row->setSpacing(8);

  QToolButton* back = createBackButton(this, pairs::kWideBar.fillColour());
  connect(back, &QToolButton::clicked, this, [this] {
    // A given handler replaces the default entirely: neither the pop flag nor the page is touched
    // here.
    if (options_.onBack) {
      options_.onBack();
      return;
    }
    // The pop flag is cleared before the page closes, so bars that follow the state rebuild
    // without it.
    if (PlatformStateManager* state = PlatformStateManager::instance()) state->popPage(false);
    Navigator::closePageOf(this);
  });
  back_ = back;
  row->addWidget(back);

  if (options_.titleWidget) {
    options_.titleWidget->setParent(this);
    row->addWidget(options_.titleWidget, 1);
    options_.titleWidget->show();
  } else {
    auto* titles = new QWidget(this);
    auto* column = new QVBoxLayout(titles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addStretch(1);
    auto* title = new ElidedLabel(options_.title, titles);
    title->setObjectName("AppBarTitle");
    QFont tf = title->font();
    tf.setPixelSize(18);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    title->setStyleSheet("color: white;");
    column->addWidget(title);
    if (!options_.subtitle.isEmpty()) {
      auto* sub = new ElidedLabel(options_.subtitle, titles);
      sub->setObjectName("AppBarSubtitle");
      QFont sf = sub->font();
      sf.setPixelSize(13);
      sub->setFont(sf);
      sub->setStyleSheet(QString("color: %1;").arg(pairs::kWideBarSubtitle.textColour().name()));
      column->addWidget(sub);
    }
    column->addStretch(1);
    row->addWidget(titles, 1);
  }

  // A row of its own lets rebuild() swap the entries without disturbing the title or the space at
  // the end.
  actionsRow_ = new QHBoxLayout;
  actionsRow_->setContentsMargins(0, 0, 0, 0);
  actionsRow_->setSpacing(0);
  row->addLayout(actionsRow_);
  for (QWidget* action : options_.actions) {
    action->setParent(this);
    if (FocusRing* ring = FocusRing::of(action)) ring->setUnder(pairs::kWideBar.fillColour());
    actionsRow_->addWidget(action);
    action->show();
  }
  row->addSpacing(20);

  // The manager may be absent; rebuild() then assumes page 0 and no pop flag.
  if (PlatformStateManager* state = PlatformStateManager::instance()) {
    connect(state, &PlatformStateManager::changed, this, [this] { rebuild(); });
  }
  connect(&AppGlobalProvider::instance(), &AppGlobalProvider::changed, this, [this] { rebuild(); });
  rebuild();
}

QSize CustomAppBar::sizeHint() const { return QSize(QWidget::sizeHint().width(), kPreferredHeight); }

// isVisible() would be false until the window itself is shown; isHidden() reflects what rebuild()
// asked for.
bool CustomAppBar::isBackShown() const { return !back_->isHidden(); }

void CustomAppBar::rebuild() {
  PlatformStateManager* state = PlatformStateManager::instance();
  const bool popFlag = state && state->popFlag();
  const int page = state ? state->pageIndex() : 0;
  const bool profileSelected = page == PlatformStateManager::profileTabIndex();
  // Home mode always hides the button. Elsewhere an unset showBack counts as true, and an explicit
  // false is overruled by the pop flag or the profile tab.
  const bool showBack = !options_.isHome && (popFlag || options_.showBack.value_or(true) || profileSelected);
  back_->setVisible(showBack);
  // Without the button, a wider left margin keeps the title off the edge.
  layout()->setContentsMargins(showBack ? 4 : 16, 0, 0, 0);

  for (QWidget* entry : homeEntries_) {
    actionsRow_->removeWidget(entry);
    entry->hide();
    // A tap on an entry can cause this rebuild while that entry is still emitting clicked, so
    // deletion waits for the event loop. Until then hide() keeps the old entry out of sight.
    entry->deleteLater();
  }
  homeEntries_.clear();
  // The old entries are gone by now, so returning here leaves the row with the given actions or
  // with nothing.
  if (!options_.actions.isEmpty() || !options_.isHome) return;

  const PartnerParams& edition = PartnerParams::instance();
  const int tutorTab = PlatformStateManager::tutorTabIndex();
  if (edition.hasTutor() && page != tutorTab) {
    homeEntries_.append(actionView("Tutors", kTutorIcon, [tutorTab] {
      if (PlatformStateManager* s = PlatformStateManager::instance()) s->changePageByIndex(tutorTab);
    }));
  }
  if (!profileSelected) {
    const auto& user = AppGlobalProvider::instance().user();
    homeEntries_.append(actionView(user ? user->name : QString("Profile"), kProfileIcon, [] {
      if (PlatformStateManager* s = PlatformStateManager::instance()) {
        // The index changes first, so the rebuild set off by popPage() already sees the profile
        // tab and leaves this entry out.
        s->changePageByIndex(PlatformStateManager::profileTabIndex());
        s->popPage(true);
      }
    }));
  }
  for (QWidget* entry : homeEntries_) actionsRow_->addWidget(entry);
}

QWidget* CustomAppBar::actionView(const QString& label, const QString& svg, std::function<void()> onTap) {
  auto* track = new MouseTrack(
      [label, svg](bool) {
        auto* entry = new QWidget;
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 15, 0);
        row->setSpacing(0);
        QWidget* icon = PlatformWidgets::platformIcons(false, QString(), 24, svg);
        if (svg.contains("profile")) {
          row->addWidget(new RingedIcon(icon, entry), 0, Qt::AlignVCenter);
          row->addSpacing(5);
        } else {
          auto* padded = new QWidget(entry);
          auto* box = new QHBoxLayout(padded);
          // The same margin of 3 as in RingedIcon, so icons with and without a ring take equal
          // room and line up.
          box->setContentsMargins(3, 3, 3, 3);
          icon->setParent(padded);
          box->addWidget(icon);
          row->addWidget(padded);
        }
        row->addWidget(
            textLabel(label, {.px = 12, .weight = QFont::DemiBold, .colour = Qt::white, .name = "ActionLabel"}, entry));
        return entry;
      },
      this);
  track->setObjectName("ActionView");
  if (FocusRing* ring = FocusRing::of(track))
    ring->setStyle({.radius = 8, .under = PartnerParams::instance().primary900()});
  // homeEntryLabels() reads the text back from this property.
  track->setProperty("label", label);
  connect(track, &MouseTrack::clicked, this, [onTap] { onTap(); });
  return track;
}

QStringList CustomAppBar::homeEntryLabels() const {
  QStringList out;
  for (QWidget* entry : homeEntries_) out << entry->property("label").toString();
  return out;
}

// Moves the given widgets to `keeper`, since Qt deletes a widget's children with it. A null keeper
// would leave them without an owner. Forgetting them afterwards keeps a later rebuild() from
// relying on widgets that now belong elsewhere.
void CustomAppBar::releaseParts(QWidget* keeper) {
  QList<QWidget*> parts = options_.actions;
  if (options_.titleWidget) parts.append(options_.titleWidget);
  for (QWidget* part : parts) {
    part->hide();
    part->setParent(keeper);
  }
  options_.actions.clear();
  options_.titleWidget = nullptr;
}

// WA_OpaquePaintEvent obliges this to cover the whole rectangle, as Qt no longer clears it first.
void CustomAppBar::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), pairs::kWideBar.fillColour()); }

}  // namespace wf
