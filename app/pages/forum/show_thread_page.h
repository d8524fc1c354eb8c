// The thread page ("/forum-show-threads"): one thread, a form to comment on it, and its
// comments (the first page of the thread's posts).
#pragma once

#include "models/post.h"
#include "models/thread.h"
#include "models/user.h"
#include "util/network/paginated_data.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace wf {

class BrandElevatedButton;
class OutlinedTextField;
class StatusSwitch;
class ThreadCommentFragment;
class ThreadDisplayFragment;

class ThreadCommentForm : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kEmptyComment = QStringLiteral("Comment cannot be empty");
  using CommentAdded = std::function<void(const Post& post)>;

  ThreadCommentForm(std::shared_ptr<Thread> thread, std::optional<User> user, CommentAdded onCommentAdded,
                    QWidget* parent = nullptr);

  // The body of a comment: content, the author's server id (null without one) and kind.
  static Json commentBody(const QString& content, const std::optional<User>& user);
  void _submitComment(const QString& text);

  bool isSending() const { return sending_; }
  OutlinedTextField* field() const { return field_; }
  BrandElevatedButton* submitButton() const { return submit_; }

 private:
  void setSending(bool sending);

  std::shared_ptr<Thread> thread_;
  std::optional<User> user_;
  CommentAdded onCommentAdded_;
  bool sending_ = false;
  OutlinedTextField* field_;
  BrandElevatedButton* submit_;
};

class ShowThreadPage : public QWidget {
  Q_OBJECT
 public:
  explicit ShowThreadPage(std::shared_ptr<Thread> thread, QWidget* parent = nullptr);

  const std::shared_ptr<Thread>& thread() const { return thread_; }
  const std::optional<PaginatedData<Post>>& posts() const { return posts_; }
  ThreadDisplayFragment* display() const { return display_; }
  ThreadCommentForm* commentForm() const { return form_; }
  ThreadCommentFragment* comments() const { return comments_; }
  // The comments' place: the comments, or a failed read with "Try again".
  StatusSwitch* commentsStatus() const { return commentsStatus_; }

 private:
  void loadPosts();
  void onCommentAdded(const Post& post);

  std::shared_ptr<Thread> thread_;
  std::optional<PaginatedData<Post>> posts_;
  ThreadDisplayFragment* display_;
  ThreadCommentForm* form_;
  ThreadCommentFragment* comments_;
  StatusSwitch* commentsStatus_;
};

}  // namespace wf
