/*
 * Checks a content type in two steps, characters first and folder second, so the disk is consulted
 * only for a well-formed name.
 */
#include "support/file_reader/content_type_guard.h"

#include "support/file_reader/content_error.h"
#include "util/core/asset_bundle.h"

#include <QFileInfo>

namespace wf {

bool isWellFormedContentType(const QString& type) {
  // The loop alone would accept an empty name, and the path would then be the content folder
  // itself.
  if (type.isEmpty()) return false;
  for (const QChar c : type)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void requireContentFolder(const QString& type) {
  if (!isWellFormedContentType(type))
    throw ContentError("Invalid content type \"" + type + "\": only a-z, 0-9 and _ are allowed");
  const QString folder = AssetBundle::filePath("assets/content/" + type);
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    throw ContentError("Unknown content type \"" + type + "\": no such content folder");
}

}  // namespace wf
