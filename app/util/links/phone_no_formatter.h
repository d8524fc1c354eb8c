// A Nigerian phone number in its international form.
#pragma once

#include <QString>

namespace wf {

class PhoneNoFormatter {
 public:
  // Keeps the number with every "-" and blank removed (nothing else).
  explicit PhoneNoFormatter(const QString& phone);
  // "234..." gets a "+"; a leading "0" becomes "+234"; anything else stays.
  PhoneNoFormatter& internationalize();
  QString phone() const { return phone_; }

 private:
  QString phone_;
};

}  // namespace wf
