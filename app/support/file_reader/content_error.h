// The one failure of the content readers. It is a QException so that it crosses from the
// thread pool into the QFuture the caller holds, message intact.
#pragma once

#include <QException>
#include <QString>

#include <string>

namespace wf {

class ContentError : public QException {
 public:
  explicit ContentError(const QString& message) : message_(message.toStdString()) {}
  const char* what() const noexcept override { return message_.c_str(); }
  QString message() const { return QString::fromStdString(message_); }

  void raise() const override { throw *this; }
  ContentError* clone() const override { return new ContentError(*this); }

 private:
  std::string message_;
};

}  // namespace wf
