// Readable names of the data types that replies are read into, for log lines and errors.
#pragma once

#include "util/core/json.h"

#include <QString>

#include <string>
#include <typeinfo>
#include <vector>

namespace wf {

// Declarations are enough here: the specialisations below return fixed text and never need the
// complete types, which keeps the model headers out of this one.
struct Event;
struct Topic;
struct Course;
struct Thread;
struct Post;
struct AppNotification;
template <class T>
struct PaginatedData;

QString demangledTypeName(const std::type_info& type);

// Fallback for types without a specialisation: asks the runtime for the name. typeid needs a
// complete class type, so an only-declared struct must have its own specialisation.
template <class T>
struct TypeName {
  static QString get() { return demangledTypeName(typeid(T)); }
};
template <>
struct TypeName<QString> {
  static QString get() { return QStringLiteral("String"); }
};
template <>
struct TypeName<Json> {
  static QString get() { return QStringLiteral("dynamic"); }
};
template <>
struct TypeName<Event> {
  static QString get() { return QStringLiteral("Event"); }
};
template <>
struct TypeName<Topic> {
  static QString get() { return QStringLiteral("Topic"); }
};
template <>
struct TypeName<Course> {
  static QString get() { return QStringLiteral("Course"); }
};
template <>
struct TypeName<Thread> {
  static QString get() { return QStringLiteral("Thread"); }
};
template <>
struct TypeName<Post> {
  static QString get() { return QStringLiteral("Post"); }
};
template <>
struct TypeName<AppNotification> {
  static QString get() { return QStringLiteral("AppNotification"); }
};
// Wrappers build their name from the inner type's, so nesting works to any depth: a vector of
// PaginatedData<Post> gives "List<PaginatedData<Post>>".
template <class T>
struct TypeName<PaginatedData<T>> {
  static QString get() { return QStringLiteral("PaginatedData<") + TypeName<T>::get() + ">"; }
};
template <class T>
struct TypeName<std::vector<T>> {
  static QString get() { return QStringLiteral("List<") + TypeName<T>::get() + ">"; }
};

// Entry point for callers; a new type gets its name by specialising TypeName, not by changing this
// function.
template <class T>
QString typeName() {
  return TypeName<T>::get();
}

}  // namespace wf
