#include "dto/reminder_dto.h"

namespace wf {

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
