/*
 * Builds two views of the contact details: a scrolling list of entries that fold open and shut,
 * and a compact card with phone and e-mail. For the list, the partner's parameters are turned into
 * plain contact records, each holding its text and the action to run, and each record is moved
 * into an entry that owns it. Tapping a value runs its action, while the button beside it copies
 * the text. Actions hold copies of the strings they use, so they do not depend on the parameter
 * object after the widgets are built.
 */
#include "pages/contact/contact_us_fragment.h"

#include "components/clipboard.h"
#include "components/custom_param.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/rounded_box.h"
#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/tap_target.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/home/tap_area.h"
#include "support/responsive/operations.h"
#include "util/links/url_launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {
namespace {

// Shared by the list entries and the card. The lambda keeps its own copy of value, so a click
// still copies the right text after the caller's string is gone.
QToolButton* makeCopyButton(const QString& value, const QColor& colour, QWidget* parent) {
  auto* copy = new QToolButton(parent);
  copy->setObjectName("CopyButton");
  FocusRing::attach(copy, {.radius = 6});
  copy->setAutoRaise(true);
  copy->setCursor(Qt::PointingHandCursor);
  copy->setFont(Icons::materialFont(20));
  copy->setText(Icons::material("content_copy"));
  copy->setToolTip("Copy");
  copy->setMinimumSize(TapTarget::kMinSide, TapTarget::kMinSide);  // the glyph stays 20 px
  // QColor::name() gives the "#rrggbb" form, so any transparency in the colour is dropped here.
  copy->setStyleSheet(QString("QToolButton { color: %1; border: none; }").arg(colour.name()));
  QObject::connect(copy, &QToolButton::clicked, [value] { Clipboard::copyToClipboard(value); });
  return copy;
}

}  // namespace

// The order of the records is the order on the page. The first five are added even if a value is
// empty; Instagram and Twitter come last and only when set, so the list has five to seven entries.
std::vector<Contact> ContactUsFragment::getContacts(const PartnerParams& p) {
  const QString appName = p.name();
  const QString email = p.email();
  const QString phone = p.phone();
  const QString website = p.website();
  const QString facebook = p.facebookUrl();
  std::vector<Contact> out = {
      {"Website", website, "public", [website] { UrlLauncher::instance().launchUrl(website); }},
      {"Email", email, "alternate_email", [email] { UrlLauncher::instance().launchEmailMessage(email); }},
      {"Phone", phone, "phone_android", [phone] { UrlLauncher::instance().makePhoneCall(phone); }},
      {"Facebook", facebook, "facebook", [facebook] { UrlLauncher::instance().launchUrl(facebook); }},
      {"Whatsapp", phone, "chat",
       [phone, appName] { UrlLauncher::instance().launchWhatsapp("Hello " + appName, phone); }},
  };
  const QString instagram = p.instagramUrl();
  if (!instagram.isEmpty())
    out.push_back({"Instagram", instagram, "image", [instagram] { UrlLauncher::instance().launchUrl(instagram); }});
  const QString twitter = p.twitterUrl();
  if (!twitter.isEmpty())
    out.push_back({"Twitter", twitter, "forum", [twitter] { UrlLauncher::instance().launchUrl(twitter); }});
  return out;
}

// The parameter is moved into contact_ before the body runs, so the body must read contact_ and
// not contact.
ContactUsSlab::ContactUsSlab(Contact contact, QWidget* parent) : QWidget(parent), contact_(std::move(contact)) {
  setObjectName("ContactUsSlab");
  setProperty("label", contact_.label);
  const QColor primary = pairs::kPrimaryOnWhite.textColour();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(2);

  // A tap on the header only flips expanded_ and leaves the rest to refresh(), so arrow and
  // details cannot disagree.
  auto* header = new TapArea(
      [this] {
        expanded_ = !expanded_;
        refresh();
      },
      this);
  header->setObjectName("ContactHeader");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(14);
  row->addWidget(new IconView(contact_.icon, 24, primary, header));
  // The stretch of 1 gives the label the spare width and pushes the arrow to the right edge.
  row->addWidget(textLabel(contact_.label, {.px = 18, .colour = fixed::ink()}, header), 1);
  arrow_ = textLabel({}, {.colour = primary, .name = "ContactArrow"}, header);
  // The arrow is a glyph from the Material font, so the label's text font has to be replaced for
  // it to show.
  arrow_->setFont(Icons::materialFont(24));
  row->addWidget(arrow_);
  header_ = header;
  column->addWidget(header);

  details_ = new QWidget(this);
  auto* detailRow = new QHBoxLayout(details_);
  // The left margin of 46 lines the value up under the label: 8 for the header's margin, 24 for
  // the icon and 14 for the spacing.
  detailRow->setContentsMargins(46, 0, 8, 6);
  detailRow->setSpacing(6);
  auto* value = new TapArea(contact_.action, details_);
  value->setObjectName("ContactValue");
  value->setMinimumHeight(TapTarget::kMinSide);
  auto* valueBox = new QHBoxLayout(value);
  valueBox->setContentsMargins(0, 0, 0, 0);
  QLabel* valueText = textLabel(contact_.value, {.px = 16, .colour = fixed::grey700()}, value);
  valueText->setObjectName("ContactValueText");
  valueText->setWordWrap(true);
  valueBox->addWidget(valueText);
  value_ = value;
  detailRow->addWidget(value, 1);
  copy_ = makeCopyButton(contact_.value, fixed::grey600(), details_);
  detailRow->addWidget(copy_);
  column->addWidget(details_);
  // Must come after arrow_ and details_ are made, since it uses both. expanded_ starts as true, so
  // this first call shows the entry open.
  refresh();
}

// Folding only hides the details; the widgets stay alive, so opening again builds nothing.
void ContactUsSlab::refresh() {
  arrow_->setText(Icons::material(expanded_ ? "keyboard_arrow_up" : "keyboard_arrow_down"));
  details_->setVisible(expanded_);
}

ContactUsFragment::ContactUsFragment(const PartnerParams& partnerParams, QWidget* parent) : QWidget(parent) {
  setObjectName("ContactUsFragment");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* list = new QWidget;
  list->setObjectName("ContactList");
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(4, 8, 4, 8);
  // Each record is moved out of the temporary vector, which lives until the loop ends, so every
  // slab holds its own text and action.
  for (Contact& contact : getContacts(partnerParams)) column->addWidget(new ContactUsSlab(std::move(contact), list));
  // Takes up the spare height, so a short list stays at the top instead of spreading out.
  column->addStretch(1);
  QScrollArea* scroll = transparentScrollArea(list, this);
  Operations::scrollConfig(scroll);
  outer->addWidget(scroll);
}

// The slabs sit inside the scroll area's content, not directly under the fragment; findChildren
// reaches them because it searches recursively by default.
QList<ContactUsSlab*> ContactUsFragment::slabs() const { return findChildren<ContactUsSlab*>(); }

// Phone and e-mail come from CustomParam, while PartnerParams gives only the colour of the copy
// buttons. The default title is used only when none is passed; an empty title given by the caller
// is kept.
ContactDetails::ContactDetails(std::optional<QString> title, QWidget* parent) : QWidget(parent) {
  setObjectName("ContactDetails");
  const CustomParam& custom = CustomParam::instance();
  const PartnerParams& e = PartnerParams::instance();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new RoundedBox(Qt::white, 10, QColor(0, 0, 0, 20), this);
  outer->addWidget(card);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(6);
  auto* heading =
      textLabel(title.value_or("Having trouble?"),
                {.weight = QFont::Bold, .pair = &pairs::kAccentOnWhite, .name = "ContactDetailsTitle"}, card);
  column->addWidget(heading);

  // Adds one row, such as "Email:" followed by the tappable address and its copy button. Capturing
  // by reference works because the lambda is called only within this constructor; the actions
  // passed to it outlive the constructor and therefore capture their strings by value.
  const auto addRow = [&](const QString& label, const QString& value, const QString& name,
                          std::function<void()> action) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(textLabel(label + ":", {.colour = fixed::grey700()}, card));
    auto* tap = new TapArea(std::move(action), card);
    tap->setObjectName(name);
    tap->setMinimumHeight(TapTarget::kMinSide);
    auto* box = new QHBoxLayout(tap);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(textLabel(value, {.pair = &pairs::kPrimaryOnWhite}, tap));
    row->addWidget(tap);
    row->addWidget(
        makeCopyButton(value, ReadableColour::readable(e.primary100(), Qt::white, ReadableColour::kLargeText), card));
    // Keeps label, value and button together at the left of the card.
    row->addStretch(1);
    column->addLayout(row);
  };
  const QString phone = custom.customerCarePhone();
  const QString email = custom.appEmail();
  addRow("Call/SMS/Whatsapp", phone, "ContactPhone", [phone] { UrlLauncher::instance().makePhoneCall(phone); });
  addRow("Email", email, "ContactEmail", [email] { UrlLauncher::instance().launchEmailMessage(email); });
}

}  // namespace wf
