// The page of "/forum-list-threads": the forum list in the page frame.
#pragma once

#include <QWidget>

namespace wf {

class ForumPageFragment;

class ListThreadsPage : public QWidget {
  Q_OBJECT
 public:
  explicit ListThreadsPage(QWidget* parent = nullptr);
  ForumPageFragment* fragment() const { return fragment_; }

 private:
  ForumPageFragment* fragment_;
};

}  // namespace wf
