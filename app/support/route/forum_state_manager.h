// The forum list's app-wide controller, registered at start-up. It holds the loading flag here;
// the forum area adds the list of threads and its loading.
#pragma once

#include <QObject>

namespace wf {

class ForumStateManager : public QObject {
  Q_OBJECT
 public:
  ForumStateManager() = default;
  static ForumStateManager* instance();

  bool isLoading() const { return loading_; }
  void setLoading(bool loading);

 signals:
  void changed();

 private:
  bool loading_ = false;
};

}  // namespace wf
