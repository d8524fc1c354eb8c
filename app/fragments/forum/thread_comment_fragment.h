// The comments of the thread page: one block per post with its author, time, content and a
// like and a dislike button.
#pragma once

#include "models/post.h"
#include "util/network/paginated_data.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace wf {

class ForumIconButton;
class SlicedBuild;

// Likes (or dislikes) one post. It keeps the post that its last reply returned, so its count
// is the service's; the other button of the same comment keeps its own.
class LikeButton : public QWidget {
  Q_OBJECT
 public:
  LikeButton(const Post& post, bool isLike, QWidget* parent = nullptr);

  void likeThePost();
  const Post& post() const { return post_; }
  bool isLike() const { return isLike_; }
  bool isRunning() const { return running_; }
  int shownCount() const;
  ForumIconButton* button() const { return button_; }

 private:
  void setRunning(bool running);
  void refresh();

  Post post_;
  bool isLike_;
  bool running_ = false;
  ForumIconButton* button_;
};

class CommentDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit CommentDisplay(const Post& post, QWidget* parent = nullptr);
  QString authorText() const;
  QString contentText() const;
  LikeButton* likeButton() const { return like_; }
  LikeButton* dislikeButton() const { return dislike_; }

 private:
  QLabel* author_;
  QLabel* content_;
  LikeButton* like_;
  LikeButton* dislike_;
};

class ThreadCommentFragment : public QWidget {
  Q_OBJECT
 public:
  explicit ThreadCommentFragment(QWidget* parent = nullptr);
  // Shows the posts of the page; nothing when there is none.
  void setPosts(const std::optional<PaginatedData<Post>>& page);
  // Adds one block after the others.
  void appendPost(const Post& post);
  // The blocks laid out so far (a long thread is laid out a slice at a time).
  QList<CommentDisplay*> comments() const;

 private:
  bool buildNext();
  QVBoxLayout* column_;
  std::vector<Post> waiting_;
  std::size_t next_ = 0;
  SlicedBuild* build_;
};

}  // namespace wf
