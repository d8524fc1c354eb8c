/*
 * Shows the profile form and stores its result. Edits collect in the draft user_: text fields
 * write to it when the form is saved, drop-downs through their own callbacks, and the subjects box
 * holds a pointer to it. Submitting validates, fills the draft, stores it, passes it to the app
 * state and the registration, and leaves the page; skipping takes the same last steps with an
 * anonymous user. The desktop side panel asks the page how much width the form needs and sizes
 * itself from the answer.
 */
#include "pages/user_details/user_details_page.h"

#include "actions/network/register_user_details.h"
#include "components/asset_image.h"
#include "components/brand_buttons.h"
#include "components/custom_param.h"
#include "components/elided_label.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/scroll_areas.h"
#include "components/tap_target.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dto/app_global_provider.h"
#include "layout/platform/platform_state_manager.h"
#include "layout/platform_layout.h"
#include "support/user_details/user_drafts.h"
#include "pages/user_details/user_subjects_box.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/platform_widgets.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/user_details/user_choices.h"
#include "util/helpers/helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wf {
namespace {

const QString kPicture = QStringLiteral("assets/images/cartoon-students-reading-book.png");

// An outlined "Skip" with a right chevron, in the edition's accent 500.
class SkipButton : public QAbstractButton {
 public:
  explicit SkipButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("SkipButton");
    setCursor(Qt::PointingHandCursor);
    const QColor accent = pairs::kAccentOnWhite.textColour();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 10, 8);
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(textLabel("Skip", {.px = 14, .weight = QFont::Medium, .pair = &pairs::kAccentOnWhite}, this));
    auto* chevron = new IconView("chevron_right", 20, accent, this);
    // A style sheet above the form would cascade its colour over the glyph's palette.
    setTextColour(chevron, accent);
    row->addWidget(chevron);
    row->addStretch(1);
    // The label and chevron cover parts of the button, so they must let the mouse through for a
    // click on them to count. This has to follow their creation, since findChildren sees only the
    // children that exist.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    FocusRing::attach(this, {.radius = 4});
  }
  // The size comes from the inner layout, because the button has no text of its own to measure.
  // The lower bound keeps it large enough to tap.
  QSize sizeHint() const override { return layout()->sizeHint().expandedTo(QSize(64, TapTarget::kMinSide)); }

 protected:
  // Paints only the tint and the outline; the label and chevron draw themselves on top.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the one-pixel outline falls on whole pixels instead of
    // blurring over two. A button 100 wide gets its outline from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    if (isDown() || underMouse()) {
      QColor ripple = PartnerParams::instance().accent500();
      // The pressed state decides first, as the mouse is usually over the button then too: 40 when
      // pressed, 16 when only hovered.
      ripple.setAlpha(isDown() ? 40 : 16);
      p.fillPath(shape, ripple);
    }
    p.setPen(QPen(QColor(0, 0, 0, 31), 1));
    p.drawPath(shape);
  }
};

// The desktop side panel: as wide as the form beside it, as long as the form keeps the width its
// fields need (formNeeds: the width from the window's edge to the panel that the form's column
// needs); narrower windows narrow the panel, and below kLeast it gives its room to the form.
class SidePanel : public QWidget {
 public:
  static constexpr int kLeast = 200;
  // follow calls formNeeds right here, so the callback must cope with a form that does not exist
  // yet.
  explicit SidePanel(std::function<int()> formNeeds, QWidget* parent = nullptr)
      : QWidget(parent), formNeeds_(std::move(formNeeds)) {
    setObjectName("UserDetailsSidePanel");
    follow(WindowMetrics::size());
    connect(&WindowMetrics::instance(), &WindowMetrics::sizeChanged, this, [this](QSize s) { follow(s); });
  }

 protected:
  // The width set in the constructor may predate the form, so it is worked out again whenever the
  // panel is shown.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    follow(WindowMetrics::size());
    // Shown in a frame being rebuilt: once the form stands in it too, its margins count.
    QMetaObject::invokeMethod(
        this, [this] { follow(WindowMetrics::size()); }, Qt::QueuedConnection);
  }

 private:
  // The smaller of half the window and what the form leaves over. If the form needs 500, a window
  // of 1200 gives min(600, 700) = 600 and one of 800 gives min(400, 300) = 300. A window of 650
  // leaves 150, which is below kLeast and becomes 0.
  void follow(QSize window) {
    int w = std::min(window.width() / 2, window.width() - formNeeds_());
    if (w < kLeast) w = 0;
    setFixedWidth(w);
  }
  std::function<int()> formNeeds_;
};

// Only the label is capitalised. The value stays as listed, so the draft receives the plain
// string.
std::vector<OutlinedDropdownButton::Item> items(const QStringList& values, bool capitalise) {
  std::vector<OutlinedDropdownButton::Item> out;
  for (const QString& v : values) out.push_back({v, capitalise ? Helpers::ucfirst(v) : v});
  return out;
}

// The validator holds its own copy of the message. An empty result means that the text is
// accepted.
OutlinedTextField::Validator required(const QString& message) {
  return [message](const QString& text) -> std::optional<QString> {
    if (text.isEmpty()) return message;
    return std::nullopt;
  };
}

}  // namespace

// Without a user the page starts from a blank draft and counts as new: it then offers Skip, hides
// the back button and ends at the home page.
UserDetailsPage::UserDetailsPage(std::optional<User> user, QWidget* parent)
    : QWidget(parent), user_(user.value_or(UserDrafts::blank())), isNew_(!user.has_value()) {
  setObjectName("UserDetailsPage");

  auto* title = new ElidedLabel("My Profile");
  title->setObjectName("UserDetailsTitle");
  applyTextStyle(title, {.px = 20, .weight = QFont::Medium, .colour = Qt::white});

  PlatformLayout::Options frame;
  // Built before the form, so the panel's first width does not yet reflect the form's needs; the
  // panel measures again when shown.
  frame.sidePanels = {buildSidePanel()};
  frame.body = buildForm();
  frame.title = "My Profile";
  frame.titleWidget = title;
  frame.showBack = !isNew_;
  frame.backgroundColour = QColor(Qt::white);
  auto* layout = new PlatformLayout(frame, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(layout);

  // The state manager may be absent, and the page then does without this repaint.
  if (PlatformStateManager* state = PlatformStateManager::instance())
    connect(state, &PlatformStateManager::changed, this, [this] { update(); });
}

// Returns 0 while the form or panel is missing, which lets the panel take half the window.
// Otherwise it adds up the widest hint, the room around it, the form's margins, the scroll bar and
// the outer margins. A hint of 200 with form margins of 40 comes to 200 + 60 + 80 = 340 before the
// last two.
int UserDetailsPage::formColumnNeeds(const QWidget* panel) const {
  if (!form_ || !panel) return 0;
  // The fields' least width: the longest hint beside its glyph, inside the box.
  QFont hintFont = font();
  hintFont.setPixelSize(14);
  const QFontMetrics metrics(hintFont);
  int widest = 0;
  for (OutlinedTextField* f : {name_, username_, phone_, email_, referrer_})
    if (f) widest = std::max(widest, metrics.horizontalAdvance(f->label()));
  constexpr int kAroundHint = 60;  // border, paddings, glyph and its gap
  int need = widest + kAroundHint;
  // Then every margin from the form out to the row it shares with the panel.
  const QMargins own = form_->layout()->contentsMargins();
  need += own.left() + own.right();
  auto* scroll = findChild<QScrollArea*>("UserDetailsForm");
  // The size hint counts the scroll bar even while it is hidden, so the result does not change
  // when the bar appears.
  if (scroll) need += scroll->verticalScrollBar()->sizeHint().width();
  // Climbs from the scroll area to the parent it shares with the panel and adds the side margins
  // of each layout on the way. That parent is left out. If the scroll area is not in the page yet,
  // the loop adds nothing.
  for (const QWidget* w = scroll ? scroll->parentWidget() : nullptr; w && w != panel->parentWidget();
       w = w->parentWidget())
    if (w->layout()) need += w->layout()->contentsMargins().left() + w->layout()->contentsMargins().right();
  return need;
}

QWidget* UserDetailsPage::buildSidePanel() {
  // Reads sidePanel_ at the time of each call, because the member is set only after the panel's
  // constructor has returned.
  auto* panel = new SidePanel([this] { return formColumnNeeds(sidePanel_); });
  sidePanel_ = panel;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* brand = new QWidget(panel);
  brand->setObjectName("UserDetailsBrand");
  brand->setFixedHeight(105);
  auto* brandColumn = new QVBoxLayout(brand);
  brandColumn->setContentsMargins(0, 4, 0, 4);
  brandColumn->setSpacing(2);
  brandColumn->addWidget(CustomParam::instance().logoWidget(72, 76, brand), 0, Qt::AlignHCenter);
  brandColumn->addWidget(textLabel(PartnerParams::instance().name() + " UTME",
                                   {.weight = QFont::Medium,
                                    .pair = &pairs::kPrimaryOnCream,
                                    .align = Qt::AlignHCenter,
                                    .name = "UserDetailsBrandName"},
                                   brand));

  auto* picture = new AssetImage(kPicture, 298, 189, panel);
  picture->setObjectName("UserDetailsPicture");
  column->addWidget(brand);
  column->addStretch(1);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addStretch(1);
  column->addSpacing(105);  // balances the brand box, so the picture stands in the middle
  return panel;
}

// Adds the controls in the order they appear on the page, each opening with its value from user_.
// The finished form goes into the scroll area at the end.
QWidget* UserDetailsPage::buildForm() {
  QScrollArea* scroll = scrollArea(nullptr);
  scroll->setObjectName("UserDetailsForm");
  form_ = new QWidget;
  form_->setObjectName("UserDetailsFormBody");
  auto* column = new QVBoxLayout(form_);
  auto margins = [column] {
    const int m = PlatformWidgets::platformWidgetParameters(8, 40);
    column->setContentsMargins(m, m, m, m);
  };
  margins();
  // The same function is applied once above and handed over here, so the margins can be worked out
  // again later.
  WindowMetrics::followBand(form_, margins);
  column->setSpacing(15);
  column->addSpacing(20 - 15);

  if (isNew_) {
    auto* skip = new SkipButton(form_);
    connect(skip, &QAbstractButton::clicked, this, &UserDetailsPage::skip);
    skip_ = skip;
    column->addWidget(skip, 0, Qt::AlignLeft);
  }

  // Gives the text fields their common setup. onSaved carries the text into the draft when the
  // form is saved; onSubmitted is optional, and only the last field passes one.
  auto field = [this](const QString& label, const QString& value, OutlinedTextField::KeyboardType keyboard,
                      const QString& glyph, OutlinedTextField::Validator check,
                      std::function<void(const QString&)> onSaved,
                      std::function<void(const QString&)> onSubmitted = {}) {
    OutlinedTextField::Options o;
    o.label = label;
    o.initialValue = value;
    o.keyboardType = keyboard;
    o.prefixIcon = glyph;
    o.validator = std::move(check);
    o.onSaved = std::move(onSaved);
    o.onSubmitted = std::move(onSubmitted);
    // Each of them holds one line: a tab or a line break in a name or a number would be stored
    // and sent as typed.
    o.maxLines = 1;
    return new OutlinedTextField(o, form_);
  };
  using KT = OutlinedTextField::KeyboardType;
  name_ = field("Name", user_.name, KT::Default, "person_outline", required("Please enter your name"),
                [this](const QString& t) { user_.name = t; });
  username_ = field("Username", user_.username, KT::Default, "account_circle", required("Please enter a username"),
                    [this](const QString& t) { user_.username = t; });
  phone_ = field("Phone Number", user_.phone, KT::Phone, "phone", required("Please enter your phone number"),
                 [this](const QString& t) { user_.phone = t; });
  // No validator is given, so the form accepts whatever is typed. A missing email opens as an
  // empty field.
  email_ = field("Email (optional)", user_.email.value_or(QString()), KT::Email, "mail_outline", {},
                 [this](const QString& t) { user_.email = t; });
  name_->setObjectName("NameField");
  username_->setObjectName("UsernameField");
  phone_->setObjectName("PhoneField");
  email_->setObjectName("EmailField");
  for (OutlinedTextField* w : {name_, username_, phone_, email_}) column->addWidget(w);

  // Caption and drop-down share a box of their own, which keeps them 6 apart while the form's
  // column stays at 15.
  auto dropdown = [this, column](const QString& caption, const QStringList& values, bool capitalise,
                                 const QString& current, std::function<void(const QString&)> choose) {
    auto* box = new QWidget(form_);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    inner->addWidget(textLabel(caption, {.px = 14}, box));
    auto* drop = new OutlinedDropdownButton(
        items(values, capitalise), current, [choose](const QVariant& v) { choose(v.toString()); }, QString(), box);
    // The wheel scrolls the form; over a closed drop-down it would change the choice unseen.
    drop->comboBox()->installEventFilter(this);
    // The longest country would otherwise set the form's least width.
    drop->comboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Ten characters and the icon now set the least width, however long the entries are.
    drop->comboBox()->setMinimumContentsLength(10);
    inner->addWidget(drop);
    column->addWidget(box);
    return drop;
  };
  // The drop-downs write straight into the draft without waiting for Form::save.
  country_ = dropdown("Country", UserChoices::countries(), false, user_.country,
                      [this](const QString& v) { user_.country = v; });
  gender_ =
      dropdown("Gender", UserChoices::genders(), true, user_.gender, [this](const QString& v) { user_.gender = v; });
  type_ = dropdown("Type", UserChoices::types(), true, user_.type, [this](const QString& v) { user_.type = v; });

  auto* subjectsBox = new QWidget(form_);
  auto* subjectsColumn = new QVBoxLayout(subjectsBox);
  subjectsColumn->setContentsMargins(0, 0, 0, 0);
  subjectsColumn->setSpacing(6);
  subjectsColumn->addWidget(textLabel("Your Subjects [optional]", {.px = 14}, subjectsBox));
  // Works on the draft through the pointer, so the subjects need no save callback.
  subjects_ = new UserSubjectsBox(&user_, subjectsBox);
  subjectsColumn->addWidget(subjects_);
  column->addWidget(subjectsBox);

  // Enter in the last field is "Submit"; in the others it moves on to the next control.
  referrer_ = field(
      "Referrer Phone No (optional)", user_.referrer.value_or(QString()), KT::Phone, "phone_android", {},
      [this](const QString& t) { user_.referrer = t; }, [this](const QString&) { submit(); });
  referrer_->setObjectName("ReferrerField");
  column->addWidget(referrer_);
  QLabel* note = textLabel("Phone no of the person that referred you to this app",
                           {.px = 11, .wrap = true, .name = "ReferrerNote"}, form_);
  QFont nf = note->font();
  nf.setItalic(true);
  note->setFont(nf);
  column->addWidget(note);

  // The column's own spacing of 15 also lies between the note and the button, so 5 more makes 20.
  column->addSpacing(20 - 15);
  submit_ = new BrandElevatedButton(
      "Submit", [this] { submit(); }, form_);
  submit_->setObjectName("SubmitButton");
  column->addWidget(submit_);
  column->addStretch(1);

  // Recorded once all five text fields exist and before anything can be typed; resetForm puts
  // these texts back.
  for (OutlinedTextField* w : {name_, username_, phone_, email_, referrer_}) startValues_.push_back({w, w->text()});
  setScrollContent(scroll, form_);
  return scroll;
}

// Installed on the combo boxes of the drop-downs. A wheel event over one is sent to the form's
// scroll bar, and returning true keeps it from the combo box. Other events pass through unchanged.
bool UserDetailsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched)) {
    if (auto* scroll = findChild<QScrollArea*>("UserDetailsForm"))
      QCoreApplication::sendEvent(scroll->verticalScrollBar(), event);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Validation comes first so that rejected input never reaches the draft. Form::save must then run
// before saveAndExit, because only it copies the text fields into user_.
void UserDetailsPage::submit() {
  if (!Form::validate(form_)) {
    Helpers::showMessage(this, kFormError);
    return;
  }
  Form::save(form_);
  // Reset only once stored: a save that fails leaves what was typed, to submit again.
  if (!saveAndExit(AppGlobalProvider::instance(), user_)) return;
  // Runs after exitPage, so the page must still exist here even if the navigator has already moved
  // on.
  resetForm();
}

// Goes round the form's validation and leaves the draft as it is. The result is not needed, since
// there is no typed text to reset; a failed write has already been reported.
void UserDetailsPage::skip() {
  saveAndExit(AppGlobalProvider::instance(), UserDrafts::anonymous(PartnerParams::instance().generateEmail()));
}

// Covers the text fields only; the drop-downs and subjects keep their current choices.
void UserDetailsPage::resetForm() {
  // Back to the values the page opened with; the draft keeps what was saved.
  for (const auto& [field, text] : startValues_) field->setText(text);
}

// Returns false only when the store is open and the write fails. The write comes before the app
// state, the registration and the exit, so after a failure none of these has happened and the page
// stays open.
bool UserDetailsPage::saveAndExit(AppGlobalProvider& appState, const User& user) {
  // Before the store is open nothing can be written, and the user still goes on.
  if (!PrefsHandler::saveUser(user) && PrefsHandler::isOpen()) {
    // A named object lives to the end of the block and so spans the message below; a temporary
    // would be gone before it.
    const Helpers::FailureReport reporting;  // stays until it can be read
    Helpers::showMessage(this, kNotSaved + PrefsHandler::lastWriteFailure());
    return false;
  }
  appState.setUser(user);
  RegisterUserDetails::run(user, appState);
  exitPage();
  return true;
}

// Acts only while this page is the current one, so that it cannot close or replace another page.
// Without a navigator it does nothing.
void UserDetailsPage::exitPage() {
  Navigator* nav = Navigator::instance();
  if (!nav || nav->currentPage() != this) return;
  // A new user's page is replaced by the home page, so going back does not lead to it again. For
  // an existing user the page is popped, which returns to the one below.
  if (isNew_) nav->pushReplacementNamed("/home");
  else nav->pop();
}

}  // namespace wf
