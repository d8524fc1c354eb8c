/*
 * Strips dashes and blanks from a number, then rewrites its prefix on request.
 */
#include "util/links/phone_no_formatter.h"

namespace wf {

PhoneNoFormatter::PhoneNoFormatter(const QString& phone) : phone_(phone) {
  phone_.remove('-');
  phone_.remove(' ');
}

PhoneNoFormatter& PhoneNoFormatter::internationalize() {
  // "0801" becomes "+234801"; a number that already starts with "+" matches neither branch.
  if (phone_.startsWith("234")) phone_.prepend('+');
  else if (phone_.startsWith('0')) phone_ = "+234" + phone_.mid(1);
  return *this;
}

}  // namespace wf
