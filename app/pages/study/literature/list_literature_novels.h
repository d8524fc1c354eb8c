// The covers of the literature texts set for the examination: a wrap of tiles below 600 that
// share each row's width, from 600 a grid of up to four columns (LiteratureView, 100 to the
// left and right from 800) whose tiles carry a bar in a colour taken from the cover. A tap
// opens the text's summary on the HTML page as a novel page.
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
  static constexpr int kMinTileWidth = 170;  // the 150 of the title and author, and the margins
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
  static constexpr int kNarrowTileWidth = 140;  // the least a narrow tile takes

  explicit ListLiteratureNovels(QWidget* parent = nullptr);

  const std::vector<Novel>& novels() const { return novels_; }
  // Opens the text's summary on the HTML page.
  void novelClicked(const Novel& novel);

 private:
  QWidget* narrowView();

  std::vector<Novel> novels_;
};

}  // namespace wf
