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

// Colours as ARGB values (QColor::fromRgba), so the rules need no GUI module.
inline constexpr quint32 kCorrectOption = 0xFFE8F5E9;  // green 50
inline constexpr quint32 kWrongOption = 0xFFFFEBEE;    // red 50
inline constexpr quint32 kCorrectMark = 0xFF4CAF50;
inline constexpr quint32 kWrongMark = 0xFFF44336;

// A, B, C, D and, when the question has a non-empty option E, E; each with its text.
std::vector<std::pair<QString, QString>> optionsOf(const Question& question);

// Review always; study once the question is answered; exam never.
bool shouldHighlightOption(const Exam& exam, const ExamCourse& course, const Question& question);
// The row colour (ARGB) of an option: green for the right one, red for a wrong choice, else none.
std::optional<quint32> optionHighlight(const Exam& exam, const ExamCourse& course, const Question& question,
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
