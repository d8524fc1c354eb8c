// The forum list: the home page's Forum tab and the body of "/forum-list-threads". It shows the
// app-wide forum controller's page of threads, one card each, and loads it again each time a
// view is first shown.
#pragma once

#include "models/thread.h"

#include <QFrame>
#include <QWidget>

#include <memory>

class QLabel;

namespace wf {

class BrandElevatedButton;
class ClampedText;
class ForumIconButton;
class ForumStateManager;
class ForumTextButton;
class PlatformList;
class StatusSwitch;

// The card of one thread: its heading band, two lines of content and "Read more >>".
class ThreadItem : public QFrame {
  Q_OBJECT
 public:
  explicit ThreadItem(std::shared_ptr<Thread> thread, QWidget* parent = nullptr);
  const std::shared_ptr<Thread>& thread() const { return thread_; }
  QString headingHtml() const;
  ClampedText* contentText() const { return content_; }
  ForumTextButton* readMoreButton() const { return readMore_; }
  // The room around the box for its shadow.
  static constexpr int kShadow = 3;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<Thread> thread_;
  QLabel* heading_;
  ClampedText* content_;
  ForumTextButton* readMore_;
  QColor border_;
};

class ForumPageFragment : public QWidget {
  Q_OBJECT
 public:
  explicit ForumPageFragment(QWidget* parent = nullptr);

  bool isShowingLoading() const;
  bool isShowingEmpty() const;
  bool isShowingFailure() const;
  // The list's place under the header: empty notice, failed read or the list.
  StatusSwitch* listStatus() const { return listStatus_; }
  // The cards built so far (they are built as they come into view).
  QList<ThreadItem*> threadItems() const;
  // The list of the page shown; null when none.
  PlatformList* threadList() const;
  ForumIconButton* refreshButton() const { return refresh_; }
  BrandElevatedButton* createPostButton() const { return createPost_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refreshView();
  void rebuildList();
  void openCreateThread();

  ForumStateManager& manager_;
  bool loadStarted_ = false;
  const void* shownPage_ = nullptr;
  bool listBuilt_ = false;
  StatusSwitch* status_;
  QWidget* contentView_;
  ForumIconButton* refresh_;
  BrandElevatedButton* createPost_;
  StatusSwitch* listStatus_;
};

}  // namespace wf
