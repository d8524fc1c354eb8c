// Bounded waits for every test area: a wait that runs out fails by the name of what it waited
// for, within seconds, instead of hanging the run until ctest's limit.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <exception>
#include <optional>

namespace wf::test {

// How long a test waits for a reply, a load, a page change or a background step.
constexpr int kWaitMs = 20000;

// Waits for the future with a deadline, running events meanwhile; false when time ran out.
template <class T>
bool settle(const QFuture<T>& future, int ms = kWaitMs) {
  QDeadlineTimer deadline(ms);
  while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return future.isFinished();
}

// The waitForFinished of the tests: waits for the future without running events, then rethrows
// its failure as waitForFinished does. Time running out stops the program with the waited
// expression's name and place (use WF_FINISH); nothing after a lost wait could be trusted.
template <class T>
void finish(QFuture<T> future, const char* what, const char* file, int line, int ms = kWaitMs) {
  QDeadlineTimer deadline(ms);
  while (!future.isFinished()) {
    if (deadline.hasExpired()) qFatal("%s:%d: no result within %d ms: %s", file, line, ms, what);
    QThread::usleep(200);
  }
  future.waitForFinished();  // finished: only rethrows a stored failure
}

#define WF_FINISH(future) ::wf::test::finish((future), #future, __FILE__, __LINE__)

// What a read came to: its value, or the failure's message (also when time ran out). Runs
// events while it waits, as settle does.
template <class T>
struct Settled {
  std::optional<T> value;
  QString error;
};

template <class T>
Settled<T> settled(QFuture<T> future, int ms = kWaitMs) {
  if (!settle(future, ms)) return {std::nullopt, QStringLiteral("no result within %1 ms").arg(ms)};
  try {
    return {future.result(), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, QString::fromUtf8(e.what())};
  }
}

}  // namespace wf::test

// Awaits a read that must succeed, binding its value to `name`; a failure or time running out
// fails the test with its message.
#define WF_AWAIT(name, future)                                                     \
  auto name##_settled = ::wf::test::settled(future);                               \
  QVERIFY2(name##_settled.value, qPrintable(#future ": " + name##_settled.error)); \
  auto& name = *name##_settled.value
