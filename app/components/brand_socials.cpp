/*
 * Builds a row of icon buttons from the links the current edition gives, each opening its link
 * through UrlLauncher when clicked. The links are read once, in the constructor, and each button
 * carries its own as a property that shownLinks() reads back, so the buttons themselves are the
 * record of what is shown.
 */
#include "components/brand_socials.h"

#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/tap_target.h"
#include "components/text_pairs.h"
#include "util/links/url_launcher.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace wf {

BrandSocials::BrandSocials(QWidget* parent) : QWidget(parent) {
  setObjectName("BrandSocials");
  const PartnerParams& edition = PartnerParams::instance();
  struct Social {
    QString link, glyph;
    bool brandFont;
  };
  // Font Awesome 4 has no TikTok mark: a music note stands in for it.
  const Social socials[] = {{edition.instagramUrl(), "instagram", true},
                            {edition.facebookUrl(), "facebook", true},
                            {edition.tiktokUrl(), "music", true},
                            {edition.twitterUrl(), "twitter", true}};
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // One stretch before the first button and one after each share the spare width evenly: three
  // buttons get four stretches, and a skipped link leaves no hole.
  row->addStretch(1);
  for (const Social& social : socials) {
    if (social.link.isEmpty()) continue;
    auto* button = new QToolButton(this);
    button->setObjectName("SocialButton");
    FocusRing::attach(button, {.radius = 6});
    button->setProperty("link", social.link);
    button->setFont(Icons::brandFont(35));
    button->setText(Icons::brand(social.glyph));
    button->setAutoRaise(true);
    button->setMinimumSize(TapTarget::kMinSide, TapTarget::kMinSide);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QString("QToolButton { color: %1; border: none; }").arg(pairs::kPrimaryIconOnWhite.textColour().name()));
    // The handler captures its own copy, since the array that social refers to is gone once the
    // constructor returns.
    const QString link = social.link;
    connect(button, &QToolButton::clicked, this, [link] { UrlLauncher::instance().launchUrl(link); });
    row->addWidget(button);
    row->addStretch(1);
  }
}

QStringList BrandSocials::shownLinks() const {
  QStringList out;
  for (auto* b : findChildren<QToolButton*>("SocialButton")) out << b->property("link").toString();
  return out;
}

}  // namespace wf
