/*
 * Builds a reminder from a picked moment and gives its id, time of day, log text and JSON form.
 * fromDateTime takes weekday and time from the same moment, while fromJson reads each as stored.
 */
#include "dto/reminder_dto.h"

namespace wf {

QString ReminderDto::id() const { return QString::number(weekday) + QLatin1Char('-') + QString::number(time); }

QTime ReminderDto::timeOfDay() const {
  const QTime t = QDateTime::fromMSecsSinceEpoch(time).time();
  // Seconds are dropped: 08:30:45 becomes 08:30:00.
  return QTime(t.hour(), t.minute());
}

QString ReminderDto::toString() const {
  return QStringLiteral("weekday = ") + QString::number(weekday) + QStringLiteral(", time = ") + QString::number(time) +
         QStringLiteral(" - ") +
         QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

ReminderDto ReminderDto::fromDateTime(const QDateTime& at) {
  return ReminderDto{at.date().dayOfWeek(), at.toMSecsSinceEpoch()};
}

QDateTime ReminderDto::copyWithDay(const QDateTime& at, int day, int hour, int minute) {
  // The day must exist in that month: 31 in April gives an invalid date and so an invalid result.
  const QDate date(at.date().year(), at.date().month(), day);
  return QDateTime(date, QTime(hour, minute), Qt::LocalTime);
}

ReminderDto ReminderDto::fromJson(const Json& json) {
  JsonReader r(json, "ReminderDto");
  ReminderDto d;
  d.weekday = r.reqInt("weekday");
  d.time = r.reqInt64("time");
  return d;
}

Json ReminderDto::toJson() const {
  Json j = Json::object();
  j["weekday"] = weekday;
  j["time"] = time;
  return j;
}

}  // namespace wf
