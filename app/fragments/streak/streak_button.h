// The streak counter of the home page's app bar: a lightning bolt and the count of the current
// run, read once when it is made. A tap opens the streak sheet.
#pragma once

#include <QAbstractButton>

class QLabel;

namespace wf::db {
class DbConnection;
}

namespace wf {

class IconView;
struct TextStyle;

class StreakButton : public QAbstractButton {
  Q_OBJECT
 public:
  // `connection` is the run's database unless a test hands in its own.
  explicit StreakButton(QWidget* parent = nullptr, db::DbConnection* connection = nullptr);

  int count() const { return count_; }
  QColor colour() const;
  QSize sizeHint() const override;

 signals:
  void countLoaded(int count);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setCount(int count);
  TextStyle countStyle() const;
  void openSheet();

  db::DbConnection* connection_;
  int count_ = 0;
  IconView* icon_;
  QLabel* label_;
};

}  // namespace wf
