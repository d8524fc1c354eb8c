// One running copy per application-support folder. Two copies on one folder would write the
// same preference file and database under each other, so a second start asks the running copy
// to bring its window forward and ends.
//
// The first copy holds a lock on a file in the folder (the system's lock, gone with its
// process, so a copy killed outright leaves none behind) and, from a second after its start,
// listens on a local socket named after the folder.
#pragma once

#include <QString>

#include <functional>

namespace wf {

class SingleInstance {
 public:
  // True when this process now holds the folder (or already held it). False when another
  // running copy holds it; that copy was asked to come forward. `raise` runs on the UI thread
  // each time a later start asks for this copy.
  static bool claim(const QString& folder, std::function<void()> raise);

  static QString lockFilePath(const QString& folder);
  static QString serverName(const QString& folder);

  static inline const QString kRaiseLog = QStringLiteral("Another start of the program brought this window forward");
  static inline const QString kSecondLog =
      QStringLiteral("The program is already running; its window was brought forward");
};

}  // namespace wf
