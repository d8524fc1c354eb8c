/*
 * Holds the fixed answer lists of the user details form as constant string lists. Each list is a
 * function-local static: it is built at the first call, once even when threads race, and later
 * calls return the same object. Callers get a reference that stays valid while the program runs
 * normally, so they need no copy. The texts are data as well as labels, so a changed spelling no
 * longer equals the value in records stored earlier.
 */
#include "support/user_details/user_choices.h"

namespace wf {

// Nigeria stands at index 0 ahead of the roughly alphabetical rest, so Afghanistan is at index 1.
// The order is not a strict sort: "The Bahamas" and "The Gambia" stand under T, and "Virgin
// Islands" comes before "Uganda". Search it from end to end, not by halving, and compare the whole
// text with its case. An inserted entry shifts the index of those after it, so an index is no
// lasting key.
const QStringList& UserChoices::countries() {
  // Built on first use; every entry is stored in the user record as written here.
  static const QStringList list = {
      "Nigeria", "Afghanistan", "Albania", "Algeria", "American Samoa", "Andorra", "Angola", "Anguilla",
      "Antarctica", "Antigua and Barbuda", "Argentina", "Armenia", "Aruba", "Australia", "Austria",
      "Azerbaijan", "Bahrain", "Bangladesh", "Barbados", "Belarus", "Belgium", "Belize", "Benin", "Bermuda",
      "Bhutan", "Bolivia", "Bosnia and Herzegovina", "Botswana", "Bouvet Island", "Brazil",
      "British Indian Ocean Territory", "British Virgin Islands", "Brunei", "Bulgaria", "Burkina Faso",
      "Burundi", "Cambodia", "Cameroon", "Canada", "Cape Verde", "Cayman Islands", "Central African Republic",
      "Chad", "Chile", "China", "Christmas Island", "Cocos (Keeling) Islands", "Colombia", "Comoros", "Congo",
      "Cook Islands", "Costa Rica", "Cote d'Ivoire", "Croatia", "Cuba", "Cyprus", "Czech Republic",
      "Democratic Republic of the Congo", "Denmark", "Djibouti", "Dominica", "Dominican Republic", "East Timor",
      "Ecuador", "Egypt", "El Salvador", "Equatorial Guinea", "Eritrea", "Estonia", "Ethiopia",
      "Faeroe Islands", "Falkland Islands", "Fiji", "Finland", "Former Yugoslav Republic of Macedonia",
      "France", "French Guiana", "French Polynesia", "French Southern Territories", "Gabon", "Georgia",
      "Germany", "Ghana", "Gibraltar", "Greece", "Greenland", "Grenada", "Guadeloupe", "Guam", "Guatemala",
      "Guinea", "Guinea-Bissau", "Guyana", "Haiti", "Heard Island and McDonald Islands", "Honduras",
      "Hong Kong", "Hungary", "Iceland", "India", "Indonesia", "Iran", "Iraq", "Ireland", "Israel", "Italy",
      "Jamaica", "Japan", "Jordan", "Kazakhstan", "Kenya", "Kiribati", "Kuwait", "Kyrgyzstan", "Laos", "Latvia",
      "Lebanon", "Lesotho", "Liberia", "Libya", "Liechtenstein", "Lithuania", "Luxembourg", "Macau",
      "Madagascar", "Malawi", "Malaysia", "Maldives", "Mali", "Malta", "Marshall Islands", "Martinique",
      "Mauritania", "Mauritius", "Mayotte", "Mexico", "Micronesia", "Moldova", "Monaco", "Mongolia",
      "Montenegro", "Montserrat", "Morocco", "Mozambique", "Myanmar", "Namibia", "Nauru", "Nepal",
      "Netherlands", "Netherlands Antilles", "New Caledonia", "New Zealand", "Nicaragua", "Niger", "Niue",
      "Norfolk Island", "North Korea", "Northern Marianas", "Norway", "Oman", "Pakistan", "Palau", "Panama",
      "Papua New Guinea", "Paraguay", "Peru", "Philippines", "Pitcairn Islands", "Poland", "Portugal",
      "Puerto Rico", "Qatar", "Reunion", "Romania", "Russia", "Rwanda", "Sqo Tome and Principe", "Saint Helena",
      "Saint Kitts and Nevis", "Saint Lucia", "Saint Pierre and Miquelon", "Saint Vincent and the Grenadines",
      "Samoa", "San Marino", "Saudi Arabia", "Senegal", "Serbia", "Seychelles", "Sierra Leone", "Singapore",
      "Slovakia", "Slovenia", "Solomon Islands", "Somalia", "South Africa",
      "South Georgia and the South Sandwich Islands", "South Korea", "South Sudan", "Spain", "Sri Lanka",
      "Sudan", "Suriname", "Svalbard and Jan Mayen", "Swaziland", "Sweden", "Switzerland", "Syria", "Taiwan",
      "Tajikistan", "Tanzania", "Thailand", "The Bahamas", "The Gambia", "Togo", "Tokelau", "Tonga",
      "Trinidad and Tobago", "Tunisia", "Turkey", "Turkmenistan", "Turks and Caicos Islands", "Tuvalu",
      "Virgin Islands", "Uganda", "Ukraine", "United Arab Emirates", "United Kingdom", "United States",
      "United States Minor Outlying Islands", "Uruguay", "Uzbekistan", "Vanuatu", "Vatican City", "Venezuela",
      "Vietnam", "Wallis and Futuna", "Western Sahara", "Yemen", "Yugoslavia", "Zambia", "Zimbabwe",
  };
  return list;
}

// Lower case is the stored form; userProfileRows passes the value through Helpers::ucfirst for
// display. A record may also hold a gender outside this list: UserDrafts::anonymous sets a null
// string, so a lookup here can find nothing.
const QStringList& UserChoices::genders() {
  static const QStringList list = {"male", "female"};
  return list;
}

// The two-word types are written with a hyphen, "cybercafe-owner" and "tutorial-center", and that
// exact text is the value to compare with. As with the genders, the profile changes the text for
// display only.
const QStringList& UserChoices::types() {
  static const QStringList list = {"student", "school",  "cybercafe-owner", "parent", "tutorial-center",
                                   "reseller", "agent", "partner",         "others"};
  return list;
}

}  // namespace wf
