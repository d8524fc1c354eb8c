// Base of the content readers: which content type (folder under assets/content/) they read.
// The factories are the way to get a reader.
#pragma once

#include <QString>

#include <optional>

namespace wf {

class FileReaderJson;

class FileReader {
 public:
  static FileReaderJson forMain();
  static FileReaderJson forLiterature();
  // Used unchanged; the reads check it (see content_type_guard.h).
  static FileReaderJson contentType(const QString& type);
  // The literature folder for the product's literature content id, the main folder for any
  // other value or none.
  static FileReaderJson examContentId(std::optional<int> id);

  explicit FileReader(QString contentType) : contentType_(std::move(contentType)) {}
  virtual ~FileReader() = default;

  const QString& contentType() const { return contentType_; }

 private:
  QString contentType_;
};

}  // namespace wf
