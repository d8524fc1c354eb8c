/*
 * Supplies the non-template parts behind the page reader: readable type names for errors, text
 * forms of items, and checks of a page object. Paging values are read only so that a bad one
 * throws; nothing is stored.
 */
#include "util/network/paginated_data.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace wf {

QString demangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so the owner must release with std::free, not delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

QString jsonTextForm(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return dumpJson(value);
}

namespace paging {

void checkPageKeys(const Json& page) {
  const JsonReader r(page, "PaginatedData");
  r.reqWhole("total");
  r.reqWhole("per_page");
  r.reqWhole("current_page");
  r.reqWhole("last_page");
  r.reqString("first_page_url");
  r.reqString("last_page_url");
  r.optString("next_page_url");
  r.optString("prev_page_url");
  r.reqString("path");
  r.optWhole("from");
  r.optWhole("to");
}

// Returns a reference, so keep the page alive while the array is in use.
const Json& dataArray(const Json& page) { return JsonReader(page, "PaginatedData").reqArray("data"); }

}  // namespace paging
}  // namespace wf
