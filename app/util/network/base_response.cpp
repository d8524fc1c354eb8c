#include "util/network/base_response.h"

#include "models/shown_text.h"

namespace wf::envelope {

Fields readFields(const JsonReader& reply) {
  Fields fields;
  fields.success = reply.boolOr("success", false);
  // Shown as it is by the pages (a snack bar, a word-wrapped label): cut here, where it is read.
  fields.message = ShownText::shortText(reply.stringOr("message", QString("")));
  reply.optString("result");  // checked, not kept
  fields.time = reply.optString("time");
  return fields;
}

}  // namespace wf::envelope
