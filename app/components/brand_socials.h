// The row of social-media buttons (Instagram, Facebook, TikTok, X) spread across the width;
// an edition without a link shows no button for it.
#pragma once

#include <QWidget>

namespace wf {

class BrandSocials : public QWidget {
  Q_OBJECT
 public:
  explicit BrandSocials(QWidget* parent = nullptr);
  // The links of the buttons shown, in order.
  QStringList shownLinks() const;
};

}  // namespace wf
