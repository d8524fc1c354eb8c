/*
 * Shows one thread with its comments and posts new ones. The page and its form share the same
 * Thread object, whose id fills the URL for both reading and posting. A successful post travels
 * from the form through the CommentAdded callback to the page, which updates the loaded list, the
 * comment widget and the thread's count without reading the comments again. posts_ stays empty
 * until a load succeeds, and both the error handling and onCommentAdded depend on that.
 */
#include "pages/forum/show_thread_page.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/outlined_text_field.h"
#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "dto/app_global_provider.h"
#include "fragments/forum/thread_comment_fragment.h"
#include "fragments/forum/thread_display_fragment.h"
#include "layout/platform_layout.h"
#include "util/helpers/helpers.h"
#include "util/helpers/url.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {

// Takes the user by value, so the form keeps the author it was built with even if the provider's
// user changes later.
ThreadCommentForm::ThreadCommentForm(std::shared_ptr<Thread> thread, std::optional<User> user,
                                     CommentAdded onCommentAdded, QWidget* parent)
    : QWidget(parent), thread_(std::move(thread)), user_(std::move(user)), onCommentAdded_(std::move(onCommentAdded)) {
  setObjectName(QStringLiteral("ThreadCommentForm"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 0, 8, 0);
  row->setSpacing(5);
  OutlinedTextField::Options options;
  options.label = QStringLiteral("Comment");
  options.keyboardType = OutlinedTextField::KeyboardType::Multiline;
  options.maxLines = 2;
  options.minLines = 2;
  field_ = new OutlinedTextField(options, this);
  field_->setObjectName(QStringLiteral("CommentField"));
  row->addWidget(field_, 1, Qt::AlignBottom);
  // The text is read from the field at the moment of the press; the form keeps no copy of its own.
  submit_ = BrandElevatedButton::accent(
      QStringLiteral("Submit"), [this] { _submitComment(field_->text()); }, false, std::nullopt, this);
  submit_->setObjectName(QStringLiteral("CommentSubmitButton"));
  row->addWidget(submit_, 0, Qt::AlignBottom);
}

// The id is null both without a user and for a user who has no id, so the key is in the body in
// either case.
Json ThreadCommentForm::commentBody(const QString& content, const std::optional<User>& user) {
  Json body = Json::object();
  body["content"] = content;
  body["userable_id"] = user && user->id ? Json(*user->id) : Json(nullptr);
  body["userable_type"] = "app-user";
  return body;
}

void ThreadCommentForm::setSending(bool sending) {
  sending_ = sending;
  submit_->setLoading(sending);
}

// Blank text is refused, but accepted text goes out untrimmed: " ok " keeps its blanks.
void ThreadCommentForm::_submitComment(const QString& text) {
  if (sending_) return;
  // A comment of blanks says nothing either.
  if (text.trimmed().isEmpty()) {
    Helpers::showMessage(this, kEmptyComment);
    return;
  }
  PostOptions<Post> options;
  options.params = commentBody(text, user_);
  options.callback = [this](const BaseResponse<Post>& response) {
    // Leaving here, before the field is cleared, keeps the typed comment in place when the reply
    // carries no post.
    if (!response.data) throw std::runtime_error("the reply holds no post");
    field_->setText(QString());
    // The callback may be empty, and calling an empty std::function would throw.
    if (onCommentAdded_) onCommentAdded_(*response.data);
    Helpers::showMessage(this, response.message);
  };
  NetworkRequest::post<Post>(
      this, WebService::url(Url::url(WebService::kThreadPosts, {{QStringLiteral("thread"), thread_->id}})),
      [this](bool loading) { setSending(loading); }, [this](const QString& t) { Helpers::showMessage(this, t); },
      std::move(options));
}

// Builds the column from top to bottom: thread, comment form, heading, comments. The widgets must
// all exist before the load starts, because its handlers use comments_ and commentsStatus_.
ShowThreadPage::ShowThreadPage(std::shared_ptr<Thread> thread, QWidget* parent)
    : QWidget(parent), thread_(std::move(thread)) {
  setObjectName(QStringLiteral("ShowThreadPage"));
  QScrollArea* scroll = scrollArea(nullptr);
  scroll->setObjectName(QStringLiteral("ThreadScroll"));
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("ThreadBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacing(10);
  display_ = new ThreadDisplayFragment(thread_, body);
  column->addWidget(display_);
  column->addSpacing(2);
  form_ = new ThreadCommentForm(
      thread_, AppGlobalProvider::instance().user(), [this](const Post& post) { onCommentAdded(post); }, body);
  column->addWidget(form_);
  QLabel* heading =
      textLabel(QStringLiteral("Comments"),
                {.weight = QFont::Bold, .colour = fixed::ink(), .name = QStringLiteral("CommentsHeading")}, body);
  heading->setContentsMargins(8, 8, 8, 8);
  column->addWidget(heading);
  // The comments show as they come, without a wait; a failed read shows why, with "Try again".
  commentsStatus_ = new StatusSwitch({.blockHeight = 200}, body);
  comments_ = new ThreadCommentFragment;
  // The comment widget goes in before there are any posts, so the first load shows no waiting
  // state; only a retry calls showLoading.
  commentsStatus_->showContent(comments_);
  column->addWidget(commentsStatus_);
  column->addStretch(1);
  setScrollContent(scroll, body);

  auto* frame =
      new PlatformLayout(PlatformLayout::Options{.body = scroll, .title = QStringLiteral("Discussion Forum")}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  loadPosts();
}

// Runs once from the constructor and again for each retry. A success replaces posts_ as a whole,
// fills the comment widget and brings it back in place of a failure or waiting view.
void ShowThreadPage::loadPosts() {
  NetworkRequest::get<PaginatedData<Post>>(
      this, WebService::url(Url::url(WebService::kThreadPosts, {{QStringLiteral("thread"), thread_->id}})),
      [this](const BaseResponse<PaginatedData<Post>>& response) {
        posts_ = response.data;
        comments_->setPosts(posts_);
        commentsStatus_->showContent(comments_);
      },
      [](bool) {},
      [this](const QString& text) {
        // The failure view takes the comments' place only while nothing has loaded; the message
        // below is shown in either case.
        if (!posts_)
          commentsStatus_->showFailed(text, [this] {
            // The wait shows until the reply, so the press is seen even when it fails again.
            commentsStatus_->showLoading();
            loadPosts();
          });
        Helpers::showMessage(this, text);
      });
}

// Called by the form after a successful post. With 3 comments loaded and a count of 3, the new
// post is added at the end of both the stored list and the widget, and the count becomes 4.
void ShowThreadPage::onCommentAdded(const Post& post) {
  // Before the posts have loaded there is no list to add to; the count still rises.
  if (posts_) {
    // posts_ and the widget are updated separately, so both calls are needed to keep posts() in
    // step with what is shown.
    posts_->data.push_back(post);
    comments_->appendPost(post);
  }
  // The Thread is shared, so other holders of the pointer see the new count too; the display needs
  // refresh() to show it.
  thread_->posts_count += 1;
  display_->refresh();
}

}  // namespace wf
