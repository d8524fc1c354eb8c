/*
 * Tries mkdir first and climbs to the parent only when that is missing, then tries again.
 */
#include "util/core/make_folder.h"

#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace wf {
namespace {

bool make(const QByteArray& folder, int* error) {
  if (::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST) return true;
  if (errno == ENOENT) {
    const qsizetype slash = folder.lastIndexOf('/');
    // For a/b/c where only a exists, a/b is made first. The test on slash ends the climb at the
    // root or at a bare name.
    if (slash > 0 && !make(folder.left(slash), error)) return false;
    if (::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST) return true;
  }
  *error = errno;
  return false;
}

}  // namespace

QString makeFolder(const QString& folder) {
  int error = 0;
  if (make(QFile::encodeName(folder), &error)) return {};
  return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace wf
