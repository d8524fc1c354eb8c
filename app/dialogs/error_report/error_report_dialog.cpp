/*
 * Collects a comment on one exam question and posts it as JSON. Each edit lands in comment_
 * through the field's onChanged, submit() validates the field and hands the current user to
 * reportError(), and buildBody() turns the stored course, session and question into the request's
 * parameters. setLoading() keeps loading_ and the Submit button in step while a request runs, and
 * submit() does nothing during that time.
 */
#include "dialogs/error_report/error_report_dialog.h"

#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/outlined_text_field.h"
#include "components/text_pairs.h"
#include "dto/app_global_provider.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wf {

// The course, session and question are copied into members, so the report does not need the
// caller's ExamCourse once the dialog is built.
ErrorReportDialog::ErrorReportDialog(const ExamCourse& examCourse, Question question, QWidget* parent)
    : DialogFrame({.name = "ErrorReportDialog",
                   .title = kTitle,
                   .titleWeight = QFont::Medium,
                   .background = PartnerParams::instance().primary50(),
                   .margins = {24, 20, 24, 16}},
                  parent),
      course_(examCourse.course),
      session_(examCourse.course_session),
      question_(std::move(question)) {
  // Qt deletes the dialog once it has closed, so the pointer from showFor() must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  QVBoxLayout* column = this->column();
  // The notice wraps: let its height follow the width the dialog gets.
  column->setSizeConstraint(QLayout::SetMinimumSize);

  auto* content = new QWidget(this);
  content->setObjectName("DialogBody");
  content->setMinimumWidth(300);
  content->setMaximumWidth(400);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(5);
  auto* notice = new AlertMessage(AlertMessageType::success, kNotice, false, content);
  contentColumn->addWidget(notice);
  OutlinedTextField::Options comment;
  comment.label = "Comment";
  comment.maxLines = 3;
  comment.captionPair = &pairs::kGreyOnLight;  // the dialog is primary 50
  comment.keyboardType = OutlinedTextField::KeyboardType::Multiline;
  comment.onChanged = [this](const QString& text) { comment_ = text; };
  // Trimming serves the test alone: three spaces count as empty, while " typo " passes and is sent
  // with its spaces, since comment_ keeps the text as typed.
  comment.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return kEmptyComment;
    return std::nullopt;
  };
  commentField_ = new OutlinedTextField(comment, content);
  commentField_->setObjectName("CommentField");
  contentColumn->addWidget(commentField_);
  column->addWidget(content);
  // A top-level dialog does not ask its children for height-for-width: reserve the wrapped
  // notice's height at the narrowest width the content takes.
  if (notice->layout() && notice->layout()->hasHeightForWidth())
    notice->setMinimumHeight(notice->layout()->heightForWidth(content->minimumWidth()));

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  submitButton_ = new BrandElevatedButton(
      "Submit", [this] { submit(); }, this);
  submitButton_->setObjectName("SubmitButton");
  actions->addWidget(submitButton_);
  column->addLayout(actions);
}

ErrorReportDialog* ErrorReportDialog::showFor(const ExamCourse& examCourse, const Question& question, QWidget* parent) {
  if (!parent) parent = Navigator::instance();
  auto* dialog = new ErrorReportDialog(examCourse, question, parent);
  dialog->open();
  return dialog;
}

// Every key is present in each report. Without a session, a user or an email, that key holds a
// default Json() instead of being left out; the email needs both a user and an address on it.
Json ErrorReportDialog::buildBody(const std::optional<User>& user) const {
  Json body = Json::object();
  body["vendor"] = "";
  body["course_name"] = course_.course_code;
  body["session"] = session_ ? Json(session_->session) : Json();
  body["course_session_id"] = question_.course_session_id;
  body["question_no"] = question_.question_no;
  body["comment"] = comment_;
  body["phone"] = user ? Json(user->phone) : Json();
  body["email"] = user && user->email ? Json(*user->email) : Json();
  body["question_id"] = question_.id;
  return body;
}

void ErrorReportDialog::submit() {
  // A second press while a request is running would otherwise post the same report twice.
  if (loading_) return;
  // A report without words tells nobody anything: ask for them before sending.
  if (!commentField_->validate()) {
    Helpers::showMessage(this, kEmptyComment);
    return;
  }
  reportError(AppGlobalProvider::instance().user());
}

void ErrorReportDialog::reportError(const std::optional<User>& user) {
  PostOptions<Json> options;
  options.params = buildBody(user);
  // This message goes to the parent because accept() closes the dialog straight after. The text
  // handler below shows its message over the dialog itself, which stays open there with the
  // comment still in its field.
  options.callback = [this](const BaseResponse<Json>& response) {
    Helpers::showMessage(parentWidget(), response.message);
    accept();
  };
  NetworkRequest::post<Json>(
      this, WebService::url(WebService::kReportError), [this](bool loading) { setLoading(loading); },
      [this](const QString& text) { Helpers::showMessage(this, text); }, std::move(options));
}

void ErrorReportDialog::setLoading(bool loading) {
  loading_ = loading;
  submitButton_->setLoading(loading);
}

}  // namespace wf
