/*
 * Shows one thread with its heading, content and counts, and sends the favourite request for it.
 * The constructor makes empty labels and buttons, and refresh() fills them from thread_. A tap on
 * the favourite button posts the thread's id; the thread in the reply then takes the place of
 * thread_ and refresh() runs again, so the new count comes from the reply and is not added up
 * here.
 */
#include "fragments/forum/thread_display_fragment.h"

#include "components/fixed_colours.h"
#include "components/k.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "fragments/forum/forum_controls.h"
#include "util/helpers/helpers.h"
#include "util/helpers/url.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

ThreadDisplayFragment::ThreadDisplayFragment(std::shared_ptr<Thread> thread, QWidget* parent)
    : QWidget(parent), thread_(std::move(thread)) {
  setObjectName(QStringLiteral("ThreadDisplayFragment"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 0, 8, 0);
  column->setSpacing(0);
  heading_ = textLabel(QString(),
                       {.px = 18, .colour = fixed::ink(), .wrap = true, .name = QStringLiteral("ThreadHeading")}, this);
  // The heading is HTML from threadHeadingHtml, so the format is fixed and not left to Qt's
  // detection.
  heading_->setTextFormat(Qt::RichText);
  column->addWidget(heading_);
  column->addSpacing(15);
  content_ = textLabel(
      QString(), {.colour = K::forumTextColour(), .wrap = true, .plain = true, .name = QStringLiteral("ThreadContent")},
      this);
  content_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(content_);
  column->addSpacing(10);

  const QColor iconColour = pairs::kPrimaryIconOnWhite.textColour();
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  // No click is connected to this button here; other code can reach it through commentsButton().
  comments_ = new ForumIconButton(QStringLiteral("chat_bubble_outline"), 18, iconColour, this);
  comments_->setObjectName(QStringLiteral("ThreadCommentsButton"));
  favourite_ = new ForumIconButton(QStringLiteral("favorite"), 18, iconColour, this);
  favourite_->setObjectName(QStringLiteral("FavouriteButton"));
  connect(favourite_, &QAbstractButton::clicked, this, &ThreadDisplayFragment::markAsFavourite);
  row->addWidget(comments_);
  row->addStretch(1);
  row->addWidget(favourite_);
  column->addLayout(row);
  refresh();
}

// Dereferences thread_, so the thread given to the constructor must not be null.
void ThreadDisplayFragment::refresh() {
  heading_->setText(threadHeadingHtml(*thread_));
  content_->setText(thread_->content);
  comments_->setCount(thread_->posts_count);
  favourite_->setCount(thread_->favourites_count);
}

QString ThreadDisplayFragment::headingHtml() const { return heading_->text(); }

QString ThreadDisplayFragment::contentText() const { return content_->text(); }

// Keeps the flag that markAsFavourite checks in step with the busy look of the button. The request
// calls it with its loading state, and taps are ignored until it is called with false.
void ThreadDisplayFragment::setFavouriteRunning(bool running) {
  favouriteRunning_ = running;
  favourite_->setBusy(running);
}

void ThreadDisplayFragment::markAsFavourite() {
  // One favourite request at a time: a second tap while one runs would count twice.
  if (favouriteRunning_) return;
  PostOptions<Thread> options;
  options.callback = [this](const BaseResponse<Thread>& response) {
    if (!response.data) throw std::runtime_error("the reply holds no thread");
    // The pointer moves to a new Thread and the old object is left unchanged, so whoever shares
    // the earlier pointer still sees the old counts.
    thread_ = std::make_shared<Thread>(*response.data);
    refresh();
  };
  NetworkRequest::post<Thread>(
      this, WebService::url(Url::url(WebService::kFavouriteThread, {{QStringLiteral("thread"), thread_->id}})),
      [this](bool loading) { setFavouriteRunning(loading); },
      [this](const QString& text) { Helpers::showMessage(this, text); }, std::move(options));
}

}  // namespace wf
