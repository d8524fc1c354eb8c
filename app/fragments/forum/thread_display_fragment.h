// The thread at the top of the thread page: heading, content, its comment count and the
// favourite button. After a favourite it shows the thread that the service returned.
#pragma once

#include "models/thread.h"

#include <QWidget>

#include <memory>

class QLabel;

namespace wf {

class ClampedText;
class ForumIconButton;

class ThreadDisplayFragment : public QWidget {
  Q_OBJECT
 public:
  explicit ThreadDisplayFragment(std::shared_ptr<Thread> thread, QWidget* parent = nullptr);

  // Shows the thread's current title, content and counts again.
  void refresh();
  void markAsFavourite();

  const std::shared_ptr<Thread>& thread() const { return thread_; }
  bool isFavouriteRunning() const { return favouriteRunning_; }
  ForumIconButton* commentsButton() const { return comments_; }
  ForumIconButton* favouriteButton() const { return favourite_; }
  QString headingHtml() const;
  QString contentText() const;

 private:
  void setFavouriteRunning(bool running);

  std::shared_ptr<Thread> thread_;
  bool favouriteRunning_ = false;
  QLabel* heading_;
  QLabel* content_;
  ForumIconButton* comments_;
  ForumIconButton* favourite_;
};

}  // namespace wf
