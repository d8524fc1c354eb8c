#include "util/core/clock.h"

namespace wf {
namespace {
std::function<QDateTime()>& source() {
  static std::function<QDateTime()> s;
  return s;
}
}  // namespace

QDateTime Clock::now() { return source() ? source()() : QDateTime::currentDateTime(); }
void Clock::setNowForTests(std::function<QDateTime()> s) { source() = std::move(s); }
void Clock::setFixedForTests(const QDateTime& at) {
  source() = [at] { return at; };
}
}  // namespace wf
