// The forum list's app-wide controller, registered at start-up: the page of threads received
// last, the loading flag and why the last load failed. The forum area plugs in how the page is fetched (the shell does
// not reach the web service itself).
#pragma once

#include "models/thread.h"
#include "util/network/paginated_data.h"

#include <QObject>

#include <functional>
#include <memory>

namespace wf {

class ForumStateManager : public QObject {
  Q_OBJECT
 public:
  using Loader = std::function<void(ForumStateManager& manager)>;

  ForumStateManager() = default;
  static ForumStateManager* instance();
  static void setLoader(Loader loader);
  static bool hasLoader();

  // Starts loading the first page of threads and signals an update right away.
  void loadData();

  bool isLoading() const { return loading_; }
  void setLoading(bool loading);
  // The page received last; null until one arrives. Its threads are shared with the pages
  // that show them.
  const std::shared_ptr<PaginatedData<Thread>>& page() const { return page_; }
  // Replaces the page (none: no page).
  void setPage(std::optional<PaginatedData<Thread>> page);
  // The page's thread at index, sharing the page's record (null when out of range).
  std::shared_ptr<Thread> threadAt(int index) const;
  // Why the last load failed, in the words the user sees; none once a load starts or succeeds.
  const std::optional<QString>& failure() const { return failure_; }
  void setFailure(const QString& text);

 signals:
  void changed();

 private:
  bool loading_ = false;
  std::shared_ptr<PaginatedData<Thread>> page_;
  std::optional<QString> failure_;
};

}  // namespace wf
