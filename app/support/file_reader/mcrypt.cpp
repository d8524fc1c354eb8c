#include "support/file_reader/mcrypt.h"

#include "support/file_reader/content_error.h"

#include "library_on_first_use.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#ifndef WF_CONTENT_KEY
#error "WF_CONTENT_KEY must be defined by the build"
#endif
#ifndef WF_CONTENT_IV
#error "WF_CONTENT_IV must be defined by the build"
#endif
#ifndef WF_CRYPTO_LIBRARY
#error "WF_CRYPTO_LIBRARY (the file name of OpenSSL's libcrypto) must be defined by the build"
#endif

namespace wf {
namespace {

constexpr int kBlock = 16;

// OpenSSL is loaded when the first file is decrypted, not at start: the functions used here,
// with the types of their declarations.
struct Evp {
  decltype(&EVP_CIPHER_CTX_new) ctxNew = nullptr;
  decltype(&EVP_CIPHER_CTX_free) ctxFree = nullptr;
  decltype(&EVP_aes_128_cbc) aes128Cbc = nullptr;
  decltype(&EVP_DecryptInit_ex) decryptInit = nullptr;
  decltype(&EVP_DecryptUpdate) decryptUpdate = nullptr;
  decltype(&EVP_DecryptFinal_ex) decryptFinal = nullptr;
  decltype(&EVP_DecodeBlock) decodeBlock = nullptr;
  decltype(&OPENSSL_thread_stop) threadStop = nullptr;
  QString error;  // why they are not all there
};

const Evp& evp() {
  static const Evp loaded = [] {
    static LibraryOnFirstUse library(nullptr, QStringLiteral(WF_CRYPTO_LIBRARY));
    Evp f;
    QString error;
    library.resolveInto(f.ctxNew, "EVP_CIPHER_CTX_new", &error);
    library.resolveInto(f.ctxFree, "EVP_CIPHER_CTX_free", &error);
    library.resolveInto(f.aes128Cbc, "EVP_aes_128_cbc", &error);
    library.resolveInto(f.decryptInit, "EVP_DecryptInit_ex", &error);
    library.resolveInto(f.decryptUpdate, "EVP_DecryptUpdate", &error);
    library.resolveInto(f.decryptFinal, "EVP_DecryptFinal_ex", &error);
    library.resolveInto(f.decodeBlock, "EVP_DecodeBlock", &error);
    library.resolveInto(f.threadStop, "OPENSSL_thread_stop", &error);
    f.error = error;
    return f;
  }();
  if (!loaded.error.isEmpty()) throw ContentError("The content cannot be decrypted: " + loaded.error);
  return loaded;
}

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { evp().ctxFree(ctx); }
};

// OpenSSL keeps a state for each thread that calls it (its error queue, filled by a failed
// decryption) until the thread ends. Decryption runs on the pool, whose threads outlive their
// jobs: the state is released when each decryption is done, not whenever the thread ends.
struct ThreadStateRelease {
  const Evp& f;
  ~ThreadStateRelease() { f.threadStop(); }
};

}  // namespace

const MCrypt& MCrypt::instance() {
  static const MCrypt shared(QByteArray(WF_CONTENT_KEY), QByteArray(WF_CONTENT_IV));
  return shared;
}

MCrypt::MCrypt(QByteArray key, QByteArray iv) : key_(std::move(key)), iv_(std::move(iv)) {
  if (key_.size() != kBlock || iv_.size() != kBlock) throw ContentError("The content key and IV must be 16 bytes each");
}

QByteArray decodeStrictBase64(QByteArrayView text) {
  const qsizetype n = text.size();
  if (n % 4 != 0) throw ContentError("Invalid Base64 text: length is not a multiple of 4");
  if (n == 0) return {};
  // EVP_DecodeBlock skips white space at both ends and reads "=" as zero bits anywhere, so
  // those are refused here; it refuses every other character outside the alphabet itself.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  if (isSpace(text.front()) || isSpace(text.back())) throw ContentError("Invalid Base64 text: white space");
  const qsizetype padding = text.endsWith("==") ? 2 : text.endsWith('=') ? 1 : 0;
  if (QByteArrayView(text.data(), n - padding).contains('='))
    throw ContentError("Invalid Base64 text: \"=\" before the end");
  QByteArray out(n / 4 * 3, Qt::Uninitialized);
  // EVP takes int lengths; decode in whole quads of at most 1 GB.
  qsizetype written = 0;
  for (qsizetype offset = 0; offset < n;) {
    const int chunk = int(std::min<qsizetype>(n - offset, qsizetype(1) << 30));
    const int got = evp().decodeBlock(reinterpret_cast<unsigned char*>(out.data()) + written,
                                      reinterpret_cast<const unsigned char*>(text.data()) + offset, chunk);
    if (got < 0) throw ContentError("Invalid Base64 text");
    written += got;
    offset += chunk;
  }
  out.resize(written - padding);
  return out;
}

QByteArray MCrypt::decryptCipher(QByteArrayView ciphertext) const {
  if (ciphertext.isEmpty() || ciphertext.size() % kBlock != 0)
    throw ContentError("Invalid ciphertext: length is not a positive multiple of 16");
  const Evp& f = evp();
  const ThreadStateRelease release{f};
  std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(f.ctxNew());
  if (!ctx) throw ContentError("Cannot create a cipher context");
  if (f.decryptInit(ctx.get(), f.aes128Cbc(), nullptr, reinterpret_cast<const unsigned char*>(key_.constData()),
                    reinterpret_cast<const unsigned char*>(iv_.constData())) != 1)
    throw ContentError("Cannot initialise the cipher");

  // EVP asks for one spare block of room per update.
  QByteArray plain(ciphertext.size() + kBlock, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  qsizetype written = 0;
  // EVP takes int lengths; content files are far below 2 GB, but stay correct above it.
  qsizetype offset = 0;
  while (offset < ciphertext.size()) {
    const int chunk = int(std::min<qsizetype>(ciphertext.size() - offset, 1 << 30));
    int n = 0;
    if (f.decryptUpdate(ctx.get(), out + written, &n,
                        reinterpret_cast<const unsigned char*>(ciphertext.data() + offset), chunk) != 1)
      throw ContentError("Decryption failed");
    written += n;
    offset += chunk;
  }
  int tail = 0;
  if (f.decryptFinal(ctx.get(), out + written, &tail) != 1)
    throw ContentError("Invalid PKCS7 padding (wrong key or damaged file)");
  plain.resize(written + tail);
  return plain;
}

QByteArray MCrypt::decryptFileBytes(QByteArrayView base64) const { return decryptCipher(decodeStrictBase64(base64)); }

QString MCrypt::decryptData(const QString& text) const { return QString::fromUtf8(decryptFileBytes(text.toLatin1())); }

}  // namespace wf
