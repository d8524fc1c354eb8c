/*
 * Holds the fixed values of the partner editions and picks one of them for the run. The selection
 * key is kept by PartnerCode; the first call of instance() reads it, builds the matching edition
 * through create() and keeps that object until the program ends. So setPartner() has to come
 * before anything that calls instance(). Each constructor fills one Values record, which the base
 * class then serves through its getters.
 */
#include "util/partners/partner_params.h"

#include "util/core/partner_code.h"

#include <QRandomGenerator>
#include <QUrl>

namespace wf {
namespace {

// Base of most editions' privacy links. It is built during static initialisation, so no edition
// may be constructed from another file's static initialiser, which could run earlier.
const QString kMakerSite = PartnerCode::websiteOf("brindlemoor");

}  // namespace

// Only forwards the key. A call after instance() has run leaves the edition already built
// unchanged.
void PartnerParams::setPartner(const QString& key) { PartnerCode::setPartner(key); }
QString PartnerParams::partner() { return PartnerCode::partner(); }

// Keys are compared exactly, including case; an empty or unknown key yields BrindlemoorParams
// instead of an error. Note the spelling "dunmeer", and that "wrenfield" selects QorParams. Each
// call makes a new object, owned by the caller.
std::unique_ptr<PartnerParams> PartnerParams::create(const QString& key) {
  if (key == "dunmeer") return std::make_unique<DunmereParams>();
  if (key == "wrenfield") return std::make_unique<QorParams>();
  if (key == "orrinvale") return std::make_unique<OrrinvaleParams>();
  if (key == "tamsford") return std::make_unique<TamsfordParams>();
  return std::make_unique<BrindlemoorParams>();
}

const PartnerParams& PartnerParams::instance() {
  // A function-local static is initialised once, even when several threads arrive together, and
  // the returned reference stays valid until static destruction.
  static const std::unique_ptr<PartnerParams> edition = create(PartnerCode::keyInForce());
  return *edition;
}

// Default used by FixedPartnerParams when an edition leaves its own syllabus link empty.
QString PartnerParams::syllabusUrl() const { return "https://www.jamb.gov.ng/syllabus"; }

QString PartnerParams::title() const { return name() + " UTME 2025"; }

QString PartnerParams::generateEmail() const {
  QString host = QUrl(website()).host();
  const int at = host.indexOf("www.");
  if (at >= 0) host.remove(at, 4);
  // bounded() excludes its limit, so the draw ends at 899999999 and the sum at 1899999999, which
  // fits in 32 bits and always has ten digits.
  const quint32 number = 1000000000u + QRandomGenerator::global()->bounded(900000000u);
  return QString::number(number) + "@" + host;
}

// Designated initialisers must keep the order in which Values declares its fields. Colours are
// 0xAARRGGBB, listed as ten primary shades, tertiary, tertiaryLight and nine accent shades;
// position gives the getter, so the sixth primary entry is primary500. A missing entry would
// become zero, which is fully transparent.
BrindlemoorParams::BrindlemoorParams()
    : FixedPartnerParams({
          .logo = "assets/logos/logo_brindlemoor.svg",
          .name = "Brindlemoor",
          .partnerCode = PartnerCode::of("brindlemoor"),
          .phone = "08031234567",
          .email = "support@brindlemoor.com.ng",
          .website = kMakerSite,
          .privacyPolicyUrl = kMakerSite + "/privacy-policy",
          .facebookUrl = "https://www.facebook.com/brindlemoor",
          .instagramUrl = "https://www.instagram.com/brindlemoor",
          .twitterUrl = "https://x.com/brindlemoor",
          .tiktokUrl = "https://www.tiktok.com/@brindlemoor",
          .syllabusUrl = "",
          .hasForum = true,
          .hasTutor = true,
          .colours = {{0xFFE0F2F1, 0xFFB2DFDB, 0xFF80CBC3, 0xFF4DB6AB, 0xFF26A699, 0xFF009687, 0xFF00897A, 0xFF00796A,
                       0xFF00695B, 0xFF004D3F},
                      0xFFC12426,
                      0xFFFBEAEA,
                      {0xFFFFF3E2, 0xFFFFE0B6, 0xFFFFCD88, 0xFFFFB85A, 0xFFFFA93A, 0xFFFF9B28, 0xFFFA8F26, 0xFFF48023,
                       0xFFE2581E}},
      }) {}

// The empty social links are returned as empty strings; only an empty syllabusUrl is replaced by a
// default.
QorParams::QorParams()
    : FixedPartnerParams({
          .logo = "assets/logos/logo_qor.svg",
          .name = "Wrenfield",
          .partnerCode = PartnerCode::of("wrenfield"),
          .phone = "08051234567",
          .email = "utme@marlowennews.com",
          .website = PartnerCode::websiteOf("wrenfield"),
          .privacyPolicyUrl = kMakerSite + "/privacy-policy/Wrenfield",
          .facebookUrl = "https://www.facebook.com/wrenfield",
          .instagramUrl = "",
          .twitterUrl = "",
          .tiktokUrl = "",
          .syllabusUrl = "",
          .hasForum = true,
          .hasTutor = false,
          .colours = {{0xFFE6F6E9, 0xFFC3E7C9, 0xFF9CD8A7, 0xFF72CA84, 0xFF50BE6A, 0xFF27B34F, 0xFF1DA346, 0xFF0D913A,
                       0xFF00802F, 0xFF00611B},
                      0xFFC12426,
                      0xFFFBEAEA,
                      {0xFFF7E5F0, 0xFFEABFDB, 0xFFDD94C3, 0xFFCD69AC, 0xFFC0479A, 0xFFB3278B, 0xFFA62286, 0xFF951A7F,
                       0xFF6B0C6A}},
      }) {}

namespace {
// Tamsford and Dunmere share one set of colours.
const EditionColours kBlueColours = {
    {0xFFB2E3FD, 0xFF7FD1FC, 0xFF4CBFF9, 0xFF24B1F8, 0xFF00A4F5, 0xFF0596E6, 0xFF0A83D2, 0xFF0872BE, 0xFF0A529B,
     0xFF07417A},
    0xFFC12426,
    0xFFFBEAEA,
    {0xFFFFF3E2, 0xFFFFE0B6, 0xFFFFCD88, 0xFFFFB85A, 0xFFFFA93A, 0xFFFF9B28, 0xFFFA8F26, 0xFFF48023, 0xFFE2581E}};
}  // namespace

// The shared colours are copied into this object, so two editions using them hold separate sets.
TamsfordParams::TamsfordParams()
    : FixedPartnerParams({
          .logo = "assets/logos/logo_tamsford.svg",
          .name = "Tamsford",
          .partnerCode = PartnerCode::of("tamsford"),
          .phone = "08091234567",
          .email = "info@tamsford.com",
          .website = PartnerCode::websiteOf("tamsford"),
          .privacyPolicyUrl = kMakerSite + "/privacy-policy/Tamsford",
          .facebookUrl = "",
          .instagramUrl = "",
          .twitterUrl = "",
          .tiktokUrl = "",
          .syllabusUrl = "",
          .hasForum = false,
          .hasTutor = false,
          .colours = kBlueColours,
      }) {}

// Has its own tertiary pair, where the other editions share one.
OrrinvaleParams::OrrinvaleParams()
    : FixedPartnerParams({
          .logo = "assets/logos/logo_orrinvale.svg",
          .name = "Kestrow Orrinvale",
          .partnerCode = PartnerCode::of("orrinvale"),
          .phone = "07031234567",
          .email = "support@orrinvale.com.ng",
          .website = PartnerCode::websiteOf("orrinvale"),
          .privacyPolicyUrl = kMakerSite + "/privacy-policy/Wrenfield",
          .facebookUrl = "",
          .instagramUrl = "",
          .twitterUrl = "",
          .tiktokUrl = "",
          .syllabusUrl = "",
          .hasForum = true,
          .hasTutor = false,
          .colours = {{0xFFE0F4FC, 0xFFB2E3F8, 0xFF7FD0F3, 0xFF4EBDEE, 0xFF29B0EB, 0xFF0094D9, 0xFF0094D9, 0xFF0082C5,
                       0xFF0071B2, 0xFF005190},
                      0xFF00C18F,
                      0xFFDEF9F3,
                      {0xFFFCE9E6, 0xFFFFCCB9, 0xFFFFAC8D, 0xFFFF8B5E, 0xFFFF7239, 0xFFFF590F, 0xFFF5530A, 0xFFE74C04,
                       0xFFC13700}},
      }) {}

// Both lookups use the key "dunmeer", the same spelling that create() matches, so a change of key
// must be made in all these places. This edition alone sets its own syllabus link, which therefore
// overrides the default, and a privacy link not built from kMakerSite.
DunmereParams::DunmereParams()
    : FixedPartnerParams({
          .logo = "assets/logos/logo_dunmere.svg",
          .name = "Dunmere",
          .partnerCode = PartnerCode::of("dunmeer"),
          .phone = "08121234567",
          .email = "hello@dunmere.com.ng",
          .website = PartnerCode::websiteOf("dunmeer"),
          .privacyPolicyUrl = "https://www.dunmere.com.ng/privacy-policy-app",
          .facebookUrl = "https://www.facebook.com/dunmere",
          .instagramUrl = "",
          .twitterUrl = "",
          .tiktokUrl = "",
          .syllabusUrl = "https://www.dunmere.com.ng/ng/jamb-syllabus/",
          .hasForum = false,
          .hasTutor = false,
          .colours = kBlueColours,
      }) {}

}  // namespace wf
