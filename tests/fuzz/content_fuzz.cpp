// The content decryptor and reader: Base64, AES-CBC with padding, then the JSON of a question file.
#include "fuzz_support.h"

#include "models/question.h"
#include "support/file_reader/mcrypt.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray input = wf::fuzz::bytes(data, size);
  try {
    const QString plain = wf::MCrypt::instance().decryptData(QString::fromLatin1(input));
    const wf::Json json = wf::parseJson(plain.toStdString());
    if (json.is_array())
      for (const auto& item : json) (void)wf::Question::fromJson(item);
  } catch (const std::exception&) {
  }
  // The raw cipher and Base64 paths on their own.
  try {
    (void)wf::decodeStrictBase64(input);
  } catch (const std::exception&) {
  }
  try {
    (void)wf::MCrypt::instance().decryptCipher(input);
  } catch (const std::exception&) {
  }
  return 0;
}
