// The real program started as a child process on a support folder of the test's own, nothing
// leaving the machine; what it prints is gathered as it comes.
#pragma once

#include "settle.h"

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace wf::test {

// A start of the real program may take this long when the machine is loaded.
constexpr int kStartMs = 60000;

struct HostProgram {
  QProcess process;
  QByteArray out;
  explicit HostProgram(const QString& supportDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("WF_APP_SUPPORT_DIR", supportDir);
    env.insert("WF_DOCUMENTS_DIR", supportDir + "/documents");
    env.insert("WF_API_BASE_URL", "http://127.0.0.1:9");  // nothing leaves the machine
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(qEnvironmentVariable("WF_TEST_BINARY_DIR"));  // holds data/app.so
    process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process, &QProcess::readyRead, [this] { out += process.readAll(); });
    process.start(HOST_PROGRAM, {});
  }
  ~HostProgram() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(kWaitMs);
    }
  }
  HostProgram(const HostProgram&) = delete;
  HostProgram& operator=(const HostProgram&) = delete;
  bool said(const QString& line) const { return QString::fromUtf8(out).contains(line); }
};

}  // namespace wf::test
