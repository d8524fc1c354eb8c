#include "util/network/base_response.h"

namespace wf::envelope {
namespace {

const Json* valueOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<QString> optText(const Json& object, const char* key) {
  const Json* v = valueOf(object, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) throw JsonError(std::string("BaseResponse: \"") + key + "\": expected a string, got " + jsonKind(*v));
  return QString::fromStdString(v->get<std::string>());
}

}  // namespace

Fields readFields(const Json& object) {
  if (!object.is_object()) throw JsonError("BaseResponse: expected an object, got " + jsonKind(object));
  Fields fields;
  if (const Json* success = valueOf(object, "success")) {
    if (!success->is_boolean()) {
      throw JsonError("BaseResponse: \"success\": expected a boolean, got " + jsonKind(*success));
    }
    fields.success = success->get<bool>();
  }
  fields.message = optText(object, "message").value_or(QString(""));
  optText(object, "result");  // checked, not kept
  fields.time = optText(object, "time");
  return fields;
}

}  // namespace wf::envelope
