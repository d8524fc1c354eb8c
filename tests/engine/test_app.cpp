// A stand-in app library for the host and engine tests. Driven by environment variables:
//   WF_TEST_ARGS_FILE       write the entry-point arguments there, one per line
//   WF_TEST_MOUNT_DELAY_MS  mount the root after this delay (default 0; -1 never)
//   WF_TEST_CLOSE_AFTER_MS  close the top-level window this long after mounting
//   WF_TEST_CALL            "channel method json": call a platform channel after mounting
#include "app_host.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <string>

namespace {
std::string g_lastReply;
int g_replies = 0;

void onReply(void*, int ok, const char* result) {
  g_lastReply = std::string(ok ? "ok:" : "error:") + (result ? result : "");
  ++g_replies;
}

int envInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) const char* test_app_last_reply() { return g_lastReply.c_str(); }
extern "C" __attribute__((visibility("default"))) int test_app_reply_count() { return g_replies; }

extern "C" __attribute__((visibility("default"))) int engine_app_main(const EngineAppHost* host) {
  const QString argsFile = qEnvironmentVariable("WF_TEST_ARGS_FILE");
  if (!argsFile.isEmpty()) {
    QFile f(argsFile);
    if (f.open(QIODevice::WriteOnly)) {
      for (int i = 0; i < host->argument_count; ++i) {
        f.write(host->arguments[i]);
        f.write("\n");
      }
    }
  }
  const int delay = envInt("WF_TEST_MOUNT_DELAY_MS", 0);
  const int closeAfter = envInt("WF_TEST_CLOSE_AFTER_MS", -1);
  const QByteArray call = qgetenv("WF_TEST_CALL");
  const EngineAppHost copy = *host;
  auto mount = [copy, closeAfter, call] {
    auto* root = new QLabel("test app");
    copy.mount_root(copy.context, root);
    if (!call.isEmpty()) {
      const QList<QByteArray> parts = call.split(' ');
      if (parts.size() >= 3)
        copy.invoke(copy.context, parts[0].constData(), parts[1].constData(), parts.mid(2).join(' ').constData(),
                    onReply, nullptr);
    }
    if (closeAfter >= 0) {
      QPointer<QLabel> guard(root);
      QTimer::singleShot(closeAfter, [guard] {
        if (guard) guard->window()->close();
      });
    }
  };
  if (delay == 0) mount();
  else if (delay > 0) QTimer::singleShot(delay, mount);
  return 0;
}
