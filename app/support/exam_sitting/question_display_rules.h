// What the display items of a question show, by the exam's display options and the answers:
// kept apart from the widgets so the exam page, the subject preview and the tests share them.
#pragma once

#include "models/exam/exam.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace wf::exam_display {

// A, B, C, D and, when the question has a non-empty option E, E; each with its text.
std::vector<std::pair<QString, QString>> optionsOf(const Question& question);

// Review always; study once the question is answered; exam never.
bool shouldHighlightOption(const Exam& exam, const ExamCourse& course, const Question& question);
// How an option's row is shaded: green for the right one, red for a wrong choice, else not at all.
// The drawing picks the colours.
enum class OptionShade { Correct, Wrong };
std::optional<OptionShade> optionHighlight(const Exam& exam, const ExamCourse& course, const Question& question,
                                           const QString& letter);
bool isChosen(const ExamCourse& course, const Question& question, const QString& letter);
bool showsExplanation(const Exam& exam, const ExamCourse& course, const Question& question);

enum class AttemptMark { None, Correct, Wrong };
AttemptMark attemptMark(const Exam& exam, const ExamCourse& course, const Question& question);

// "Time Spent: ..." in review, else none.
std::optional<QString> timeSpentText(const Exam& exam, const ExamCourse& course, const Question& question);

// "k/M Attempted".
QString attemptedText(const ExamCourse& course);

// The packaged image of a question's image element (always under the main content folder).
QString questionImagePath(const Question& question, const QString& src, const QString& alt);

}  // namespace wf::exam_display
