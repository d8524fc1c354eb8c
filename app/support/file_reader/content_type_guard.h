// A content type becomes part of an asset path ("assets/content/" + type + ...), and an event
// from the web service may name one, so it is checked before any path is built from it.
#pragma once

#include <QString>

namespace wf {

// Lower-case letters, digits and "_" only, at least one character.
bool isWellFormedContentType(const QString& type);

// Throws ContentError unless the type is well formed and names a folder of the content library.
void requireContentFolder(const QString& type);

}  // namespace wf
