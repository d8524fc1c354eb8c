// Makes a folder and those above it that are missing, saying why one cannot be made in the
// system's words ("Permission denied", "Read-only file system"), where QDir::mkpath says only
// that it failed.
#pragma once

#include <QString>

namespace wf {

// Empty when the folder is there now; else the system's reason for the first that could not be made.
QString makeFolder(const QString& folder);

}  // namespace wf
