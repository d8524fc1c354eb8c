// The desktop app bar: primary 900, a back button (outside home mode), the title block and the
// actions; in home mode the "Tutors" and "Profile" entries. It follows PlatformStateManager and
// the current user.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace wf {

class CustomAppBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPreferredHeight = 56;
  struct Options {
    QString title{};
    bool isHome = false;
    QList<QWidget*> actions{};  // given: shown instead of the home entries
    QString subtitle{};
    QWidget* titleWidget = nullptr;
    std::optional<bool> showBack{};
    std::function<void()> onBack{};
  };
  explicit CustomAppBar(Options options, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  bool isBackShown() const;
  QWidget* backButton() const { return back_; }
  // The labels of the home entries shown now ("Tutors", the user's name or "Profile").
  QStringList homeEntryLabels() const;
  void releaseParts(QWidget* keeper);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  QWidget* actionView(const QString& label, const QString& svg, std::function<void()> onTap);
  Options options_;
  QWidget* back_;
  QHBoxLayout* actionsRow_;
  QList<QWidget*> homeEntries_;
};

}  // namespace wf
