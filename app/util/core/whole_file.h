// Reads one of the program's own files whole. Only a regular file is read: a named pipe, a
// device or a folder standing in its place would block the open or the read, or never end it.
// The open does not wait, and no more than a cap is read, so a file that grew without bound
// cannot exhaust the memory. What is not read comes with its reason in plain words.
#pragma once

#include <QByteArray>
#include <QString>

namespace wf {

struct WholeFile {
  enum class Outcome {
    Read,     // bytes holds the file
    Missing,  // nothing of that name
    Refused,  // not a regular file, or larger than the cap
    Failed,   // the system would not open or read it
  };
  Outcome outcome = Outcome::Missing;
  QByteArray bytes;
  // Why it was not read, to follow the file's name: "is a named pipe, not a file",
  // "is larger than 1 MB", "could not be read (Permission denied)".
  QString reason;

  bool read() const { return outcome == Outcome::Read; }
};

WholeFile readWholeFile(const QString& path, qint64 cap);

// "1 MB", "512 KB": a cap as the candidate reads it.
QString byteSizeText(qint64 bytes);

}  // namespace wf
