// The candidate: kept in the preference "user", sent on registration and embedded as the
// author of forum records.
#pragma once

#include "models/ordered_map.h"
#include "util/core/json.h"

#include <QStringList>
#include <utility>

namespace wf {

struct User {
  std::optional<int> id;  // the id on the web service, once registered
  QString username;
  QString name;
  QString phone;
  std::optional<QString> email;
  QString country = QStringLiteral("Nigeria");
  QString gender = QStringLiteral("male");  // "" is none, written as null
  QString type = QStringLiteral("student");
  // Chosen subjects: course id as decimal text -> course code, in insertion order.
  std::optional<OrderedMap<QString, QString>> subjects;
  QString regno;
  std::optional<QString> referrer;

  User() = default;
  User(QString name, QString phone, QString username)
      : username(std::move(username)), name(std::move(name)), phone(std::move(phone)) {}

  // The course codes of the chosen subjects, in order.
  QStringList subjectList() const;

  static User fromJson(const Json& json);
  // The author embedded in forum records: as fromJson, but "phone" may be missing there, so
  // one author without a phone does not fail a whole thread list.
  static User authorFromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
