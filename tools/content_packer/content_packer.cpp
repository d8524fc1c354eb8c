/*
 * Packs a source tree into an output tree with the same relative paths, encrypting some files and
 * copying the others. packTree drives the work: it lists the sources, checks their JSON, lets
 * isEncryptedPath choose the form of each file and hands the bytes to writeFile. Pruning comes
 * last, because it compares the output folder with the set of paths just produced. Failures
 * surface as PackError and end the run; files already written stay.
 */
#include "content_packer.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <memory>

namespace wf::pack {
namespace {

const QStringList kPlainClassFiles = {"classes.json", "topic_classes.json"};

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw PackError("cannot read " + path.toStdString());
  return f.readAll();
}

// Writes only when the bytes differ, so unchanged outputs keep their time stamps.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes) return;
  existing.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    throw PackError("cannot create the folder of " + path.toStdString());
  // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
  // leaves the old output whole.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw PackError("cannot write " + path.toStdString());
}

QStringList sourceFiles(const QString& root) {
  QStringList files;
  QDirIterator it(root, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = QDir(root).relativeFilePath(it.next());
    // One dotted part anywhere in the path is enough: "main/.cache/a.json" is skipped. Pruning
    // uses this list too, so it leaves hidden output files alone.
    bool hidden = false;
    for (const auto& part : rel.split('/'))
      if (part.startsWith('.')) hidden = true;
    if (!hidden) files << rel;
  }
  files.sort();
  return files;
}

void removeEmptyFolders(const QString& root) {
  QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  // The folders are collected before the first removal, so the iterator never walks a tree that is
  // changing.
  QStringList folders;
  while (it.hasNext()) folders << it.next();
  // Deepest first, so a parent empties after its children.
  std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const auto& folder : folders) QDir().rmdir(folder);  // fails harmlessly when not empty
}

}  // namespace

bool isEncryptedPath(const QString& relativePath) {
  const QStringList parts = relativePath.split('/');
  // Exactly three parts: "main/questions/a/b.json" has four and falls through to the last test,
  // which accepts any depth below its folder.
  if (parts.size() == 3 && parts[1] == "questions")
    return parts[2].endsWith(".json") && !kPlainClassFiles.contains(parts[2]);
  return parts.size() >= 3 && parts[0] == "others" && parts[1] == "the_life_changer";
}

QByteArray encrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv) {
  // OpenSSL takes bare pointers and reads 16 bytes from each, so a shorter array would be read
  // past its end.
  if (key.size() != 16 || iv.size() != 16) throw PackError("the key and the IV must be 16 bytes each");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(iv.constData())) != 1)
    throw PackError("cannot initialise the cipher");
  // Padding adds 1 to 16 bytes: 20 plain bytes give 16 from the update and 16 from the final call,
  // 32 in a buffer of 36, which the resize then trims.
  QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(cipher.data());
  int n = 0, tail = 0;
  if (EVP_EncryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char*>(plain.constData()),
                        int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out + n, &tail) != 1)
    throw PackError("encryption failed");
  cipher.resize(n + tail);
  return cipher.toBase64();
}

PackResult packTree(const QString& sourceDir, const QString& outputDir, const QByteArray& key, const QByteArray& iv,
                    bool prune) {
  if (!QFileInfo(sourceDir).isDir()) throw PackError("no source folder " + sourceDir.toStdString());
  const QString src = QFileInfo(sourceDir).canonicalFilePath() + '/';
  const QString dst = QFileInfo(outputDir).absoluteFilePath() + '/';
  // The closing slashes keep "/a/in/" and "/a/input/" apart; equal folders are refused as well.
  if (src.startsWith(dst) || dst.startsWith(src))
    throw PackError("the source and output folders must not lie inside each other");
  if (!QDir().mkpath(outputDir)) throw PackError("cannot create " + outputDir.toStdString());
  PackResult result;
  QSet<QString> produced;
  for (const auto& rel : sourceFiles(sourceDir)) {
    const QByteArray bytes = readFile(QDir(sourceDir).filePath(rel));
    if (rel.endsWith(".json") && !nlohmann::json::accept(bytes.constBegin(), bytes.constEnd()))
      throw PackError(rel.toStdString() + " is not valid JSON");
    const bool secret = isEncryptedPath(rel);
    // Equal bytes, key and IV encrypt to equal text, so writeFile can leave an unchanged encrypted
    // file untouched too.
    writeFile(QDir(outputDir).filePath(rel), secret ? encrypt(bytes, key, iv) : bytes);
    (secret ? result.encrypted : result.copied) << rel;
    produced.insert(rel);
  }
  if (!prune) return result;
  for (const auto& rel : sourceFiles(outputDir)) {
    if (produced.contains(rel)) continue;
    if (!QFile::remove(QDir(outputDir).filePath(rel))) throw PackError("cannot remove stale " + rel.toStdString());
    result.removed << rel;
  }
  removeEmptyFolders(outputDir);
  return result;
}

}  // namespace wf::pack
