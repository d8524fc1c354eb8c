/*
 * Keeps computed results as JSON text in the cache table and gives them back decoded. Setters
 * encode on the calling thread and queue only the write; getters fetch and decode inside one
 * database job. Reading goes through one helper that treats a value failing to decode as absent
 * and removes its row. Course lists also expire by age, judged from the row's updated_at, while
 * performance values have no age limit and stay until replaced or deleted.
 */
#include "database/cache/cache_handler.h"

#include "database/cache/cache_db.h"
#include "util/core/clock.h"
#include "util/core/log.h"

namespace wf {

using namespace db;

namespace {

constexpr qint64 kMillisPerDay = 86'400'000;
constexpr qint64 kCourseListMaxDays = 7;

// The text carries no time zone, so it is taken as local time. A failure throws, which makes
// readOrDrop discard the row.
QDateTime parseLocalTime(const QString& text) {
  QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) throw JsonError("The cached value's time does not read as a date: " + text.toStdString());
  return t;
}

// A cached value is only a shortcut: one that does not read is dropped and reads as absent, so
// that every page that caches computes it again and stores it anew, as on a first run.
template <class Decode>
auto readOrDrop(Database& db, const QString& key, Decode decode) -> decltype(decode(std::declval<const Cache&>())) {
  // This stands outside the try blocks: a failing database read goes on to the caller and is not
  // mistaken for a damaged value.
  const std::optional<Cache> cache = CacheDb::fetchByKeyIn(db, key);
  if (!cache) return std::nullopt;
  try {
    // A decoder may also return nothing without throwing, as for an expired course list; the row
    // then stays in the table.
    return decode(*cache);
  } catch (const std::exception& e) {
    log(QStringLiteral("Cache: the value of \"%1\" does not read and is dropped: %2")
            .arg(key, QString::fromUtf8(e.what())));
  }
  // The removal has a try of its own, so that its failure still ends in an absent value and not in
  // a failed read.
  try {
    CacheDb::deleteByKeyIn(db, key);
  } catch (const std::exception& e) {
    // It is replaced when the value computed again is stored.
    log(QStringLiteral("Cache: could not drop the value of \"%1\": %2").arg(key, QString::fromUtf8(e.what())));
  }
  return std::nullopt;
}

}  // namespace

CacheHandler& CacheHandler::instance() {
  static CacheHandler handler(DbConnection::instance());
  return handler;
}

CacheHandler::CacheHandler(DbConnection& connection) : connection_(connection) {}

QString CacheHandler::performanceAnalysisKey() { return QStringLiteral("performance_analysis"); }

QString CacheHandler::coursePerformanceKey(int courseId) {
  return QStringLiteral("course_performance_analysis") + QString::number(courseId);
}

QString CacheHandler::courseListKey(const QString& contentType) {
  return QStringLiteral("list_courses_for_exam") + contentType;
}

QString CacheHandler::encodePerformance(const PerformanceMap& performance) {
  Json object = Json::object();
  // JSON object keys are text, so id 12 is stored under "12"; decodePerformance turns it back into
  // a number.
  for (const auto& [id, value] : performance) object[std::to_string(id)] = value.toJson();
  return dumpJson(object);
}

PerformanceMap CacheHandler::decodePerformance(const QString& text) {
  const Json object = parseJson(text.toStdString());
  if (!object.is_object()) throw JsonError("The cached performance is not a JSON object");
  PerformanceMap out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool ok = false;
    const int id = QString::fromStdString(it.key()).toInt(&ok);
    // One bad key rejects the whole map, so a partial result is never taken for a complete one.
    if (!ok) throw JsonError("The cached performance has a key that is not an id: " + it.key());
    out.put(id, UserPerformance::fromJson(it.value()));
  }
  return out;
}

QFuture<void> CacheHandler::store(const QString& key, const QString& value) {
  return connection_.run([key, value](Database& db) { CacheDb::createIn(db, key, value); });
}

QFuture<std::optional<PerformanceMap>> CacheHandler::readPerformance(const QString& key) {
  return connection_.run([key](Database& db) {
    // The lambda names its return type because readOrDrop takes it as its own, and that must be an
    // optional for "absent" to be returned.
    return readOrDrop(
        db, key, [](const Cache& cache) -> std::optional<PerformanceMap> { return decodePerformance(cache.value); });
  });
}

QFuture<void> CacheHandler::remove(const QString& key) {
  // The result is ignored, so removing a key that is not stored counts as done.
  return connection_.run([key](Database& db) { CacheDb::deleteByKeyIn(db, key); });
}

QFuture<void> CacheHandler::setPerformanceAnalysis(const PerformanceMap& performance) {
  return store(performanceAnalysisKey(), encodePerformance(performance));
}

QFuture<std::optional<PerformanceMap>> CacheHandler::getPerformanceAnalysis() {
  return readPerformance(performanceAnalysisKey());
}

QFuture<void> CacheHandler::deletePerformanceAnalysis() { return remove(performanceAnalysisKey()); }

QFuture<void> CacheHandler::setCoursePerformanceAnalysis(int courseId, const PerformanceMap& performance) {
  return store(coursePerformanceKey(courseId), encodePerformance(performance));
}

QFuture<std::optional<PerformanceMap>> CacheHandler::getCoursePerformanceAnalysis(int courseId) {
  return readPerformance(coursePerformanceKey(courseId));
}

QFuture<void> CacheHandler::deleteCoursePerformanceAnalysis(int courseId) {
  return remove(coursePerformanceKey(courseId));
}

QFuture<void> CacheHandler::setCourseList(const QString& contentType, const std::vector<Course>& courses) {
  Json array = Json::array();
  for (const Course& course : courses) array.push_back(course.toJson());
  return store(courseListKey(contentType), dumpJson(array));
}

QFuture<std::optional<std::vector<Course>>> CacheHandler::getCoursesList(const QString& contentType) {
  const QString key = courseListKey(contentType);
  return connection_.run([key](Database& db) {
    return readOrDrop(db, key, [](const Cache& cache) -> std::optional<std::vector<Course>> {
      const QDateTime now = Clock::now();
      // A row without updated_at is given an age of zero and so does not expire.
      const QDateTime reference = cache.updated_at ? parseLocalTime(*cache.updated_at) : now;
      const qint64 elapsed = reference.msecsTo(now);
      // Tested before the division, which rounds toward zero: a time one hour ahead would come out
      // as 0 days and pass as fresh.
      if (elapsed < 0) return std::nullopt;  // written "in the future": the clock was moved back
      // Whole days are compared: 7 days and 23 hours divide to 7 and are kept, while 8 days,
      // 691,200,000 ms, give 8 and are not.
      if (elapsed / kMillisPerDay > kCourseListMaxDays) return std::nullopt;
      // Parsing comes after the age tests, so an expired list costs no decoding. One course that
      // fails to read throws and drops the whole list.
      const Json array = parseJson(cache.value.toStdString());
      if (!array.is_array()) throw JsonError("The cached subject list is not a JSON array");
      std::vector<Course> courses;
      courses.reserve(array.size());
      for (const Json& item : array) courses.push_back(Course::fromJson(item));
      return courses;
    });
  });
}

}  // namespace wf
