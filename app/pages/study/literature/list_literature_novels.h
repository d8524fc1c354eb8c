// The covers of the literature texts set for the examination: a wrap of small tiles below 600,
// from 600 a four-column grid (LiteratureView) whose tiles carry a bar in a colour taken from
// the cover. A tap opens the text's summary on the HTML page as a novel page.
#pragma once

#include "dto/novel/novel.h"
#include "layout/platform_layout.h"

#include <functional>
#include <vector>

namespace wf {

class PlatformGrid;

class LiteratureView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 4;
  LiteratureView(std::vector<Novel> novels, QString folder, std::function<void(const Novel&)> onTap,
                 QWidget* parent = nullptr);
  PlatformGrid* grid() const { return grid_; }

 private:
  PlatformGrid* grid_;
};

class ListLiteratureNovels : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kFailureTitle = QStringLiteral("This text could not be opened");

  explicit ListLiteratureNovels(QWidget* parent = nullptr);

  const std::vector<Novel>& novels() const { return novels_; }
  // Opens the text's summary on the HTML page.
  void novelClicked(const Novel& novel);

 private:
  QWidget* narrowView();

  std::vector<Novel> novels_;
};

}  // namespace wf
