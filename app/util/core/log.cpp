/*
 * Prints each line and copies it to every live capture. One mutex covers the output, the list of
 * captures and their lines, so lines from several threads stay whole and captures hold them in
 * printed order.
 */
#include "util/core/log.h"

#include <QMutex>
#include <cstdio>
#include <vector>

namespace wf {

struct LogCapture::State {
  QStringList lines;
};

namespace {
QMutex& mutex() {
  static QMutex m;
  return m;
}
std::vector<LogCapture::State*>& captures() {
  static std::vector<LogCapture::State*> c;
  return c;
}
}  // namespace

void log(const QString& line) {
  const QByteArray bytes = line.toUtf8();
  QMutexLocker lock(&mutex());
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  for (auto* c : captures()) c->lines << line;
}

LogCapture::LogCapture() : state_(new State) {
  QMutexLocker lock(&mutex());
  captures().push_back(state_);
}

LogCapture::~LogCapture() {
  {
    QMutexLocker lock(&mutex());
    // Leaves the list under the lock before the state is deleted, so log() cannot append to freed
    // memory.
    std::erase(captures(), state_);
  }
  delete state_;
}

QStringList LogCapture::lines() const {
  QMutexLocker lock(&mutex());
  return state_->lines;
}

bool LogCapture::contains(const QString& fragment) const {
  // Searches a copy, with the lock already released; taking the non-recursive mutex around lines()
  // would deadlock.
  for (const auto& l : lines())
    if (l.contains(fragment)) return true;
  return false;
}

void LogCapture::clear() {
  QMutexLocker lock(&mutex());
  state_->lines.clear();
}

}  // namespace wf
