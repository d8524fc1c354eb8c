/*
 * Works out the app's folders from an environment variable first and the platform's standard
 * locations second, and creates the folder before returning its path. The organisation and
 * application names are process-wide and unlocked, so setNames belongs at start, before a folder
 * is asked for: an earlier call gets the default names.
 */
#include "util/core/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace wf {
namespace {
QString& org() {
  static QString s = "com.wrenfield";
  return s;
}
QString& app() {
  static QString s = "wrenfield_utme";
  return s;
}
QString fromEnv(const char* name) { return qEnvironmentVariable(name); }
}  // namespace

// An empty argument keeps the name already set, so one name can be changed alone.
void AppPaths::setNames(const QString& organisation, const QString& application) {
  if (!organisation.isEmpty()) org() = organisation;
  if (!application.isEmpty()) app() = application;
}
QString AppPaths::organisation() { return org(); }
QString AppPaths::application() { return app(); }

QString AppPaths::appSupportDir() {
  // Read again at each call, so a test can move the folder while the program runs. The value is
  // the whole path; the two names are not appended to it.
  QString dir = fromEnv("WF_APP_SUPPORT_DIR");
  if (dir.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    dir = base + "/" + org() + "/" + app();
  }
  // mkpath also succeeds when the folder exists, so repeating it at each call does no harm.
  QDir().mkpath(dir);
  return dir;
}

QString AppPaths::documentsDir() {
  QString dir = fromEnv("WF_DOCUMENTS_DIR");
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The home folder is the last resort, when the platform names no documents folder.
  if (dir.isEmpty()) dir = QDir::homePath();
  QDir().mkpath(dir);
  return dir;
}

// Creates the folder as a side effect, but not the file.
QString AppPaths::appSupportFile(const QString& name) { return appSupportDir() + "/" + name; }

}  // namespace wf
