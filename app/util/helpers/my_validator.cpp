/*
 * Records an error for a missing or empty value; blanks alone pass.
 */
#include "util/helpers/my_validator.h"

namespace wf {

MyValidator& MyValidator::required() {
  if (!value_ || value_->isEmpty()) {
    isValid_ = false;
    errors_.append("Please enter a comment");
  }
  return *this;
}

}  // namespace wf
