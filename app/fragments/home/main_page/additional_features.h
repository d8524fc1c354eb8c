// The feature cards under the home tiles: flash cards, the forum, the performance analyzer and
// practice reminders. A grid of full cards (one column below 600, two from 600) or a wide,
// sideways-scrolling strip of larger cards without the reminders card.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

namespace wf {

class MasonryLayout;

struct FeatureItemAction {
  QString title;
  QString description;
  QString icon;  // a Material glyph name
  QColor colour;
  QString buttonLabel;
  std::function<void()> action;
};

class AdditionalFeatures : public QWidget {
  Q_OBJECT
 public:
  explicit AdditionalFeatures(bool wide = false, QWidget* parent = nullptr);
  // The four cards, each action bound to `context`.
  static std::vector<FeatureItemAction> featureItems(QWidget* context);
  // One card as the grid (or, wide, the strip) shows it.
  static QWidget* card(const FeatureItemAction& item, bool wide, QWidget* parent);
  bool isWide() const { return wide_; }
  // The titles of the cards shown, in order.
  QStringList shownTitles() const;
  int columns() const;

 private:
  void build();
  bool wide_;
  QWidget* content_ = nullptr;
  MasonryLayout* grid_ = nullptr;
};

// The feature cards as the desktop home shows them: the wide strip from 800, the grid below.
QWidget* platformAdditionalFeature(QWidget* parent = nullptr);

}  // namespace wf
