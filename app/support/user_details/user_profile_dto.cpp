/*
 * Turns a user record into the ordered icon and text rows of the profile, seven without a subjects
 * map and eight with one.
 */
#include "support/user_details/user_profile_dto.h"

#include "util/helpers/helpers.h"

namespace wf {

std::vector<UserProfileDto> userProfileRows(const User& user) {
  // A missing e-mail still gets its row, with an empty text. The icon is no key: username and
  // gender share "account_circle".
  std::vector<UserProfileDto> rows = {
      {"person_outline", user.name},
      {"account_circle", user.username},
      {"phone_android", user.phone},
      {"mail_outline", user.email.value_or(QString())},
      {"accessibility", Helpers::ucfirst(user.type)},
      {"account_circle", Helpers::ucfirst(user.gender)},
  };
  // Added here so that the subjects stand between gender and country; an empty map gives a row
  // with empty text.
  if (user.subjects) rows.push_back({"book", user.subjectList().join(", ")});
  rows.push_back({"outlined_flag", user.country});
  return rows;
}

}  // namespace wf
