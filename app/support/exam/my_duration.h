// Hours, minutes and seconds of a duration, with the clock text and the spelled-out text.
#pragma once

#include <QString>

namespace wf {

struct MyDuration {
  int hr = 0;
  int min = 0;
  int sec = 0;

  static MyDuration secs(int seconds);
  static MyDuration mins(int minutes);

  // "hh:mm:ss"; hours of 100 or more keep all their digits.
  QString durationString() const;
  // "1hr 2mins 5secs"; a zero part leaves its place empty ("1hr  5secs"); nothing gives "0secs".
  QString durationStringNamed() const;

  bool operator==(const MyDuration&) const = default;
};

}  // namespace wf
