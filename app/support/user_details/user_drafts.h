// The users the details page starts from or builds without the form.
#pragma once

#include "models/user.h"

namespace wf {

class UserDrafts {
 public:
  // A placeholder number in local form that is no subscriber's line.
  static inline const QString kAnonymousPhone = QStringLiteral("08000000000");

  // Name, phone and username "", the record's defaults for the rest.
  static User blank() { return User(QString(), QString(), QString()); }
  // "Skip": "Annonymous User" (as stored files have it), username "user", the placeholder
  // phone, a generated e-mail address and no gender.
  static User anonymous(const QString& generatedEmail) {
    User user(QStringLiteral("Annonymous User"), kAnonymousPhone, QStringLiteral("user"));
    user.email = generatedEmail;
    user.gender = QString();
    return user;
  }
};

}  // namespace wf
