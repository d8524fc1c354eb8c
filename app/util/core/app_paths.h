// The user's folders. The application-support folder is named after the host program's
// company and product ("com.wrenfield", "wrenfield_utme"); tests point both folders elsewhere
// with WF_APP_SUPPORT_DIR and WF_DOCUMENTS_DIR.
#pragma once

#include <QString>

namespace wf {

class AppPaths {
 public:
  static void setNames(const QString& organisation, const QString& application);
  static QString organisation();
  static QString application();
  static QString appSupportDir();  // created when missing
  static QString documentsDir();
  static QString appSupportFile(const QString& name);
};

}  // namespace wf
