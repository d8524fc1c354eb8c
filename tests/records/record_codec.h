// Read-then-write of any record by name, so round-trip and failure tables can list every
// record in one place.
#pragma once

#include "util/core/json.h"

#include <QString>
#include <QStringList>

namespace wf::test {

// Reads `json` with the named record's reader and gives its writer's output.
Json readAndWrite(const QString& record, const Json& json);
QStringList knownRecords();

}  // namespace wf::test
