// One row of the profile tab: a Material glyph and the value shown beside it.
#pragma once

#include "models/user.h"

#include <QString>

#include <vector>

namespace wf {

struct UserProfileDto {
  QString icon;  // a Material glyph name
  QString text;

  bool operator==(const UserProfileDto&) const = default;
};

// The rows of the profile for a user: name, username, phone, e-mail, type, gender, the subjects
// (only when the user has a subjects map, even an empty one) and the country.
std::vector<UserProfileDto> userProfileRows(const User& user);

}  // namespace wf
