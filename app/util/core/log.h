// Plain log lines on standard output: no levels, no file. Never log a secret or personal data.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace wf {

void log(const QString& line);

// Collects the lines logged while it lives (tests read them); lines still go to stdout.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  QStringList lines() const;
  bool contains(const QString& fragment) const;
  void clear();

  struct State;

 private:
  State* state_;
};

}  // namespace wf
