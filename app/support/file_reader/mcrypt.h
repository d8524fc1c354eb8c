// Decryptor of the content library: each encrypted file is one Base64 text (no white space) of
// AES-128-CBC ciphertext with PKCS7 padding over UTF-8 text. One shared instance holds the
// build's key and IV; every call uses its own cipher context, so calls may run on any thread
// at the same time.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace wf {

class MCrypt {
 public:
  // The instance with the build's content key and IV, made on first use.
  static const MCrypt& instance();

  // key and iv must be 16 bytes each (throws ContentError otherwise).
  MCrypt(QByteArray key, QByteArray iv);

  // The plaintext of one encrypted file's text; malformed UTF-8 becomes U+FFFD.
  // Throws ContentError on bad Base64 or bad padding.
  QString decryptData(const QString& text) const;
  // The same from the file's raw bytes, giving the plaintext bytes (no text conversion).
  QByteArray decryptFileBytes(QByteArrayView base64) const;
  // AES-128-CBC/PKCS7 over raw ciphertext.
  QByteArray decryptCipher(QByteArrayView ciphertext) const;

 private:
  QByteArray key_;
  QByteArray iv_;
};

// Strict Base64: the alphabet A-Z a-z 0-9 + /, padded to a multiple of four, nothing else.
// Throws ContentError for anything else.
QByteArray decodeStrictBase64(QByteArrayView text);

}  // namespace wf
