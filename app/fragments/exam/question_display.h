// The display items of one question: its HTML texts with images, the option rows, the
// explanation, the correct/wrong mark, the time spent and the navigation buttons. They hold
// no state of their own; the exam page and the subject preview rebuild them from the exam.
#pragma once

#include "models/exam/exam.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace wf {
namespace html {
class HtmlDisplay;
}
namespace exam_display {
enum class OptionShade;
}

using OptionAction = std::function<void(const Question& question, const QString& letter)>;

// The text through the HTML view with the question's images; nullptr when the text is empty.
QWidget* displayQuestionHtml(const Question& question, const QString& html, QWidget* parent = nullptr);

class DisplayOption : public QWidget {
  Q_OBJECT
 public:
  DisplayOption(const QString& letter, const QString& text, const Question& question, const Exam& exam,
                const ExamCourse& course, OptionAction action, QWidget* parent = nullptr);
  QString letter() const { return letter_; }
  bool isTappable() const { return tappable_; }
  bool isChosen() const { return chosen_; }
  bool hasRadio() const { return hasRadio_; }
  static constexpr int kMarkSize = 18;
  static constexpr int kMarkGap = 6;                 // between the letter and the mark
  QColor background() const { return background_; }  // transparent when none
  static QColor fillOf(exam_display::OptionShade shade);
  // The letter's baseline and the option text's first baseline, in this row's coordinates.
  int letterBaseline() const;
  int textBaseline() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void alignLetter();

  QString letter_;
  QLabel* letterLabel_ = nullptr;
  html::HtmlDisplay* html_ = nullptr;
  Question question_;
  OptionAction action_;
  bool tappable_ = false;
  bool chosen_ = false;
  bool hasRadio_ = false;
  QColor background_ = Qt::transparent;
};

class DisplayAllOptions : public QWidget {
  Q_OBJECT
 public:
  DisplayAllOptions(const Question& question, const Exam& exam, const ExamCourse& course, OptionAction action,
                    QWidget* parent = nullptr);
  const QList<DisplayOption*>& options() const { return options_; }

 private:
  QList<DisplayOption*> options_;
};

// The heading "Explanation" and the text; nullptr when nothing is to be shown.
QWidget* showExplanation(const Question& question, const Exam& exam, const ExamCourse& course,
                         QWidget* parent = nullptr);
// A green check or red cross in review; nullptr otherwise.
QWidget* attemptMarker(const Question& question, const Exam& exam, const ExamCourse& course, QWidget* parent = nullptr);
// "Time Spent: ..." in review; nullptr otherwise.
QWidget* timeSpentDisplay(const Exam& exam, const ExamCourse& course, const Question& question,
                          QWidget* parent = nullptr);

// Previous, submit and next: a round button in the narrow layout, a box with the icon twice
// in the wide one.
class QuestionNavButton : public QAbstractButton {
  Q_OBJECT
 public:
  QuestionNavButton(const QString& icon, bool wide, std::function<void()> action, QWidget* parent = nullptr);
  QString icon() const { return icon_; }
  void setIconName(const QString& icon) {
    icon_ = icon;
    update();
  }
  bool isWide() const { return wide_; }
  // The round form below 600, the 70 x 45 box from there.
  void setWide(bool wide);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString icon_;
  bool wide_;
};

}  // namespace wf
