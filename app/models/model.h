// Common base of the stored and exchanged records: when the record was made, as its producer
// wrote it (the app's own records use "yyyy-MM-dd HH:mm:ss" local time).
#pragma once

#include <QString>
#include <optional>

namespace wf {

struct Model {
  std::optional<QString> created_at;
};

}  // namespace wf
