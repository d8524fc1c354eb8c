// The preference store reading its file, and every stored value through its reader.
#include "fuzz_support.h"
#include "settle.h"

#include "models/exam/exam.h"
#include "support/prefs/preference_file.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Writes the input as the preference file in a temporary folder, then reads it twice: key by key
// through PreferenceFile, and through the typed getters of PrefsHandler after a new init. The
// handler is closed before that init, so it does not carry on with a store already open.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  static bool once = [] {
    qputenv("WF_APP_SUPPORT_DIR", dir.path().toUtf8());
    return true;
  }();
  (void)once;
  const QString path = wf::AppPaths::appSupportFile(wf::PrefsHandler::kFileName);
  {
    // The block ends the file's life, which flushes and closes it before anything reads it back.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  // A throw skips the readers that are left, but the closing and removal below stand outside the
  // try and still run.
  try {
    wf::PreferenceFile file(path);
    for (const auto& key : {wf::PrefsHandler::kUser, wf::PrefsHandler::kActiveExam, wf::PrefsHandler::kSettings,
                            wf::PrefsHandler::kReminders, wf::PrefsHandler::kAppState})
      (void)file.get(key);
    wf::PrefsHandler::closeForTests();
    WF_FINISH(wf::PrefsHandler::init());
    (void)wf::PrefsHandler::getUser();
    (void)wf::PrefsHandler::getExam<wf::Exam>();
    (void)wf::PrefsHandler::getSettings();
    (void)wf::PrefsHandler::getReminders();
    (void)wf::PrefsHandler::getAppState();
    (void)wf::PrefsHandler::hasPendingExam();
  } catch (const std::exception&) {
  }
  // Each input is a first start: the store and what it set aside go with the last one.
  wf::PrefsHandler::closeForTests();
  for (const QString& name :
       QDir(dir.path()).entryList({wf::PrefsHandler::kFileName + ".damaged*"}, QDir::Files | QDir::System))
    QFile::remove(dir.filePath(name));
  return 0;
}
