/*
 * Converts a user to and from JSON, for the candidate and for the author embedded in forum
 * records. Both public readers go through read and differ in whether a phone must be present.
 * Absent id, email, subjects and referrer stay absent and are written as null.
 */
#include "models/user.h"

#include "models/json_fields.h"

namespace wf {
namespace {

User read(const Json& json, bool phoneRequired) {
  JsonReader r(json, "User");
  User u;
  u.id = r.optInt("id");
  u.username = r.reqString("username");
  u.name = r.reqString("name");
  u.phone = phoneRequired ? r.reqString("phone") : r.stringOr("phone", QString());
  u.email = r.optString("email");
  u.country = r.stringOr("country", QStringLiteral("Nigeria"));
  u.gender = r.stringOr("gender", QStringLiteral("male"));
  u.type = r.stringOr("type", QStringLiteral("student"));
  if (const Json* subjects = r.optObject("subjects")) {
    // Entries are put in the order the Json object yields them, which becomes the order of
    // subjectList.
    OrderedMap<QString, QString> map;
    for (auto it = subjects->begin(); it != subjects->end(); ++it) {
      // get<std::string>() below needs a string, so {"12": 5} is reported here with the key at
      // fault.
      if (!it->is_string()) r.fail("subjects", "value of \"" + it.key() + "\" is " + jsonKind(*it) + ", not a string");
      map.put(QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>()));
    }
    u.subjects = std::move(map);
  }
  u.regno = r.stringOr("regno", QString());
  u.referrer = r.optString("referrer");
  return u;
}

}  // namespace

QStringList User::subjectList() const {
  QStringList out;
  if (subjects)
    for (const auto& [id, code] : *subjects) out << code;
  return out;
}

User User::fromJson(const Json& json) { return read(json, true); }

User User::authorFromJson(const Json& json) { return read(json, false); }

Json User::toJson() const {
  Json j = Json::object();
  j["id"] = orNull(id);
  j["username"] = username;
  j["name"] = name;
  j["phone"] = phone;
  j["email"] = orNull(email);
  j["country"] = country;
  // An empty gender is none (the anonymous user has none); the reader gives "male" for it.
  j["gender"] = gender.isEmpty() ? Json(nullptr) : Json(gender);
  j["type"] = type;
  // No subjects at all is written as null, a present but empty map as {}, so the two stay
  // distinct.
  if (subjects) {
    Json map = Json::object();
    for (const auto& [id, code] : *subjects) map[id.toStdString()] = code;
    j["subjects"] = map;
  } else {
    j["subjects"] = nullptr;
  }
  j["regno"] = regno;
  j["referrer"] = orNull(referrer);
  return j;
}

}  // namespace wf
