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
// The page's "data": must be an array.
const Json& dataArray(const Json& page);
}  // namespace paging

template <class T>
struct PaginatedData {
  std::vector<T> data;

  // Converts one page item.
  static T _getDataFromJson(const Json& item) {
    if constexpr (std::is_same_v<T, QString>) {
      return jsonTextForm(item);
    } else if constexpr (std::is_same_v<T, Thread> || std::is_same_v<T, Post>) {
      return T::fromJson(item);
    } else {
      throw PaginatedDataError(
          QStringLiteral("PaginatedData: Cannot convert the provided data. of type ") + typeName<T>(), item);
    }
  }

  static PaginatedData fromJson(const Json& page) {
    if (!page.is_object()) throw JsonError("PaginatedData: expected an object, got " + jsonKind(page));
    const Json& items = paging::dataArray(page);
    std::vector<T> converted;
    converted.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].is_null()) throw JsonError("PaginatedData: \"data\": element " + std::to_string(i) + " is null");
      converted.push_back(_getDataFromJson(items[i]));
    }
    return fromMap(page, std::move(converted));
  }

  // The page whose items are already converted.
  static PaginatedData fromMap(const Json& page, std::vector<T> items) {
    paging::checkPageKeys(page);
    return PaginatedData{std::move(items)};
  }
};

}  // namespace wf
