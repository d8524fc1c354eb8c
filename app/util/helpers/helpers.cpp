/*
 * Formats and parses local times, makes references and small texts, and routes user messages to
 * one sink shared by the whole process. A message is logged before the sink is tried, so it leaves
 * a trace even when no sink is installed. FailureReport objects count up and down per thread, and
 * active() reads that count for the thread it is called on. The asset listing runs on the thread
 * pool, while the background check answers at once from the stored state.
 */
#include "util/helpers/helpers.h"

#include "support/prefs/prefs_handler.h"
#include "util/core/asset_bundle.h"
#include "util/core/clock.h"
#include "util/core/json.h"
#include "util/core/log.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent>

#include <stdexcept>

namespace wf {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kChapterPrefix = QStringLiteral("assets/content/others/the_life_changer");

Helpers::MessageSink& messageSink() {
  static Helpers::MessageSink sink;
  return sink;
}

// A count and not a flag, so nested FailureReport objects keep the thread marked until the
// outermost one is gone.
thread_local int failureReports = 0;

// Random parts already handed out in the current millisecond, so a reference never repeats.
struct ReferenceState {
  QMutex mutex;
  // No present-day clock reading equals -1, so the first call starts a fresh set.
  qint64 millis = -1;
  QSet<quint32> used;
};

}  // namespace

QString Helpers::getCurrentDateTime(const std::optional<QDateTime>& time) {
  return dateToString(time ? *time : Clock::now());
}

QString Helpers::dateToString(const QDateTime& time) { return time.toString(kDateFormat); }

std::optional<QDateTime> Helpers::parseDateTime(const QString& text) {
  // Tried in order: "2024-05-01T08:30:00" fails the first format at its "T" and is read by the
  // second.
  for (const QString& format : {kDateFormat, QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
    const QDateTime time = QDateTime::fromString(text, format);
    if (time.isValid()) return time;
  }
  return std::nullopt;
}

QString Helpers::generateReference() {
  static ReferenceState state;
  // Held until the return, because two threads in the same millisecond could otherwise both find a
  // number unused.
  QMutexLocker lock(&state.mutex);
  const qint64 millis = Clock::now().toMSecsSinceEpoch();
  // The millisecond leads the text and sets other milliseconds apart, so numbers are remembered
  // for the current one alone.
  if (millis != state.millis) {
    state.millis = millis;
    state.used.clear();
  }
  quint32 random = 0;
  do {
    // The upper bound is exclusive, and both ends have ten digits, so the random part has a fixed
    // width.
    random = QRandomGenerator::global()->bounded(1000000000u, 1900000000u);
  } while (state.used.contains(random));
  state.used.insert(random);
  return QString::number(millis) + QString::number(random);
}

std::vector<int> Helpers::getIntervalList(int n) {
  std::vector<int> out;
  // 64-bit steps so a count near the int limit cannot overflow.
  qint64 value = n > 10 ? 10 : n;
  // The body runs at least once, so out.back() below has an element even for 0 or less. 25 gives
  // 10, 20 and then 25 from the last check; 20 gives 10, 20 with nothing added.
  do {
    out.push_back(int(value));
    value += 10;
  } while (value <= n);
  if (out.back() < n) out.push_back(n);
  return out;
}

QString Helpers::removeHtmlTags(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QString out = text;
  return out.remove(tag);
}

QString Helpers::ucfirst(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return "";
  // Lowers the rest too: "hELLO World" becomes "Hello world".
  return text->left(1).toUpper() + text->mid(1).toLower();
}

// Zero counts as singular here: "0day", "1day", "2days".
QString Helpers::pluralize(int n, const QString& word) { return QString::number(n) + word + (n > 1 ? "s" : ""); }

void Helpers::setMessageSink(MessageSink sink) { messageSink() = std::move(sink); }

void Helpers::showMessage(QObject* context, const QString& text) {
  log(QStringLiteral("SnackBar Message: ") + text);
  if (messageSink()) messageSink()(context, text, MessageStyle::Standard);
}

void Helpers::showMessageWithGet(const QString& text) {
  log(QStringLiteral("SnackBar Message: ") + text);
  if (messageSink()) messageSink()(nullptr, text, MessageStyle::Floating);
}

Helpers::FailureReport::FailureReport() { ++failureReports; }
Helpers::FailureReport::~FailureReport() { --failureReports; }
bool Helpers::FailureReport::active() { return failureReports > 0; }

QFuture<QStringList> Helpers::getFilesFromAssets() {
  return QtConcurrent::run([] {
    const auto manifest = AssetBundle::readText(QStringLiteral("AssetManifest.json"));
    // Thrown on a pool thread; the future carries it to whoever asks for the result.
    if (!manifest) throw std::runtime_error("The asset manifest could not be read");
    parseJson(manifest->toStdString());  // a manifest that is not JSON fails the call
    log(QStringLiteral("manifestContent"));
    log(*manifest);
    QStringList names;
    // Keeps what follows the last "/": "a/b/c.txt" gives "c.txt".
    for (const QString& path : AssetBundle::list(kChapterPrefix)) names << path.section('/', -1);
    return names;
  });
}

QFuture<bool> Helpers::isAppInBackground() {
  static const QStringList background{QStringLiteral("detached"), QStringLiteral("hidden"), QStringLiteral("inactive"),
                                      QStringLiteral("paused")};
  // With no state stored the answer is false.
  const auto state = PrefsHandler::getAppState();
  return QtFuture::makeReadyFuture(state.has_value() && background.contains(*state));
}

}  // namespace wf
