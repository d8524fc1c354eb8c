/*
 * Shows a short explanation and a one-field form, posts the typed code and acts on the event that
 * comes back. Enter and the button both run getEvent(), whose reply goes to openUnlessSat(); that
 * looks for a stored result before it navigates. Two flags span these asynchronous steps: loading_
 * blocks a second submit throughout, and lookingUp_ tells the end of the request that the look-up
 * now holds the button.
 */
#include "fragments/tutor/tutor_exam_page_fragment.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/outlined_text_field.h"
#include "components/text_label.h"
#include "database/exam_result_db.h"
#include "models/event.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace wf {

TutorExamPageFragment::TutorExamPageFragment(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TutorExamPageFragment"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(0);

  auto* explanation = textLabel(
      QString(), {.px = 18, .colour = fixed::ink(), .wrap = true, .name = QStringLiteral("TutorExplanation")}, this);
  explanation->setTextFormat(Qt::RichText);
  // Three runs, the last in bold; the newlines end the first and the last.
  const QString first = QStringLiteral(
      "The section is provided for your teacher to set up a class/group exam for you and your colleagues. "
      "Result will be submitted to your teacher when completed.");
  const QString second = QStringLiteral(" To begin the exam, your teacher will give you an ");
  const QString third = QStringLiteral(" Event Code.");
  // Each run is escaped, so the line break and the bold tags added here are the sole markup in the
  // label.
  explanation->setText(first.toHtmlEscaped() + QStringLiteral("<br>") + second.toHtmlEscaped() + QStringLiteral("<b>") +
                       third.toHtmlEscaped() + QStringLiteral("</b>"));
  column->addWidget(explanation);
  column->addSpacing(15);

  // Enter in the one field is "Submit".
  code_ = new OutlinedTextField(
      {.label = QStringLiteral("Event code"), .maxLines = 1, .onSubmitted = [this](const QString&) { getEvent(); }},
      this);
  code_->setObjectName(QStringLiteral("EventCodeField"));
  column->addWidget(code_);
  column->addSpacing(15);

  submit_ = new BrandElevatedButton(
      QStringLiteral("Submit"), [this] { getEvent(); }, this);
  submit_->setObjectName(QStringLiteral("SubmitButton"));
  column->addWidget(submit_);
  column->addStretch(1);
}

void TutorExamPageFragment::setLoading(bool loading) {
  loading_ = loading;
  submit_->setLoading(loading);
}

void TutorExamPageFragment::getEvent() {
  // Enter in the field also leads here, and setLoading() touches just the flag and the button, so
  // this test is what stops a second request while one is running.
  if (loading_) return;
  PostOptions<Event> options;
  Json params = Json::object();
  params["event_code"] = code_->text();  // as typed: the service answers for an empty code too
  options.params = std::move(params);
  options.callback = [this](const BaseResponse<Event>& response) {
    // Throwing here leaves lookingUp_ false, so the end of the request can still free the button.
    if (!response.data) throw JsonError("the reply carries no event");
    openUnlessSat(*response.data);
  };
  NetworkRequest::post<Event>(
      this, WebService::url(WebService::kShowEvent),
      [this](bool loading) {
        // After the reply the look-up of a stored result holds the button until it is done.
        if (loading) {
          setLoading(true);
        } else if (!lookingUp_) {
          // Reached with no look-up running, as after a failed request; otherwise finish() frees
          // the button and emits handled().
          setLoading(false);
          emit handled();
        }
      },
      [this](const QString& text) { Helpers::showMessage(this, text); }, std::move(options));
}

void TutorExamPageFragment::openUnlessSat(const Event& event) {
  // Set before the look-up starts, so the end of the request finds it true and leaves the button
  // busy.
  lookingUp_ = true;
  // The look-up answers after this method has returned, when the caller's reference may be gone,
  // so the callback shares a copy. The same pointer is handed to the route.
  auto shown = std::make_shared<Event>(event);
  auto finish = [this] {
    lookingUp_ = false;
    setLoading(false);
    emit handled();
  };
  BackgroundOp::follow(this, ExamResultDb().fetchByEventId(event.id),
                       [this, shown, finish](const std::optional<ExamResult>& stored) {
                         // This comes first, so handled() is emitted before the message or the new
                         // page appears.
                         finish();
                         if (stored) {
                           Helpers::showMessage(this, kAlreadyAttempted);
                           return;
                         }
                         Navigator::pushOnRoot(QStringLiteral("/select-event-courses"), shown);
                       },
                       {QStringLiteral("Saved results unreadable"), [this, finish](const QString&) {
                          // With the saved results unreadable, an earlier attempt can't be ruled
                          // out, so the event is not opened; the button is free for another try.
                          finish();
                          Helpers::showMessage(this, QStringLiteral("Operation failed"));
                        }});
}

}  // namespace wf
