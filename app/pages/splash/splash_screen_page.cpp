#include "pages/splash/splash_screen_page.h"

#include "actions/network/register_user_details.h"
#include "components/custom_param.h"
#include "components/readable_colour.h"
#include "components/wrap_label.h"
#include "dto/app_global_provider.h"
#include "support/splash/splash_move.h"
#include "support/prefs/prefs_handler.h"
#include "support/prefs/settings_prefs_handler.h"
#include "support/responsive/platform_params.h"
#include "support/route/navigator.h"
#include "support/route/page_ahead.h"
#include "support/route/route_generator.h"
#include "util/core/clock.h"
#include "util/helpers/background_op.h"
#include "util/core/product_type.h"
#include "util/network/network_module.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace wf {
namespace {

// The edition's logo clipped to an oval inside a white circle of radius 120.
class LogoCircle : public QWidget {
 public:
  explicit LogoCircle(QWidget* parent) : QWidget(parent) {
    setObjectName("SplashLogo");
    setFixedSize(240, 240);
    logo_ = CustomParam::instance().logoWidget(200, std::nullopt, this);
    const QSize s = logo_->sizeHint();
    logo_->setFixedSize(s);
    logo_->move((width() - s.width()) / 2, (height() - s.height()) / 2);
    logo_->setMask(QRegion(logo_->rect(), QRegion::Ellipse));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(rect());
  }

 private:
  QWidget* logo_;
};

// Not textLabel, which colours by a style sheet: the first frame builds none (see the palette).
QLabel* brandText(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new WrapLabel(text, parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setTextFormat(Qt::PlainText);
  QFont f = label->font();
  if (pixelSize > 0) f.setPixelSize(pixelSize);
  f.setWeight(weight);
  // The splash texts are the edition's Latin texts, all in its own font: no fallback fonts are
  // looked up for them (a search through every font on the system before the first frame).
  f.setStyleStrategy(QFont::NoFontMerging);
  label->setFont(f);
  // A palette, not a style sheet: the first page stays clear of the style-sheet machinery. The
  // primary colour in its shade that reads on both ends of the page's gradient.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, SplashScreenPage::brandColour(ReadableColour::needed(f)));
  label->setPalette(palette);
  return label;
}

}  // namespace

QColor SplashScreenPage::brandColour(double needed) {
  const PartnerParams& edition = PartnerParams::instance();
  const QColor colour = ReadableColour::readable(edition.primary500(), overWindow(edition.primary100()), needed);
  return ReadableColour::readable(colour, overWindow(edition.accent100()), needed);
}

QColor SplashScreenPage::overWindow(const QColor& colour) {
  constexpr int kAlpha = 150, kWindow = 0xFA;
  const auto mix = [](int c) { return (c * kAlpha + kWindow * (255 - kAlpha) + 127) / 255; };
  return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

QString SplashScreenPage::titleText() {
  return CustomParam::instance().appName() + " \n" + ProductType::instance().examBody + " " + "2025";
}

QString SplashScreenPage::bottomText() {
  return "The Best " + ProductType::instance().examBody + " CBT Practice Software";
}

SplashScreenPage::SplashScreenPage(QWidget* parent) : QWidget(parent) {
  setObjectName("SplashScreenPage");
  // Its gradient covers every pixel: the window's background is not filled beneath it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  loadNotifier();

  // Four entries spread over the height with equal gaps: a strip, the logo group, a strip and
  // the bottom line, so the logo group stands a third of the way down the free space.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 7);
  column->setSpacing(0);
  column->addSpacing(1);
  column->addStretch(1);

  auto* group = new QWidget(this);
  group->setObjectName("SplashLogoGroup");
  auto* groupColumn = new QVBoxLayout(group);
  groupColumn->setContentsMargins(0, 0, 0, 0);
  groupColumn->setSpacing(5);
  groupColumn->addWidget(new LogoCircle(group), 0, Qt::AlignHCenter);
  QLabel* title = brandText(titleText(), 30, QFont::Black, group);
  title->setObjectName("SplashTitle");
  groupColumn->addWidget(title);
  column->addWidget(group);

  column->addStretch(1);
  column->addSpacing(1);
  column->addStretch(1);
  QLabel* bottom = brandText(bottomText(), 0, QFont::Medium, this);
  bottom->setObjectName("SplashBottomLine");
  column->addWidget(bottom);

  PlatformParams::setDesktopToFixedSize();
  // The system UI modes (manual with both overlays here, immersive on leaving) have no effect
  // on a desktop window.
  startTimedMove();
}

SplashScreenPage::~SplashScreenPage() = default;

void SplashScreenPage::loadNotifier() {
  AppGlobalProvider& provider = AppGlobalProvider::instance();
  if (provider.isInitialised()) return;
  const std::optional<User> user = PrefsHandler::getUser();
  provider.init(user);
  // Registering loads the network module and opens a connection: not before the first frame.
  toRegister_ = user;
}

void SplashScreenPage::startRegistration() {
  if (!toRegister_) return;
  const User user = *std::exchange(toRegister_, std::nullopt);
  // The network module's libraries load first, one a turn, not all in one event.
  NetworkModule::prepare(QCoreApplication::instance(),
                         [user] { RegisterUserDetails::run(user, AppGlobalProvider::instance()); });
}

void SplashScreenPage::startTimedMove() {
  BackgroundOp::follow(this, SettingsPrefsHandler::instance().isFirstLaunch(),
                       [this](bool first) {
                         firstLaunch_ = first;
                         Clock::singleShot(SplashMove::waitMs(first), this, [this] { moveOn(); });
                       },
                       {QStringLiteral("The app's settings could not be read")});
}

void SplashScreenPage::moveOn() {
  startRegistration();  // a window that never painted its splash still registers its user
  Navigator* nav = Navigator::instance();
  // Gone from the screen (another page took its place): nothing to do.
  if (!nav || nav->currentPage() != this) return;
  const SplashMove move = SplashMove::decide(PrefsHandler::getUser().has_value(), firstLaunch_.value_or(true));
  // The next page's pieces first, one a turn, then the page, laid out and painted off screen a
  // part a turn, and shown a turn after the last: no one turn builds or first paints the whole
  // of it.
  std::vector<RouteGenerator::AheadStep> steps = RouteGenerator::ahead(move.route);
  next_ = std::make_unique<PageAhead>([route = move.route] { return RouteGenerator::generateRoute({route, {}}); });
  for (RouteGenerator::AheadStep& step : next_->steps()) steps.push_back(std::move(step));
  RouteGenerator::runAhead(std::move(steps), this, this, [this, move] { open(move); });
}

void SplashScreenPage::open(const SplashMove& move) {
  if (move.clearFirstLaunch) SettingsPrefsHandler::instance().setFirstLaunch();
  QWidget* page = next_ ? next_->take() : nullptr;
  Navigator::instance()->pushReplacement(page ? page : RouteGenerator::generateRoute({move.route, {}}));
}

void SplashScreenPage::paintEvent(QPaintEvent*) {
  // In the turn after this frame, which it does not lengthen.
  if (toRegister_) QMetaObject::invokeMethod(this, &SplashScreenPage::startRegistration, Qt::QueuedConnection);
  // The edition's two light colours at 150 of 255 over the window colour, blended here once:
  // one opaque gradient fills the first frame at a third of the cost of a fill and a blend.
  const PartnerParams& edition = PartnerParams::instance();
  QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
  gradient.setColorAt(0, overWindow(edition.accent100()));
  gradient.setColorAt(1, overWindow(edition.primary100()));
  QPainter(this).fillRect(rect(), gradient);
}

}  // namespace wf
