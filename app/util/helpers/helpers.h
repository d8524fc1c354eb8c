// `Helpers`: static helpers used across the app: date texts, references, question-count
// choices, tag stripping, two word helpers, user messages and the chapter files of the asset
// bundle.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace wf {

class Helpers {
 public:
  // "yyyy-MM-dd HH:mm:ss" of the given time, or of now (local time).
  static QString getCurrentDateTime(const std::optional<QDateTime>& time = std::nullopt);
  static QString dateToString(const QDateTime& time);
  // A stored local time: "yyyy-MM-dd HH:mm:ss", or the ISO form "yyyy-MM-ddTHH:mm:ss" that
  // earlier builds wrote in places; none for any other text.
  static std::optional<QDateTime> parseDateTime(const QString& text);

  // Milliseconds since the epoch followed by a random number from 1000000000 to 1899999999;
  // never the same text twice in one run.
  static QString generateReference();

  // Question-count choices for n: 10, 20, ... up to n, and n itself last (7 gives 7).
  static std::vector<int> getIntervalList(int n);

  // Deletes every "<...>"; entities stay as they are.
  static QString removeHtmlTags(const QString& text);

  // The first character in upper case, the rest in lower case; "" for none or "".
  static QString ucfirst(const std::optional<QString>& text);
  // n and word, with "s" when n is above 1; no blank between them.
  static QString pluralize(int n, const QString& word);

  // Messages for the user: always logged as "SnackBar Message: " + text, then shown by the
  // sink that the app shell installs (a bar at the bottom of the context's window, or a
  // floating bar without a context). The context is the screen, or an object of one.
  enum class MessageStyle { Standard, Floating };
  using MessageSink = std::function<void(QObject* context, const QString& text, MessageStyle style)>;
  static void setMessageSink(MessageSink sink);
  static void showMessage(QObject* context, const QString& text);
  static void showMessageWithGet(const QString& text);

  // While one lives on a thread, the messages shown on it report a failure: the bar keeps them
  // until they can be read, or until dismissed. The request layer and BackgroundOp hold one
  // around the error callbacks they call, so every caller's message of a failure is one.
  class FailureReport {
   public:
    FailureReport();
    ~FailureReport();
    FailureReport(const FailureReport&) = delete;
    FailureReport& operator=(const FailureReport&) = delete;
    static bool active();
  };

  // File names of the packaged literature chapter files, in manifest order. Fails when the
  // manifest cannot be read.
  static QFuture<QStringList> getFilesFromAssets();

  // Whether the last stored life-cycle state is a background one.
  static QFuture<bool> isAppInBackground();
};

}  // namespace wf
