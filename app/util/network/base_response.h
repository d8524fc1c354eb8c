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
// Reads "success", "message" (cut to a short shown text), "time" and checks "result"; throws
// JsonError on a wrong kind.
Fields readFields(const JsonReader& reply);
}  // namespace envelope

template <class T>
struct IsRecordList : std::false_type {};
template <class E>
struct IsRecordList<std::vector<E>> : std::true_type {
  using Element = E;
};

// Element types whose lists are read item by item: an item that does not read is left out
// (logged) and the rest are kept, so one bad announcement does not hide its whole batch.
template <class E>
struct SkipsUnreadableItems : std::false_type {};
template <>
struct SkipsUnreadableItems<AppNotification> : std::true_type {};

template <class T>
struct BaseResponse {
  bool success = false;
  QString message;
  std::optional<QString> time;
  std::optional<T> data;

  static BaseResponse fromJson(const Json& object) {
    const JsonReader reply(object, "BaseResponse");
    envelope::Fields fields = envelope::readFields(reply);
    BaseResponse response;
    response.success = fields.success;
    response.message = std::move(fields.message);
    response.time = std::move(fields.time);
    response.data = readData(reply);
    return response;
  }

 private:
  static std::optional<T> readData(const JsonReader& reply) {
    if (!reply.has("data")) return std::nullopt;
    if constexpr (IsRecordList<T>::value) {
      using E = typename IsRecordList<T>::Element;
      auto readItem = [](const Json& item) {
        if (item.is_null()) throw JsonError("is null");
        return E::fromJson(item);
      };
      // A list of records; an empty array gives no data; a null or unreadable element fails,
      // or is left out for the types that skip one.
      std::vector<E> list;
      if constexpr (SkipsUnreadableItems<E>::value) {
        list = readSkipping<E>(reply.reqArray("data"), readItem);
      } else {
        list = reply.reqList<E>("data", readItem);
      }
      if (list.empty()) return std::nullopt;
      return list;
    } else if constexpr (std::is_same_v<T, QString>) {
      return jsonTextForm(*reply.optValue("data"));
    } else if constexpr (std::is_same_v<T, Json>) {
      log(QStringLiteral("BaseResponse: Unknown type ") + typeName<T>());
      return *reply.optValue("data");
    } else {
      static_assert(std::is_same_v<T, Event> || std::is_same_v<T, Topic> || std::is_same_v<T, Course> ||
                        std::is_same_v<T, Thread> || std::is_same_v<T, Post> || std::is_same_v<T, AppNotification> ||
                        std::is_same_v<T, PaginatedData<Thread>> || std::is_same_v<T, PaginatedData<Post>>,
                    "BaseResponse: no reader for this data type");
      return T::fromJson(reply.reqObject("data"));
    }
  }

  template <class E, class Read>
  static std::vector<E> readSkipping(const Json& array, Read read) {
    std::vector<E> list;
    list.reserve(array.size());
    int skipped = 0;
    QString first;
    for (std::size_t i = 0; i < array.size(); ++i) {
      try {
        list.push_back(read(array[i]));
      } catch (const std::exception& e) {
        if (skipped++ == 0) first = QStringLiteral("item %1: %2").arg(i).arg(QString::fromUtf8(e.what()));
      }
    }
    if (skipped > 0)
      log(QStringLiteral("BaseResponse: left out %1 unreadable %2 of %3 (%4)")
              .arg(skipped)
              .arg(typeName<E>())
              .arg(array.size())
              .arg(first));
    return list;
  }
};

}  // namespace wf
