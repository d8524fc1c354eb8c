// The mobile app bar: primary 700, a centred white title, an optional subtitle in accent 200,
// the actions, the tab bar at its bottom and bottom corners rounded 40 across and 20 down.
#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QTabBar;

namespace wf {

class ElidedLabel;

class AppBarLayout : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kToolbarHeight = 56;
  static constexpr int kToolbarHeightWithSubtitle = 80;

  AppBarLayout(const QString& title, const QList<QWidget*>& actions, QTabBar* tabBar, std::optional<QString> subtitle,
               QWidget* parent = nullptr);
  QString title() const;
  ElidedLabel* titleLabel() const { return title_; }
  std::optional<QString> subtitle() const { return subtitle_; }
  int toolbarHeight() const;
  QWidget* backButton() const { return back_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  ElidedLabel* title_;
  std::optional<QString> subtitle_;
  QWidget* back_;
};

}  // namespace wf
