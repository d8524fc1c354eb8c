// The streak sheet: the current and best runs and this month's practice days, or, before any
// run exists, what streaks are for. Shows "Loading..." until the three reads are done.
#pragma once

#include "components/readable_colour.h"
#include "support/streak/streak_overview.h"

#include <QPushButton>
#include <QWidget>

#include <optional>

class QLabel;

namespace wf::db {
class DbConnection;
}

namespace wf {

class StatusSwitch;

// One run: the count with a bolt (before the number for the current run, after it for the
// best) above its label.
class StreakItem : public QWidget {
  Q_OBJECT
 public:
  StreakItem(const std::optional<StreakCount>& run, bool isBest, QWidget* parent = nullptr);
  QString countText() const;
  QString label() const;
  QColor colour() const { return colour_; }

 private:
  QPushButton* count_;
  QLabel* number_;
  QLabel* label_;
  QColor colour_;
};

class StreakDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit StreakDisplay(QWidget* parent = nullptr, db::DbConnection* connection = nullptr);

  // The sheet's fill, under which white reads, and the best run's accent shade on it, which
  // reads too and stands apart from the current run's white: a shade that comes out nearly
  // white takes the next darker fill instead.
  static TextPair::Colours bestColours(const PartnerParams& params);
  static QColor sheetColour();
  // How far the best run's colour stays from white, at least, as the eye sees colours
  // (ReadableColour::difference): another colour, not a tint of white. Lightness alone cannot
  // say it: a shade that reads on the dark sheet is light itself, and tells from white by its hue.
  static constexpr double kApartFromWhite = 25.0;

  // True until the overview shows; a failed read shows its message instead and stays so.
  bool isLoading() const { return loading_; }
  const StreakOverview& overview() const { return overview_; }
  StreakItem* currentItem() const { return currentItem_; }
  StreakItem* bestItem() const { return bestItem_; }
  // All texts shown after loading, top to bottom (tests read them).
  QStringList texts() const;

 signals:
  void loaded();

 private:
  void showOverview(const StreakOverview& overview);
  QWidget* buildIntroduction();
  QWidget* buildRuns();

  bool loading_ = true;
  StreakOverview overview_;
  StatusSwitch* status_;
  StreakItem* currentItem_ = nullptr;
  StreakItem* bestItem_ = nullptr;
};

}  // namespace wf
