/*
 * Lets the user choose a category, write a comment and post both with the contact data of the
 * current user. The fields write each change into category_ and complaint_, and the body is built
 * from those members, not from the widgets. Submitting goes through the loading guard, then the
 * form check, then the post; the post's loading handler drives the guard, and its callback shows
 * the reply and closes the page.
 */
#include "pages/feedback/feedback_page.h"

#include "components/brand_buttons.h"
#include "components/focus_ring.h"
#include "util/helpers/my_validator.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "dto/app_global_provider.h"
#include "layout/platform_layout.h"
#include "support/html/html_display.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QPointer>
#include <QVBoxLayout>

namespace wf {
namespace {

const QString kIntro = QStringLiteral(
    "<p>Your comments, complaints, suggestions and observations will help us to serve you better. Kindly use this "
    "form below to pass your message across to us.</p><br><p>Thanks.</p>");

}  // namespace

FeedbackPage::FeedbackPage(QWidget* parent) : QWidget(parent) {
  setObjectName("FeedbackPage");

  auto* body = new QWidget;
  body->setObjectName("FeedbackForm");
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);

  auto* intro = new html::SelectableHtmlDisplay(kIntro, {}, body);
  intro->setObjectName("FeedbackIntro");
  FocusRing::attach(intro, {.radius = 4});  // a stop of Tab, for Select All and Copy
  column->addWidget(intro);
  column->addSpacing(15);

  std::vector<OutlinedDropdownButton::Item> items;
  // Label and value are the same string, so category_ holds exactly the word shown in the list,
  // and that word is what gets posted.
  for (const QString& c : kCategories) items.push_back({c, c});
  categoryField_ = new OutlinedDropdownButton(
      items, category_, [this](const QVariant& value) { category_ = value.toString(); }, QString(), body);
  categoryField_->setObjectName("CategoryField");
  column->addWidget(categoryField_);
  column->addSpacing(15);

  OutlinedTextField::Options comment;
  comment.label = "Comment";
  comment.maxLines = 3;
  comment.keyboardType = OutlinedTextField::KeyboardType::Multiline;
  // Keeps the text as typed, outer spaces included; the validator below trims only the copy it
  // checks.
  comment.onChanged = [this](const QString& text) { complaint_ = text; };
  // Blank text is no comment either.
  comment.validator = [](const QString& text) -> std::optional<QString> {
    const MyValidatorResponse response = MyValidator(text.trimmed()).required().getResponse();
    // An empty optional means the text is valid; a string is the error to show.
    if (response.isValid) return std::nullopt;
    return response.message();
  };
  commentField_ = new OutlinedTextField(comment, body);
  commentField_->setObjectName("CommentField");
  column->addWidget(commentField_);
  column->addSpacing(20);

  submitButton_ = new BrandElevatedButton(
      "Submit", [this] { submit(); }, body);
  submitButton_->setObjectName("SubmitButton");
  column->addWidget(submitButton_);
  column->addStretch(1);

  auto* frame = new PlatformLayout(PlatformLayout::Options{.body = body, .title = "Feedback"}, this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
}

// All five keys are present even when nobody is signed in: a missing user gives an empty email and
// phone, and a user without an email gives just an empty email.
Json FeedbackPage::buildBody() const {
  const std::optional<User>& user = AppGlobalProvider::instance().user();
  Json body = Json::object();
  body["category"] = category_;
  body["email"] = user && user->email ? *user->email : QString("");
  body["phone"] = user ? user->phone : QString("");
  body["complaint"] = complaint_;
  body["vendor"] = "";
  return body;
}

// While a post is running a further call does nothing, so one comment isn't sent twice. If the
// check fails, the user gets a message and nothing is sent.
void FeedbackPage::submit() {
  if (loading_) return;
  if (!Form::validate(this)) {
    Helpers::showMessage(this, kFormError);
    return;
  }
  submitFeedback(buildBody());
}

void FeedbackPage::submitFeedback(const Json& body) {
  PostOptions<Json> options;
  options.params = body;
  options.callback = [this](const BaseResponse<Json>& response) {
    // The message is shown before closing, while the page it is shown from is still in place.
    Helpers::showMessage(this, response.message);
    closePage();
  };
  NetworkRequest::post<Json>(
      this, WebService::url(WebService::kFeedback), [this](bool loading) { setLoading(loading); },
      [this](const QString& text) { Helpers::showMessage(this, text); }, std::move(options));
}

// Flag and button change together: the flag stops submit() however it is called, the button shows
// the wait.
void FeedbackPage::setLoading(bool loading) {
  loading_ = loading;
  submitButton_->setLoading(loading);
}

void FeedbackPage::closePage() {
  // Emitted first, so listeners hear of it before the navigator takes the page away.
  emit finished();
  Navigator::closePageOf(this);
}

}  // namespace wf
