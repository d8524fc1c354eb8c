/*
 * Splits a number of seconds or minutes into parts by floor division, then formats the parts.
 */
#include "support/exam/my_duration.h"

#include <QStringList>

namespace wf {

namespace {

int floorDiv(int a, int b) {
  int q = a / b;
  // C++ division truncates toward zero, so an inexact negative quotient is lowered by one: -90 /
  // 60 gives -1, corrected to -2. Thus secs(-1) becomes hr -1, min 59, sec 59.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

QString two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString namedPart(int value, const char* unit) {
  if (value < 1) return QString();
  return QString::number(value) + QLatin1String(unit) + (value >= 2 ? QStringLiteral("s") : QString());
}

}  // namespace

MyDuration MyDuration::secs(int seconds) {
  MyDuration d;
  d.hr = floorDiv(seconds, 3600);
  d.min = floorDiv(seconds - d.hr * 3600, 60);
  d.sec = seconds - d.hr * 3600 - d.min * 60;
  return d;
}

MyDuration MyDuration::mins(int minutes) {
  MyDuration d;
  d.hr = floorDiv(minutes, 60);
  d.min = minutes - d.hr * 60;  // the non-negative remainder
  return d;
}

QString MyDuration::durationString() const {
  return two(hr) + QLatin1Char(':') + two(min) + QLatin1Char(':') + two(sec);
}

QString MyDuration::durationStringNamed() const {
  // Empty parts still get their separators; trimming drops those at the ends, so 0, 5, 0 gives
  // "5mins".
  const QString text =
      QStringList{namedPart(hr, "hr"), namedPart(min, "min"), namedPart(sec, "sec")}.join(QLatin1Char(' ')).trimmed();
  return text.isEmpty() ? QStringLiteral("0secs") : text;
}

}  // namespace wf
