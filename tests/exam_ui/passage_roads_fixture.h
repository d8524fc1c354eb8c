// The sample bank's English session 2021 (session 101: one passage over questions 1-5 and
// five instructions) on the roads that show a stored or received question again: a fresh exam
// of it, the same exam saved and resumed, and its saved result reviewed. Shared by the road
// test and the screenshots.
#pragma once

#include "exam_ui_fixture.h"
#include "settle.h"

#include "pages/exam/exam_course_preview_page.h"
#include "support/exam_prepare/reload_saved_exam.h"
#include "support/html/html_display.h"

#include <QFrame>
#include <QDeadlineTimer>
#include <QObject>
#include <QTest>

#include <functional>

namespace wf::test {

constexpr int kEnglishId = 1;
constexpr int kEnglishSession = 101;
constexpr int kOlderWomen = 10102;  // "Why did the older women oppose leaving the village...", question 2

// Runs events until the condition holds or the deadline passes; whether it holds.
inline bool waitUntil(const std::function<bool()>& done, int ms = kWaitMs) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A fresh exam mode sitting of the whole English session, prepared.
inline std::shared_ptr<Exam> freshEnglishExam() {
  auto exam = std::make_shared<Exam>(120, std::vector<ExamCoursePtr>{sampleSubject(kEnglishId, kEnglishSession)},
                                     QStringLiteral("Ada"));
  exam->prepareForStart();
  return exam;
}

inline int indexOfQuestion(const ExamCourse& subject, int questionId) {
  const auto& questions = *subject.questions;
  for (std::size_t i = 0; i < questions.size(); ++i)
    if (questions[i].id == questionId) return int(i);
  return -1;
}

// The saved-exam form of an exam, with the reference (new on every copy) set to `reference`.
inline QString savedForm(const Exam& exam, const Json& reference) {
  Json saved = exam.cloneForSave().toJson();
  saved["reference"] = reference;
  return dumpJson(saved);
}

// Reads the stored exam back as "Yes, Start Now" does (the exam page stores it with
// PrefsHandler::saveExamJson(exam.cloneForSave().toJson())); null when the reload did not end in
// time or failed.
inline std::shared_ptr<Exam> resumeStored() {
  QObject context;
  QFuture<ExamPtr> reload = ReloadSavedExam::run(&context);
  if (!settle(reload)) return nullptr;
  try {
    ExamPtr resumed = reload.result();
    if (resumed) resumed->prepareForStart();
    return resumed;
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Shows the question on its subject's page; false when it is not among the subject's questions.
inline bool showQuestion(ExamPage* page, int subject, int questionId) {
  const int index = indexOfQuestion(*page->exam()->exam_courses[size_t(subject)], questionId);
  if (index < 0) return false;
  page->selectSubject(subject);
  page->tabHandler()->setQuestionIndex(subject, index, {}, true);
  QCoreApplication::processEvents();
  return true;
}

// The card of the question in the preview of a subject result (cards follow its activities).
inline QFrame* previewCard(const ExamCoursePreviewPage& page, const ExamCourseResult& subject, int questionId) {
  if (!page.fragment()) return nullptr;
  const QList<QFrame*> cards = page.fragment()->findChildren<QFrame*>(QStringLiteral("QuestionCard"));
  int index = 0;
  for (const auto& [id, activity] : *subject.question_activities) {
    if (id == questionId) return cards.value(index);
    ++index;
  }
  return nullptr;
}

}  // namespace wf::test
