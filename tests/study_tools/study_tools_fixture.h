// Shared pieces of the study-tools tests: bounded waits, a root navigator of a chosen size,
// recorded messages, and records from the sample bank.
#pragma once

#include <QMetaType>
#include <optional>

#include "models/bookmarked_question.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFuture>
#include <QTest>

#include <memory>

namespace wf::test {

constexpr int kWaitMs = 20000;

// Waits for the future with a deadline, running events meanwhile; false when time ran out.
template <class T>
bool settle(const QFuture<T>& future, int ms = kWaitMs) {
  QDeadlineTimer deadline(ms);
  while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return future.isFinished();
}

// The result, or a test failure by name when the deadline passes.
#define WF_AWAIT(var, future)                                      \
  auto wf_future_##var = (future);                                 \
  QVERIFY2(::wf::test::settle(wf_future_##var), "timed out: " #future); \
  auto var = wf_future_##var.result();

struct Root {
  std::unique_ptr<Navigator> nav = std::make_unique<Navigator>();
  explicit Root(QSize size) {
    PartnerParams::setPartner("wrenfield");
    nav->resize(size);
    WindowMetrics::setRoot(nav.get());
    nav->show();
    QCoreApplication::processEvents();
  }
  ~Root() {
    closeDialogs();
    WindowMetrics::setRoot(nullptr);
  }
  static void closeDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    QCoreApplication::processEvents();
  }
};

// Collects the transient messages while it lives.
struct Messages {
  QStringList texts;
  Messages() {
    Helpers::setMessageSink([this](QObject*, const QString& text, Helpers::MessageStyle) { texts << text; });
  }
  ~Messages() { Helpers::setMessageSink({}); }
};

inline void openPrefs() {
  if (!PrefsHandler::isOpen()) {
    auto opened = PrefsHandler::init();
    settle(opened);
  }
}

// A bookmark of a question of the sample bank (Mathematics 2021, question 1 unless told).
inline BookmarkedQuestion sampleBookmark(int questionId = 20101, int questionNo = 1) {
  BookmarkedQuestion b;
  b.content_type = "main";
  b.course_id = 2;
  b.course_session_id = 201;
  b.course_code = "MATHEMATICS";
  b.session = "2021";
  b.question_id = questionId;
  b.question_no = questionNo;
  b.question = "<p>Simplify <b>8</b> squared</p>";
  return b;
}

}  // namespace wf::test

// Table rows that hold an optional text.
Q_DECLARE_METATYPE(std::optional<QString>)
