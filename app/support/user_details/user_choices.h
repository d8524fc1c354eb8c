// The fixed choices of the user details form: the countries, genders and user types, each
// stored in the user record as written in its list.
#pragma once

#include <QStringList>

namespace wf {

class UserChoices {
 public:
  static const QStringList& countries();  // 241 entries, Nigeria first
  static const QStringList& genders();
  static const QStringList& types();
};

}  // namespace wf
