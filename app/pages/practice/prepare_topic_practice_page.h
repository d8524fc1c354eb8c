// The preparation of a topic practice: per chosen topic a question-range selector ("Select all"
// or blocks of ten of its first 100 questions) beside the exam options; "Start" gathers the
// chosen questions into one subject and replaces the page with the exam page.
#pragma once

#include "dto/exam/prepare_exam_controller.h"
#include "dto/route_arguments.h"
#include "layout/platform_layout.h"
#include "models/session_passages.h"
#include "support/practice/question_range.h"

#include <QAbstractButton>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace wf {

class PrepareExamComponent;

// A full-width, left-aligned text button: a check-box glyph and a label.
class SelectorTile : public QAbstractButton {
  Q_OBJECT
 public:
  SelectorTile(bool ticked, const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
  bool isTicked() const { return ticked_; }
  QString label() const { return text(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool ticked_;
};

// One topic's title, its whole-topic tile and its block tiles over the page's range list.
class TopicQuestionRangeSelector : public QWidget {
  Q_OBJECT
 public:
  TopicQuestionRangeSelector(Topic topic, int questionCount, std::vector<QuestionRange>* ranges,
                             QWidget* parent = nullptr);
  const Topic& topic() const { return topic_; }
  SelectorTile* allTile() const;
  QList<SelectorTile*> blockTiles() const;

 private:
  void rebuild();

  Topic topic_;
  int count_;
  std::vector<QuestionRange>* ranges_;
  QVBoxLayout* column_;
};

class PrepareTopicPracticePage : public PlatformLayout {
  Q_OBJECT
 public:
  static constexpr int kQuestionsPerTopic = 100;
  static inline const QString kNothingChosen = QStringLiteral("You have to select some questions to start");
  static inline const QString kNoQuestions = QStringLiteral("Sorry: There are not questions for this topic yet");
  static inline const QString kFailureTitle = QStringLiteral("The questions could not be loaded");
  static inline const QString kFailureDetail =
      QStringLiteral("A question file of this topic may be damaged. Go back and choose other topics.");
  static inline const QString kSomeLeftOut = QStringLiteral(
      "Some questions of these topics are left out: their files in the question bank could not be read. "
      "Reinstalling the app may mend them.");

  explicit PrepareTopicPracticePage(std::shared_ptr<SelectPracticeTopicArg> arg, QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  bool hasFailed() const { return failed_; }
  // The sessions whose question files could not be read: their questions are left out.
  const QList<int>& unreadableSessions() const { return unreadableSessions_; }
  const std::map<int, std::vector<Question>>& loadedQuestions() const { return loaded_; }
  const std::map<int, std::vector<QuestionRange>>& ranges() const { return ranges_; }
  const std::shared_ptr<PrepareExamController>& controller() const { return controller_; }
  QList<TopicQuestionRangeSelector*> selectors() const;
  PrepareExamComponent* form() const { return form_; }
  void startExam();

 signals:
  void loaded();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Read {
    std::map<int, std::vector<Question>> questions;  // topic id -> its questions
    QList<int> unreadable;
    SessionPassagesPtr passages;
  };
  void loadQuestionsForTopics();
  void build();
  QWidget* selectorsView();
  QWidget* selectorsBox();

  std::shared_ptr<SelectPracticeTopicArg> arg_;
  std::shared_ptr<PrepareExamController> controller_;
  std::map<int, std::vector<Question>> loaded_;
  QList<int> unreadableSessions_;
  SessionPassagesPtr passages_;  // of the loaded questions' sessions
  std::map<int, std::vector<QuestionRange>> ranges_;
  bool loading_ = true;
  bool failed_ = false;
  std::optional<bool> builtMobile_;
  QVBoxLayout* column_;
  QWidget* content_ = nullptr;
  PrepareExamComponent* form_ = nullptr;
};

}  // namespace wf
