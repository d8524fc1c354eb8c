// The web service's reply envelope and paged lists, from the raw body and its content type, as
// the request layer reads them: the body's text, the JSON (nesting limited), the envelope, the
// body for the log and the error text of a reply other than 200.
#include "fuzz_support.h"

#include "models/event.h"
#include "models/post.h"
#include "models/thread.h"
#include "util/network/base_response.h"
#include "util/network/network_request.h"
#include "util/network/paginated_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const QByteArray types[] = {"application/json", "application/json; charset=latin1", "text/html; charset=utf-8",
                                     ""};
  const QByteArray body = wf::fuzz::bytes(data + 1, size - 1);
  const QByteArray& type = types[data[0] % 4];
  const QString text = wf::NetworkRequest::decodeBody(body, type);
  (void)wf::NetworkRequest::errorTextFor(500, text, type);
  try {
    const wf::Json json = wf::parseJson(text.toStdString());
    (void)wf::NetworkRequest::redacted(json);
    switch ((data[0] >> 2) % 5) {
      case 0: (void)wf::BaseResponse<wf::Json>::fromJson(json); break;
      case 1: (void)wf::BaseResponse<wf::Event>::fromJson(json); break;
      case 2: (void)wf::BaseResponse<std::vector<wf::Event>>::fromJson(json); break;
      case 3: (void)wf::PaginatedData<wf::Thread>::fromJson(json); break;
      default: (void)wf::PaginatedData<wf::Post>::fromJson(json); break;
    }
  } catch (const std::exception&) {
  }
  return 0;
}
