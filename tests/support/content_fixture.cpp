/*
 * Builds a throwaway content library on disk and makes the program read from it. Sources go under
 * one folder, pack() encrypts them into a second one and only then moves the asset bundle's root
 * there. That root is shared by the whole process, so two fixtures alive at once would disturb
 * each other. The destructor takes the root from WF_ASSETS_DIR, not from a remembered value.
 */
#include "content_fixture.h"

#include "content_packer.h"
#include "util/core/asset_bundle.h"

#include <openssl/evp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace wf::test {
namespace {

// Creates missing parent folders; a failed open or a short write throws, so the test stops at the
// cause.
void writeFileOrThrow(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

QByteArray contentKey() { return QByteArray(WF_CONTENT_KEY); }
QByteArray contentIv() { return QByteArray(WF_CONTENT_IV); }

ContentFixture::ContentFixture() { QDir().mkpath(sourceDir()); }

ContentFixture::~ContentFixture() { AssetBundle::setRoot(qEnvironmentVariable("WF_ASSETS_DIR")); }

void ContentFixture::writeSource(const QString& relativePath, const QByteArray& bytes) {
  writeFileOrThrow(sourceDir() + "/" + relativePath, bytes);
}

void ContentFixture::writeSource(const QString& relativePath, const Json& json) {
  writeSource(relativePath, QByteArray::fromStdString(json.dump(2)));
}

void ContentFixture::writePacked(const QString& relativePath, const QByteArray& bytes) {
  writeFileOrThrow(assetRoot() + "/assets/content/" + relativePath, bytes);
}

void ContentFixture::pack() {
  pack::packTree(sourceDir(), assetRoot() + "/assets/content", contentKey(), contentIv());
  AssetBundle::setRoot(assetRoot());
}

void ContentFixture::packWithDamaged(const QString& emptyList, const QString& relativePath, const QByteArray& bytes) {
  writeSource(emptyList, QByteArray("[]"));
  pack();
  // Placed after pack(), so the bytes stay as given and are not encrypted.
  if (!relativePath.isEmpty()) writePacked(relativePath, bytes);
}

QByteArray encryptWithoutPadding(const QByteArray& plain) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const QByteArray key = contentKey(), iv = contentIv();
  EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                     reinterpret_cast<const unsigned char*>(iv.constData()));
  // Padding is on by default and would turn 32 bytes into 48; it is switched off after the cipher
  // is set.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  int n = 0, tail = 0;
  EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
  EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
  // For 32 bytes in, n is 32 and tail 0, giving 44 base64 characters.
  out.resize(n + tail);
  return out.toBase64();
}

}  // namespace wf::test
