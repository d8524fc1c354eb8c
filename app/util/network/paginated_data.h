// One page of a list that the web service delivers page by page. Only the page's items are
// kept; the paging keys are checked and dropped, since only the first page is ever asked for.
#pragma once

#include "models/post.h"
#include "models/thread.h"
#include "util/core/json.h"
#include "util/network/type_name.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace wf {

// The text form of a JSON value: a string as it stands, anything else as compact JSON.
QString jsonTextForm(const Json& value);

// A page item of a type that pages cannot hold.
class PaginatedDataError : public std::invalid_argument {
 public:
  PaginatedDataError(const QString& message, Json item)
      : std::invalid_argument(message.toStdString()), name_("json"), item_(std::move(item)) {}
  const std::string& name() const { return name_; }
  const Json& item() const { return item_; }

 private:
  std::string name_;
  Json item_;
};

namespace paging {
// Checks the paging keys of a page object (throws JsonError); the caller keeps "data".
void checkPageKeys(const Json& page);
// The page's "data": must be an array (throws JsonError).
const Json& dataArray(const Json& page);
}  // namespace paging

template <class T>
struct PaginatedData {
  std::vector<T> data;

  static constexpr bool kConvertible =
      std::is_same_v<T, QString> || std::is_same_v<T, Thread> || std::is_same_v<T, Post>;

  // Converts one page item.
  static T _getDataFromJson(const Json& item) {
    if constexpr (std::is_same_v<T, QString>) {
      return jsonTextForm(item);
    } else if constexpr (kConvertible) {
      return T::fromJson(item);
    } else {
      throw PaginatedDataError(
          QStringLiteral("PaginatedData: Cannot convert the provided data. of type ") + typeName<T>(), item);
    }
  }

  static PaginatedData fromJson(const Json& page) {
    const JsonReader reader(page, "PaginatedData");
    if constexpr (!kConvertible) {
      // Pages of this type cannot be held: the first item says so by the type's name.
      for (const Json& item : reader.reqArray("data")) _getDataFromJson(item);
      return fromMap(page, {});
    } else {
      std::vector<T> items = reader.reqList<T>("data", [](const Json& item) {
        if (item.is_null()) throw JsonError("is null");
        return _getDataFromJson(item);
      });
      return fromMap(page, std::move(items));
    }
  }

  // The page whose items are already converted.
  static PaginatedData fromMap(const Json& page, std::vector<T> items) {
    paging::checkPageKeys(page);
    return PaginatedData{std::move(items)};
  }
};

}  // namespace wf
