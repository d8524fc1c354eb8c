// What a page shows in the place of what it reads: the wait, the empty notice, the failed read
// with "Try again", or the content. A failed read never looks like an empty reply, and every
// page that reads shows its states the same way.
#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QVBoxLayout;

namespace wf {

class StatusSwitch : public QWidget {
  Q_OBJECT
 public:
  enum class Shown { Loading, Empty, Failed, Content };
  struct Options {
    QString loadingText = QStringLiteral("Loading...");
    QString emptyText = QStringLiteral("No records found");
    // The wait and empty blocks take this height, a failed read at least this; without one
    // they fill the place.
    std::optional<int> blockHeight{};
    // The fill the blocks lie on, when it is not the page's light grey or white: their icons
    // take the shade that reads on it.
    QColor background{};
  };

  explicit StatusSwitch(QWidget* parent = nullptr);
  explicit StatusSwitch(Options options, QWidget* parent = nullptr);

  void showLoading();
  void showEmpty();
  void showEmpty(const QString& text);
  // The reason in plain words ("" gives a general one) and "Try again", which calls retry.
  void showFailed(const QString& message, std::function<void()> retry);
  // A page's own view of a failure (content that reading again cannot mend, say).
  void showFailedView(QWidget* view);
  // Shows `content`, which it takes. The content stays (hidden) while a wait or notice is
  // shown, so showing the same content again costs nothing; other content replaces it.
  void showContent(QWidget* content);

  Shown shown() const { return shown_; }
  bool isLoading() const { return shown_ == Shown::Loading; }
  // The content while it is shown; null otherwise.
  QWidget* content() const { return shown_ == Shown::Content ? content_ : nullptr; }
  // The shown block or content.
  QWidget* current() const { return shown_ == Shown::Content ? content_ : block_; }
  // The reason shown while failed ("" otherwise), and its "Try again" (null when none).
  QString failureText() const;
  QAbstractButton* tryAgainButton() const;

  static inline const QString kGeneralFailure = QStringLiteral("Something went wrong while loading. Please try again.");

 signals:
  void shownChanged(StatusSwitch::Shown shown);

 private:
  void showBlock(Shown shown, QWidget* block);
  void dropBlock();
  QWidget* sized(QWidget* block) const;

  Options options_;
  QVBoxLayout* column_;
  Shown shown_ = Shown::Loading;
  QWidget* block_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace wf
