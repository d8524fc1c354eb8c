// A small content library for one test: plain sources written to a temporary folder, packed
// with the real packer and the build's key, and made the asset bundle's root while it lives.
#pragma once

#include "settle.h"

#include "util/core/json.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace wf::test {

QByteArray contentKey();
QByteArray contentIv();

class ContentFixture {
 public:
  ContentFixture();
  ~ContentFixture();  // puts the asset bundle's root back

  // A plain source file, path relative to assets/content/ ("main/questions/courses.json").
  void writeSource(const QString& relativePath, const QByteArray& bytes);
  void writeSource(const QString& relativePath, const Json& json);
  // A file placed in the packed output as is (for damaged files the packer would not write).
  void writePacked(const QString& relativePath, const QByteArray& bytes);
  // Packs the sources and points the asset bundle at the result.
  void pack();
  // Packs a library that holds only an empty list at `emptyList`, then places `bytes` at
  // `relativePath` as they are: a library whose one file there is damaged, or missing when the
  // path is empty.
  void packWithDamaged(const QString& emptyList, const QString& relativePath, const QByteArray& bytes);

  QString sourceDir() const { return dir_.path() + "/src"; }
  QString assetRoot() const { return dir_.path() + "/bundle"; }

 private:
  QTemporaryDir dir_;
};

// AES-128-CBC with the build's key but no padding: plain must be a multiple of 16 bytes. Lets a
// test make a file whose decrypted bytes end in an invalid PKCS7 padding.
QByteArray encryptWithoutPadding(const QByteArray& plain);

}  // namespace wf::test
