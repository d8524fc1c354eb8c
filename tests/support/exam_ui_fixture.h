// Exams built from the sample bank in the staged assets, and a host window of a chosen size
// that the layouts read their width from.
#pragma once

#include "fragments/exam/exam_course_page.h"
#include "open_prefs.h"
#include "pages/exam/exam_page.h"
#include "sample_subject.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace wf::test {

// English (session 101) and Mathematics (session 201), five questions each, prepared.
inline std::shared_ptr<Exam> sampleExam(const QString& mode = QStringLiteral("exam"), int minutes = 120) {
  auto exam =
      std::make_shared<Exam>(minutes, std::vector<ExamCoursePtr>{sampleSubject(1, 101, 5), sampleSubject(2, 201, 5)},
                             QStringLiteral("Ada"), ExamOptions{.mode = mode});
  exam->prepareForStart();
  return exam;
}

// How a scored sample was answered: every question right, or some right, some wrong and some
// left, so that every mark of the review shows.
enum class Answered { AllRight, Some };

inline void answerAndScore(Exam& exam, Answered how) {
  for (const auto& course : exam.exam_courses) {
    int i = 0;
    for (const Question& q : *course->questions) {
      if (how == Answered::AllRight) course->questionAttemptHandler.setAttempt(q, q.answer);
      else if (i++ % 3 != 2) course->questionAttemptHandler.setAttempt(q, i % 2 ? q.answer : QStringLiteral("Z"));
    }
  }
  exam.calculate();
}

// The sample exam, answered and scored.
inline std::shared_ptr<Exam> scoredSampleExam(Answered how = Answered::AllRight) {
  auto exam = sampleExam();
  answerAndScore(*exam, how);
  return exam;
}

// The main window stand-in: every layout decision reads its width.
struct Host {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  explicit Host(QSize size) {
    window->resize(size);
    WindowMetrics::setRoot(window.get());
    window->show();
    QCoreApplication::processEvents();
  }
  ~Host() { WindowMetrics::setRoot(nullptr); }
  void resize(QSize size) {
    window->resize(size);
    QCoreApplication::processEvents();
  }
};

// An exam page filling a host window of the given size, on the subject given when there is one.
struct PageSitting {
  Host host;
  ExamPage* page;
  PageSitting(std::shared_ptr<Exam> exam, QSize size, std::optional<int> subject = std::nullopt) : host(size) {
    page = new ExamPage(std::move(exam), host.window.get());
    page->setGeometry(QRect(QPoint(0, 0), size));
    page->show();
    if (subject) page->selectSubject(*subject);
    QCoreApplication::processEvents();
  }
  ~PageSitting() { delete page; }
  PageSitting(const PageSitting&) = delete;
  PageSitting& operator=(const PageSitting&) = delete;
  ExamCoursePage* subjectPage() const { return page->coursePage(); }
};

// Before each exam-page test: preferences open, no stored exam, the page's default tools.
inline void startClean() {
  openPrefs();
  PrefsHandler::removeExam();
  ExamPage::setTools({});
}

}  // namespace wf::test
