/*
 * Collects a title and a content and posts them as a new thread. Each field's onChanged copies its
 * text into title_ or content_, and Submit checks those copies, builds the JSON body and hands it
 * to NetworkRequest. The loading callback drives sending_, which blocks a second post while one is
 * running. Cancelling and a successful reply both end in closePage, which differs only in the
 * result it passes on.
 */
#include "pages/forum/create_thread_page.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/outlined_text_field.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "dto/app_global_provider.h"
#include "layout/platform_layout.h"
#include "models/thread.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <any>

namespace wf {

CreateThreadPage::CreateThreadPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CreateThreadPage"));
  QScrollArea* scroll = scrollArea(nullptr);
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("CreateThreadBody"));
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(0);

  QLabel* intro =
      textLabel(QStringLiteral("What would you like to talk about?"),
                {.px = 16, .colour = fixed::ink(), .wrap = true, .name = QStringLiteral("CreateThreadIntro")}, body);
  intro->setContentsMargins(8, 8, 8, 8);
  column->addWidget(intro);

  OutlinedTextField::Options title;
  title.label = QStringLiteral("Title");
  title.keyboardType = OutlinedTextField::KeyboardType::Text;
  title.maxLines = 1;
  // title_ follows the field through this callback alone, and _submitData reads title_, not the
  // field.
  title.onChanged = [this](const QString& text) { title_ = text; };
  titleField_ = new OutlinedTextField(title, body);
  titleField_->setObjectName(QStringLiteral("TitleField"));
  column->addWidget(titleField_);
  column->addSpacing(15);

  OutlinedTextField::Options content;
  content.label = QStringLiteral("Content");
  content.keyboardType = OutlinedTextField::KeyboardType::Text;
  content.maxLines = 4;
  content.minLines = 4;
  content.onChanged = [this](const QString& text) { content_ = text; };
  contentField_ = new OutlinedTextField(content, body);
  contentField_->setObjectName(QStringLiteral("ContentField"));
  column->addWidget(contentField_);
  column->addSpacing(15);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(15);
  cancel_ = BrandElevatedButton::dark([this] { closePage(false); }, body);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  // The user is looked up at each press, not when the page is built, so a change of user in
  // between is picked up.
  submit_ = new BrandElevatedButton(
      QStringLiteral("Submit"), [this] { _submitData(AppGlobalProvider::instance().user()); }, body);
  submit_->setObjectName(QStringLiteral("SubmitButton"));
  cancel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  submit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  buttons->addWidget(cancel_, 1);
  buttons->addWidget(submit_, 1);
  column->addLayout(buttons);
  column->addStretch(1);
  setScrollContent(scroll, body);

  auto* frame =
      new PlatformLayout(PlatformLayout::Options{.body = scroll, .title = QStringLiteral("New Thread")}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
}

// An author's id is sent only when there is both a user and an id in it: a user with id 7 gives 7,
// while no user, or a user without an id, gives null. The key is present either way.
Json CreateThreadPage::threadBody(const std::optional<User>& user, const QString& title, const QString& content) {
  Json body = Json::object();
  body["userable_id"] = user && user->id ? Json(*user->id) : Json(nullptr);
  body["userable_type"] = "app-user";
  body["title"] = title;
  body["content"] = content;
  return body;
}

// The flag and the button change together: the disabled button stops clicks, and the flag stops
// direct calls to _submitData.
void CreateThreadPage::setSending(bool sending) {
  sending_ = sending;
  submit_->setEnabled(!sending);
}

// Works through guards first: a running post returns silently, and a blank title or content shows
// kEmptyFields without touching the network. Trimming serves the check only, so a title of " Hi "
// is sent with its blanks.
void CreateThreadPage::_submitData(const std::optional<User>& user) {
  if (sending_) return;
  // Blanks alone are no title or content.
  if (title_.trimmed().isEmpty() || content_.trimmed().isEmpty()) {
    Helpers::showMessage(this, kEmptyFields);
    return;
  }
  PostOptions<Thread> options;
  options.params = threadBody(user, title_, content_);
  // The message is shown before the page closes, while this page is still there to be its context.
  options.callback = [this](const BaseResponse<Thread>& response) {
    Helpers::showMessage(this, response.message);
    closePage(true);
  };
  NetworkRequest::post<Thread>(
      this, WebService::url(WebService::kStoreThread), [this](bool loading) { setSending(loading); },
      [this](const QString& text) { Helpers::showMessage(this, text); }, std::move(options));
}

// The signal goes out before the navigator closes the page, so listeners hear it while the page is
// still open. A cancelled page passes an empty std::any, not false, so whoever reads the result
// must test for a value before casting to bool.
void CreateThreadPage::closePage(bool created) {
  emit closed(created);
  Navigator::closePageOf(this, created ? std::any(true) : std::any());
}

}  // namespace wf
