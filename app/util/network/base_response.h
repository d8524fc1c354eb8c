// The envelope of every status-200 reply of the web service: a success flag, a message, the
// server's time and the data, read into the type the caller asked for. The envelope is built
// only when everything in it converts; any failure throws (JsonError or PaginatedDataError).
//
// Data types: QString (the value's text form), Event, Topic, Course, Thread, Post,
// AppNotification, PaginatedData<Thread>, PaginatedData<Post>, std::vector<Event>,
// std::vector<AppNotification>, and Json for data that is taken as it is.
#pragma once

#include "models/app_notification.h"
#include "models/course.h"
#include "models/event.h"
#include "models/post.h"
#include "models/thread.h"
#include "models/topic.h"
#include "util/core/json.h"
#include "util/core/log.h"
#include "util/network/paginated_data.h"
#include "util/network/type_name.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace wf {

namespace envelope {
struct Fields {
  bool success = false;
  QString message;
  std::optional<QString> time;
};
// Reads "success", "message", "time" and checks "result"; throws JsonError on a wrong kind.
Fields readFields(const Json& object);
}  // namespace envelope

template <class T>
struct IsRecordList : std::false_type {};
template <class E>
struct IsRecordList<std::vector<E>> : std::true_type {
  using Element = E;
};

template <class T>
struct BaseResponse {
  bool success = false;
  QString message;
  std::optional<QString> time;
  std::optional<T> data;

  static BaseResponse fromJson(const Json& object) {
    envelope::Fields fields = envelope::readFields(object);
    BaseResponse response;
    response.success = fields.success;
    response.message = std::move(fields.message);
    response.time = std::move(fields.time);
    const auto it = object.find("data");
    response.data = _getDataFromJson(it == object.end() ? Json() : *it);
    return response;
  }

  static std::optional<T> _getDataFromJson(const Json& value) {
    if (value.is_null()) return std::nullopt;
    if constexpr (std::is_same_v<T, QString>) {
      return jsonTextForm(value);
    } else if constexpr (std::is_same_v<T, Event> || std::is_same_v<T, Topic> || std::is_same_v<T, Course> ||
                         std::is_same_v<T, Thread> || std::is_same_v<T, Post> ||
                         std::is_same_v<T, AppNotification>) {
      requireObject(value);
      return T::fromJson(value);
    } else if constexpr (std::is_same_v<T, PaginatedData<Thread>> || std::is_same_v<T, PaginatedData<Post>>) {
      requireObject(value);
      return T::fromJson(value);
    } else if constexpr (IsRecordList<T>::value) {
      return handleList<typename IsRecordList<T>::Element>(value);
    } else {
      static_assert(std::is_same_v<T, Json>, "BaseResponse: no reader for this data type");
      log(QStringLiteral("BaseResponse: Unknown type ") + typeName<T>());
      return value;
    }
  }

  // A list of records; an empty array gives no data; a null or unreadable element fails.
  template <class E>
  static std::optional<std::vector<E>> handleList(const Json& value) {
    if (!value.is_array()) throw JsonError("BaseResponse: \"data\": expected an array, got " + jsonKind(value));
    if (value.empty()) return std::nullopt;
    std::vector<E> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::optional<E> item = BaseResponse<E>::_getDataFromJson(value[i]);
      if (!item) throw JsonError("BaseResponse: \"data\": element " + std::to_string(i) + " is null");
      out.push_back(std::move(*item));
    }
    return out;
  }

 private:
  static void requireObject(const Json& value) {
    if (!value.is_object()) {
      throw JsonError("BaseResponse: \"data\": expected an object for " + typeName<T>().toStdString() + ", got " +
                      jsonKind(value));
    }
  }
};

}  // namespace wf
