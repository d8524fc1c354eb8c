// A database row in its map form (column -> value) as a JSON object, for the row readers.
#pragma once

#include "util/core/json.h"

#include <QVariantMap>

namespace wf {

Json rowToJson(const QVariantMap& row);

}  // namespace wf
