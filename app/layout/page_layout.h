// The mobile page scaffold: the mobile app bar below 800 (none from 800) over the body, which
// is aligned to the top centre with insets of 8 above and below and 10 at the sides (0 for
// the page titled "Exam").
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QTabBar;
class QVBoxLayout;

namespace wf {

class AppBarLayout;

class PageLayout : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QWidget* body = nullptr;
    QString title{};
    QString subtitle{};  // "" counts as none
    QList<QWidget*> actions{};
    QTabBar* tabBar = nullptr;
    std::optional<QColor> backgroundColour{};  // transparent when none
  };
  explicit PageLayout(Options options, QWidget* parent = nullptr);
  ~PageLayout() override;

  AppBarLayout* appBar() const { return bar_; }
  QWidget* body() const { return options_.body; }
  QString title() const { return options_.title; }
  // Gives back the widgets it was handed, so a frame can move them to another form.
  void releaseParts(QWidget* keeper);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildBar();
  Options options_;
  QVBoxLayout* column_;
  QWidget* bodyBox_;
  AppBarLayout* bar_ = nullptr;
  int barKey_ = -1;
};

}  // namespace wf
