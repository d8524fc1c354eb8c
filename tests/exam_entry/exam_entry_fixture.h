// A root navigator of a chosen size (the width every layout reads), stand-in pages for the
// routes that lead out of the pages under test, and records from the sample bank.
#pragma once

#include "dto/exam/exam_prepare_dto.h"
#include "models/exam/exam.h"
#include "support/file_reader/file_reader_json.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace wf::test {

struct RouteRecorder {
  std::shared_ptr<ExamPrepareDto> prepared;
  std::shared_ptr<Exam> exam;
  int examPages = 0;

  RouteRecorder() {
    RouteGenerator::clearPagesForTests();
    RouteGenerator::setPage<std::shared_ptr<ExamPrepareDto>>("/prepare-exam-page",
                                                             [this](const std::shared_ptr<ExamPrepareDto>& dto) {
                                                               prepared = dto;
                                                               return stub("FakePreparePage");
                                                             });
    RouteGenerator::setPage<std::shared_ptr<Exam>>("/exam-page", [this](const std::shared_ptr<Exam>& e) {
      exam = e;
      ++examPages;
      return stub("FakeExamPage");
    });
  }
  ~RouteRecorder() { RouteGenerator::clearPagesForTests(); }
  static QWidget* stub(const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    return w;
  }
};

struct Root {
  std::unique_ptr<Navigator> nav = std::make_unique<Navigator>();
  explicit Root(QSize size) {
    PartnerParams::setPartner("wrenfield");
    nav->resize(size);
    WindowMetrics::setRoot(nav.get());
    nav->show();
    QCoreApplication::processEvents();
  }
  ~Root() { WindowMetrics::setRoot(nullptr); }
  void resize(QSize size) {
    nav->resize(size);
    QCoreApplication::processEvents();
  }
  QString topName() const { return nav->currentPage() ? nav->currentPage()->objectName() : QString(); }
};

// Keeps every thread of the global pool busy while it lives, so background reads wait. Qt's
// painting uses the pool too: run no events while one lives. Work still queued from an earlier
// step is let finish first (events run for that), and every wait has a deadline: a pool that
// cannot be taken fails the test by name instead of hanging the run. The blockers share their
// semaphores with the hold, so one that starts only after a failed hold has gone still finds
// its gate open and ends.
struct PoolHold {
  static constexpr int kDeadlineMs = 30000;
  struct Gates {
    QSemaphore gate;
    QSemaphore started;
  };
  std::shared_ptr<Gates> gates = std::make_shared<Gates>();
  int n = QThreadPool::globalInstance()->maxThreadCount();
  bool held = false;
  PoolHold() {
    QThreadPool* pool = QThreadPool::globalInstance();
    QDeadlineTimer idle(kDeadlineMs);
    while (pool->activeThreadCount() > 0 && !idle.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(1);
    }
    if (pool->activeThreadCount() > 0) {
      n = 0;
      return;
    }
    for (int i = 0; i < n; ++i)
      pool->start([g = gates] {
        g->started.release();
        g->gate.acquire();
      });
    held = gates->started.tryAcquire(n, kDeadlineMs);
  }
  ~PoolHold() { gates->gate.release(n); }
};

// Use right after a PoolHold: fails the test when the pool could not be taken.
#define WF_VERIFY_POOL_HELD(hold) \
  QVERIFY2((hold).held, "PoolHold: the global thread pool could not be taken within 30 s")

inline void openPrefs() {
  if (!PrefsHandler::isOpen()) PrefsHandler::init().waitForFinished();
}

inline Course sampleCourse(int courseId) {
  for (const Course& c : FileReaderJson("main").listCoursesWithTopicsAndSessions().result())
    if (c.id == courseId) return c;
  return {};
}

inline CourseSession sessionWithCount(int id, int courseId, int count, const QString& name = "2020") {
  CourseSession s;
  s.id = id;
  s.course_id = courseId;
  s.session = name;
  s.questions_count = count;
  return s;
}

inline Course courseWithSessions(int id, const QString& code, std::vector<CourseSession> sessions) {
  Course c;
  c.id = id;
  c.course_code = code;
  c.sessions_count = int(sessions.size());
  c.course_sessions = std::move(sessions);
  c.topics = std::vector<Topic>{};
  return c;
}

}  // namespace wf::test
