/*
 * Builds the comment column of a thread and sends likes and dislikes for single posts. Posts wait
 * in a queue, and a sliced build calls buildNext to turn them into blocks one at a time, so the
 * column can hold fewer blocks than the page has posts. Both buttons of a block hold their own
 * copy of the post. A tap sends a request, and the post in the reply replaces that copy and sets
 * the number shown.
 */
#include "fragments/forum/thread_comment_fragment.h"

#include "components/fixed_colours.h"
#include "components/k.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/forum/forum_controls.h"
#include "support/responsive/sliced_build.h"
#include "util/helpers/helpers.h"
#include "util/helpers/url.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

LikeButton::LikeButton(const Post& post, bool isLike, QWidget* parent) : QWidget(parent), post_(post), isLike_(isLike) {
  setObjectName(isLike ? QStringLiteral("LikeButton") : QStringLiteral("DislikeButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new ForumIconButton(isLike ? QStringLiteral("thumb_up_off_alt") : QStringLiteral("thumb_down_off_alt"), 14,
                                pairs::kPrimaryIconOnWhite.textColour(), this);
  row->addWidget(button_);
  connect(button_, &QAbstractButton::clicked, this, &LikeButton::likeThePost);
  refresh();
}

int LikeButton::shownCount() const { return button_->count(); }

void LikeButton::refresh() { button_->setCount(isLike_ ? post_.likes_count : post_.dislikes_count); }

// The request reports its loading state here, and likeThePost checks the flag, so the button takes
// taps again only after a call with false.
void LikeButton::setRunning(bool running) {
  running_ = running;
  button_->setBusy(running);
}

void LikeButton::likeThePost() {
  // One request per button at a time; the count then comes from the reply.
  if (running_) return;
  PostOptions<Post> options;
  options.callback = [this](const BaseResponse<Post>& response) {
    // Without this check the missing post would be dereferenced below; throwing first leaves the
    // old copy and its number as they were.
    if (!response.data) throw std::runtime_error("the reply holds no post");
    post_ = *response.data;
    refresh();
  };
  const QString& path = isLike_ ? WebService::kLikePost : WebService::kDislikePost;
  NetworkRequest::post<Post>(
      this, WebService::url(Url::url(path, {{QStringLiteral("post"), post_.id}})),
      [this](bool loading) { setRunning(loading); }, [this](const QString& text) { Helpers::showMessage(this, text); },
      std::move(options));
}

CommentDisplay::CommentDisplay(const Post& post, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CommentDisplay"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 0, 8, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  author_ = textLabel(
      post.userable ? post.userable->username : QStringLiteral("Annonymous"),
      {.weight = QFont::Bold, .colour = fixed::ink(), .plain = true, .name = QStringLiteral("CommentAuthor")}, this);
  auto* time =
      textLabel(post.created_at,
                {.px = 11, .colour = K::textColour(), .plain = true, .name = QStringLiteral("CommentTime")}, this);
  top->addWidget(author_);
  top->addStretch(1);
  top->addWidget(time);
  column->addLayout(top);
  column->addSpacing(5);
  content_ = textLabel(
      post.content,
      {.colour = K::forumTextColour(), .wrap = true, .plain = true, .name = QStringLiteral("CommentContent")}, this);
  content_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(content_);
  auto* buttons = new QHBoxLayout;
  like_ = new LikeButton(post, true, this);
  dislike_ = new LikeButton(post, false, this);
  buttons->addWidget(like_);
  buttons->addSpacing(10);
  buttons->addWidget(dislike_);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addSpacing(20);
}

QString CommentDisplay::authorText() const { return author_->text(); }

QString CommentDisplay::contentText() const { return content_->text(); }

ThreadCommentFragment::ThreadCommentFragment(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ThreadCommentFragment"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  build_ = new SlicedBuild([this] { return buildNext(); }, this);
}

void ThreadCommentFragment::setPosts(const std::optional<PaginatedData<Post>>& page) {
  // takeAt hands over the layout item, so it is deleted here, but the widget is still a child of
  // this fragment. deleteLater waits for the event loop, so hide() takes the old block off the
  // screen at once.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  // The old build and its queue go before the new posts come in; otherwise leftovers of the last
  // page would still be laid out.
  build_->stop();
  waiting_.clear();
  next_ = 0;
  if (!page || page->data.empty()) return;
  // A long thread is laid out a slice at a time, so the page keeps answering meanwhile.
  waiting_ = page->data;
  build_->start();
}

// A block waits its turn behind the posts still being laid out, so the order stays the page's.
void ThreadCommentFragment::appendPost(const Post& post) {
  waiting_.push_back(post);
  // A finished build leaves the queue empty and next_ at 0, so the post becomes index 0 and needs
  // a new start. With 3 posts queued and next_ at 2 it becomes index 3, and the running build
  // reaches it.
  if (!build_->isRunning()) build_->start();
}

// Lays out at most one post and returns whether more are left. With two posts, the first call adds
// index 0 and returns true; the second adds index 1, empties the queue and returns false. The
// blocks hold copies, so emptying the queue does not affect them.
bool ThreadCommentFragment::buildNext() {
  if (next_ < waiting_.size()) column_->addWidget(new CommentDisplay(waiting_[next_++], this));
  if (next_ < waiting_.size()) return true;
  waiting_.clear();
  next_ = 0;
  return false;
}

QList<CommentDisplay*> ThreadCommentFragment::comments() const {
  QList<CommentDisplay*> out;
  for (int i = 0; i < column_->count(); ++i)
    if (auto* c = qobject_cast<CommentDisplay*>(column_->itemAt(i)->widget())) out << c;
  return out;
}

}  // namespace wf
