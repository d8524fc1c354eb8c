// Background work for a page, one way for all: the work runs off the UI thread (on the pool, or
// on the database worker that made the future), its result comes back on the thread of
// `context`, and nothing runs once `context` is destroyed. A failure (an exception, a cancelled
// or empty future, or a throw from onSuccess) is logged and shown to the user as
// "<text>: <reason>" through Helpers::showMessage, unless the caller handles it with `handle`.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace wf {

struct BackgroundFailure {
  using Handler = std::function<void(const QString& message)>;
  // For a caller that words the failure itself: it gets the bare reason as well.
  using ReasonHandler = std::function<void(const QString& message, const QString& reason)>;

  BackgroundFailure(QString what, Handler handler = {}) : text(std::move(what)) {
    if (handler) handle = [h = std::move(handler)](const QString& message, const QString&) { h(message); };
  }
  BackgroundFailure(QString what, ReasonHandler handler) : text(std::move(what)), handle(std::move(handler)) {}

  QString text;  // what failed, in the user's words ("Your subject performances could not be read")
  // Set: the caller shows the failure itself (in place of a wait, say) and nothing is shown
  // for it; it gets the same "<text>: <reason>" message, which is logged before.
  ReasonHandler handle;
};

class BackgroundOp {
 public:
  // Follows work already started (a database job, a file read). Call it on the thread of
  // `context` (never null); a widget context is where the message shows. Work that has
  // finished already is still delivered on a later turn of the event loop, never inside the
  // call, so a listener that connects after the caller returns hears the outcome.
  template <class Context, class T, class OnSuccess>
  static void follow(Context* context, QFuture<T> future, OnSuccess onSuccess, BackgroundFailure failure) {
    QObject* shownOn = nullptr;
    if constexpr (std::is_base_of_v<QWidget, Context>) shownOn = context;
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, shownOn, onSuccess = std::move(onSuccess), failure = std::move(failure)]() mutable {
                       watcher->deleteLater();
                       settle(shownOn, watcher->future(), onSuccess, failure);
                     });
    watcher->setFuture(std::move(future));
  }

  // Runs `work` on the thread pool, then follows it.
  template <class Context, class Work, class OnSuccess>
  static void run(Context* context, Work work, OnSuccess onSuccess, BackgroundFailure failure) {
    follow(context, QtConcurrent::run(std::move(work)), std::move(onSuccess), std::move(failure));
  }

  // "<text>: <reason>", logged; shown on `shownOn` (a floating bar without one) unless the
  // caller handles the failure.
  static void report(QObject* shownOn, const BackgroundFailure& failure, const QString& reason);
  // The text of a failure; what crossed the thread pool wrapped (QUnhandledException) gives the
  // original's text.
  static QString reason(const std::exception& e);

 private:
  template <class T, class OnSuccess>
  static void settle(QObject* shownOn, QFuture<T> done, OnSuccess& onSuccess, const BackgroundFailure& failure) {
    QString why;
    try {
      done.waitForFinished();  // finished already; rethrows the work's exception
      if (done.isCanceled()) {
        why = QStringLiteral("the work was cancelled");
      } else if constexpr (std::is_void_v<T>) {
        onSuccess();
      } else if (done.resultCount() == 0) {
        why = QStringLiteral("the work gave no result");
      } else {
        onSuccess(done.result());
      }
    } catch (const std::exception& e) {
      why = reason(e);
    } catch (...) {
      why = QStringLiteral("unknown error");
    }
    if (!why.isEmpty()) report(shownOn, failure, why);
  }
};

}  // namespace wf
