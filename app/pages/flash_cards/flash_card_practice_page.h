// "Quick Practice": a random pick of a session's questions as flash cards. Choosing an option
// turns the card to its back (right or wrong, the answer and the explanation); the button at
// the bottom right moves on; after the last card the score and a streak day.
#pragma once

#include "dto/route_arguments.h"
#include "layout/platform_layout.h"
#include "support/practice/flash_card_practice.h"

#include "dialogs/message_dialog.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;

namespace wf {

class FlipCard;
class StatusSwitch;
class QuestionNavButton;

class FlashCardPracticePage : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Quick Practice");
  static inline const QString kFailureTitle = QStringLiteral("The questions could not be loaded");
  static inline const QString kFailureDetail =
      QStringLiteral("The question file of this session may be damaged. Go back and choose another session.");
  static inline const QString kEmptyTitle = QStringLiteral("This session has no questions yet");
  static inline const QString kEmptyDetail = QStringLiteral("Go back and choose another session.");

  using StreakRecorder = std::function<void()>;

  explicit FlashCardPracticePage(std::shared_ptr<FlashCardPracticeDto> dto, QWidget* parent = nullptr);

  // The wait after turning a card back to its front before the next card shows; tests shorten it.
  static void setFrontWaitMsForTests(int ms);

  bool isLoading() const { return !practice_ && !failed_; }
  bool hasFailed() const { return failed_; }
  bool isPending() const { return pending_; }
  const FlashCardPractice* practice() const { return practice_.get(); }
  FlipCard* card() const { return card_; }
  QLabel* heading() const { return heading_; }
  QuestionNavButton* nextButton() const { return next_; }
  MessageDialog* completionDialog() const { return completion_; }
  int passes() const { return passes_; }

  void onOptionSelected(const Question& question, const QString& letter);
  void gotoNextQuestion();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initPractice();
  void showCard();
  void flipToFront(std::function<void()> then);
  void showCompletionMessage();
  void setBody(QWidget* content);
  QWidget* cardFront(const Question& question);
  QWidget* cardBack(const Question& question);
  QWidget* sideFrame(QWidget* content);
  void placeNextButton();
  void sizeCard();

  std::shared_ptr<FlashCardPracticeDto> dto_;
  std::unique_ptr<FlashCardPractice> practice_;
  bool failed_ = false;
  bool pending_ = false;
  int passes_ = 0;
  StatusSwitch* status_;
  QLabel* heading_ = nullptr;
  FlipCard* card_ = nullptr;
  QuestionNavButton* next_;
  QPointer<MessageDialog> completion_;
};

}  // namespace wf
