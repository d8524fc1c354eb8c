// A one-rule validator for form fields: required text.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace wf {

struct MyValidatorResponse {
  bool isValid = true;
  QStringList errors;
  QString message() const { return errors.join(","); }
};

class MyValidator {
 public:
  explicit MyValidator(std::optional<QString> value) : value_(std::move(value)) {}
  // None or "" is not valid: "Please enter a comment".
  MyValidator& required();
  MyValidatorResponse getResponse() const { return {isValid_, errors_}; }
  bool isValid() const { return isValid_; }

 private:
  std::optional<QString> value_;
  QStringList errors_;
  bool isValid_ = true;
};

}  // namespace wf
