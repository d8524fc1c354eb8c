#include "util/network/paginated_data.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace wf {

QString demangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

QString jsonTextForm(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return dumpJson(value);
}

namespace paging {
namespace {

enum class Kind { Whole, Text };

void checkKey(const Json& page, const char* key, Kind kind, bool nullable) {
  const auto it = page.find(key);
  if (it == page.end() || it->is_null()) {
    if (nullable) return;
    throw JsonError(std::string("PaginatedData: \"") + key + "\": " + (it == page.end() ? "missing" : "is null"));
  }
  const bool ok = kind == Kind::Whole ? it->is_number_integer() : it->is_string();
  if (!ok) {
    throw JsonError(std::string("PaginatedData: \"") + key + "\": expected " +
                    (kind == Kind::Whole ? "a whole number" : "a string") + ", got " + jsonKind(*it));
  }
}

}  // namespace

void checkPageKeys(const Json& page) {
  checkKey(page, "total", Kind::Whole, false);
  checkKey(page, "per_page", Kind::Whole, false);
  checkKey(page, "current_page", Kind::Whole, false);
  checkKey(page, "last_page", Kind::Whole, false);
  checkKey(page, "first_page_url", Kind::Text, false);
  checkKey(page, "last_page_url", Kind::Text, false);
  checkKey(page, "next_page_url", Kind::Text, true);
  checkKey(page, "prev_page_url", Kind::Text, true);
  checkKey(page, "path", Kind::Text, false);
  checkKey(page, "from", Kind::Whole, true);
  checkKey(page, "to", Kind::Whole, true);
}

const Json& dataArray(const Json& page) {
  const auto it = page.find("data");
  if (it == page.end()) throw JsonError("PaginatedData: \"data\": missing");
  if (!it->is_array()) throw JsonError("PaginatedData: \"data\": expected an array, got " + jsonKind(*it));
  return *it;
}

}  // namespace paging
}  // namespace wf
