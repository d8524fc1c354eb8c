// Exams built from the sample bank in the staged assets, and a host window of a chosen size
// that the layouts read their width from.
#pragma once

#include "models/exam/exam.h"
#include "support/file_reader/file_reader_json.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace wf::test {

// A subject of the sample bank: the first `count` questions of one session.
inline ExamCoursePtr sampleSubject(int courseId, int sessionId, int count) {
  FileReaderJson reader(QStringLiteral("main"));
  Course course;
  for (const Course& c : reader.listCourses().result())
    if (c.id == courseId) course = c;
  CourseSession session;
  for (const CourseSession& s : reader.listCourseSessions(courseId).result())
    if (s.id == sessionId) session = s;
  std::vector<Question> questions = reader.listQuestions(sessionId).result();
  if (int(questions.size()) > count) questions.resize(size_t(count));
  const int n = int(questions.size());
  return ExamCourse::make(course, session, std::nullopt, std::nullopt, n, {.questions = std::move(questions)});
}

// English (session 101) and Mathematics (session 201), five questions each, prepared.
inline std::shared_ptr<Exam> sampleExam(const QString& mode = QStringLiteral("exam"), int minutes = 120) {
  auto exam = std::make_shared<Exam>(minutes, std::vector<ExamCoursePtr>{sampleSubject(1, 101, 5), sampleSubject(2, 201, 5)},
                                     QStringLiteral("Ada"), ExamOptions{.mode = mode});
  exam->prepareForStart();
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

inline void openPrefs() {
  if (!PrefsHandler::isOpen()) PrefsHandler::init().waitForFinished();
}

}  // namespace wf::test
