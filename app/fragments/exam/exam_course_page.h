// The page of one subject inside the exam page: the shown question with its options and
// explanation, and the progress block with "k/M Attempted" and the number tiles. Narrow: one
// scrolling column. Wide: question pane and tile pane side by side (2:1), with the previous /
// next row under the question and, when given, the submit control under the tiles. Wide and
// stacked (a window too narrow for two panes that read): one scrolling column as narrow, over
// a row of previous / next and the submit control.
#pragma once

#include "models/exam/exam.h"
#include "support/exam_sitting/exam_tab_handler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace wf {

class AnswerQuestion;
class DisplayAllOptions;
class QuestionTile;

class ExamCoursePage : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::shared_ptr<Exam> exam;
    ExamCoursePtr course;
    ExamTabHandler* handler = nullptr;
    std::function<void()> onProgress;  // after every answer given here
    int subjectIndex = 0;
    bool wide = false;
    bool stacked = false;            // wide only
    std::function<void()> onSubmit;  // wide: the "Submit" button; none: no button
    AnswerQuestion* answerQuestion = nullptr;
  };
  explicit ExamCoursePage(Options options, QWidget* parent = nullptr);

  // Below this window width the wide page stacks its panes: side by side, the question column
  // kept about 240 wide at 700 (the tile pane and its 300-wide "Submit" take the rest).
  static constexpr int kSideBySideFrom = 900;
  static bool stackedAt(int windowWidth) { return windowWidth < kSideBySideFrom; }

  // Lays out and paints a page of one made-up question in both layouts off screen: the fonts
  // and their glyphs, the icon and maths fonts, the text views and the style polish that a
  // first exam page would pay for on the candidate's click are paid here (once a run does).
  // The work goes in a few steps, one on each turn of the event loop; `done` runs after the last.
  static constexpr const char* kFirstUseName = "exam page";
  static void prepareFirstUse(std::function<void()> done = {});

  int subjectIndex() const { return options_.subjectIndex; }
  bool isWide() const { return options_.wide; }
  bool isStacked() const { return options_.stacked; }
  const ExamCoursePtr& course() const { return options_.course; }

  // Draws the question the handler shows for this subject (marks it visited). The views of
  // questions shown before are kept while what they show still holds (mode, answer, time
  // spent), and the neighbours of the shown one are built while idle, so a move mostly swaps
  // views; the progress block stays, and only the tiles whose state changed repaint.
  void refresh();
  // Records an option for the shown question in this page's subject.
  void answer(const QString& letter);

  // Test and screenshot access.
  DisplayAllOptions* optionsView() const { return options_view_; }
  QLabel* attemptedLabel() const { return attempted_; }
  QLabel* headingLabel() const { return heading_; }
  QList<QuestionTile*> tiles() const;
  // The questions whose views are kept (shown or ready to show), in order.
  QList<int> keptViews() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // One question's view in the question pane's holder; hidden unless shown.
  struct QuestionView {
    QWidget* column = nullptr;
    QLabel* heading = nullptr;
    DisplayAllOptions* options = nullptr;
    QString look;  // what it was built from; another look needs a new view
    quint64 used = 0;
  };
  static constexpr int kKeptViews = 24;

  void onOptionSelected(const Question& question, const QString& letter);
  QString lookOf(const Question& question) const;
  QuestionView& viewFor(int index);
  void dropView(int index);
  void dropOldViews();
  void showColumn(QWidget* column);
  void prepareNeighbour(int round);
  void buildHolder();
  QuestionView buildQuestionColumn(const Question& question, int index, int count, QWidget* parent);
  QWidget* buildProgressBlock();
  void buildProgress();
  void showNoQuestions();
  void updateProgress(int index);
  bool sideBySide() const { return options_.wide && !options_.stacked; }
  QScrollArea* makeScroll(bool questions);
  static void setContent(QScrollArea* scroll, QWidget* content);

  Options options_;
  QScrollArea* questionScroll_ = nullptr;
  QScrollArea* tileScroll_ = nullptr;  // side by side only
  QPointer<QWidget> questionContent_;  // the question scroll's content
  QVBoxLayout* holderBox_ = nullptr;   // the views first, then the parts after them
  int holderTail_ = 0;                 // how many of its items follow the views
  std::map<int, QuestionView> views_;
  quint64 uses_ = 0;
  int lastStep_ = 1;  // the direction of the last move
  bool preparing_ = false;
  int prepareRound_ = 0;
  QPointer<QWidget> progressContent_;  // the tile scroll's content (side by side)
  QWidget* progressBox_ = nullptr;
  QList<QuestionTile*> tiles_;
  DisplayAllOptions* options_view_ = nullptr;
  QLabel* attempted_ = nullptr;
  QLabel* heading_ = nullptr;
  int shownIndex_ = -1;
};

}  // namespace wf
