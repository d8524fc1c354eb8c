// Turns the plain sources of a content library into the packaged asset layout.
//
// Which files are encrypted (paths relative to the source folder, which mirrors assets/content/):
//   <type>/questions/*.json           encrypted, except classes.json and topic_classes.json
//   others/the_life_changer/*         encrypted (the set novel's chapters)
//   everything else                   copied unchanged (images, covers, the two class files)
// Encrypted form: one Base64 line without white space or line break, of AES-128-CBC ciphertext
// with PKCS7 padding over the file's bytes, one key and one IV for every file.
// Every .json source must be valid JSON. Hidden files (names starting with ".") are skipped.
// With prune, files in the output folder that no source produces are removed, so the output
// mirrors the sources exactly (the build owns its output folder; never point it elsewhere).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace wf::pack {

class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the file at this source-relative path ("main/questions/courses.json") is encrypted.
bool isEncryptedPath(const QString& relativePath);

// Base64 text of AES-128-CBC/PKCS7 ciphertext; key and iv must be 16 bytes.
QByteArray encrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv);

struct PackResult {
  QStringList encrypted;  // relative paths, sorted
  QStringList copied;
  QStringList removed;  // stale output files deleted
};

// Packs every file below sourceDir into outputDir (created when missing). Neither folder may
// lie inside the other.
PackResult packTree(const QString& sourceDir, const QString& outputDir, const QByteArray& key, const QByteArray& iv,
                    bool prune = false);

}  // namespace wf::pack
