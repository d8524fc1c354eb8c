#include "util/network/base_response.h"

namespace wf::envelope {

Fields readFields(const JsonReader& reply) {
  Fields fields;
  fields.success = reply.boolOr("success", false);
  fields.message = reply.stringOr("message", QString(""));
  reply.optString("result");  // checked, not kept
  fields.time = reply.optString("time");
  return fields;
}

}  // namespace wf::envelope
