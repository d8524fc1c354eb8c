// A stand-in for the platform's background-work service: it records the task handler it is
// handed and the tasks scheduled, and runs nothing.
#pragma once

#include "support/notifications/reminders/work_manager_handler.h"

#include <QStringList>

namespace wf::test {

struct RecordingWork : WorkService {
  TaskHandler handler;
  QStringList scheduled;
  void setTaskHandler(TaskHandler h) override { handler = std::move(h); }
  void schedulePeriodic(const QString& task) override { scheduled << task; }
};

}  // namespace wf::test
