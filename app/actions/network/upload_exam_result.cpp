/*
 * Builds the JSON for one exam result and posts it to the web service, then marks the stored row
 * as uploaded. run() first makes sure the subject results are there, reading them from the
 * database when the result came without them, and then send() builds the body and posts it. Screen
 * feedback goes through a guarded pointer to the page, while the work itself is bound to the
 * application and so outlasts the page.
 */
#include "actions/network/upload_exam_result.h"

#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/network/web_service.h"
#include "util/core/partner_code.h"

#include <QCoreApplication>
#include <QFuture>

namespace wf {

UploadExamResult::UploadExamResult(ExamResult result, std::optional<User> user, db::DbConnection* connection)
    : result_(std::move(result)), user_(std::move(user)), connection_(connection) {}

Json UploadExamResult::_examCourseParams() const {
  Json courses = Json::array();
  for (const ExamCourseResult& course : result_.examCourseResults) {
    Json entry = Json::object();
    entry["totalNumOfQuestions"] = course.num_of_questions;
    entry["selectedNumOfQuestion"] = course.num_of_questions;
    // The session id goes out under both keys, and a missing one is sent as an explicit null, so
    // the keys are present in either case.
    entry["yearId"] = course.course_session_id ? Json(*course.course_session_id) : Json();
    entry["course_session_id"] = course.course_session_id ? Json(*course.course_session_id) : Json();
    entry["score"] = course.score;
    courses.push_back(std::move(entry));
  }
  return courses;
}

Json UploadExamResult::_buildParams() const {
  int totalQuestions = 0;
  // The total is summed from the subjects, not stored: subjects of 40, 40 and 50 questions give
  // 130. It is therefore 0 until the subject results are loaded, which is why run() reads them
  // first.
  for (const ExamCourseResult& course : result_.examCourseResults) totalQuestions += course.num_of_questions;

  Json exam = Json::object();
  exam["examScore"] = result_.score;
  exam["examTotalQuestions"] = totalQuestions;
  exam["examDuration"] = result_.duration;
  // A result without a creation date is sent with the time at which the body is built.
  exam["date"] = result_.created_at ? *result_.created_at : Helpers::getCurrentDateTime();
  exam["reference"] = result_.reference;
  exam["eventCode"] = result_.event_id ? Json(*result_.event_id) : Json();
  exam["examCourses"] = _examCourseParams();

  Json user = Json::object();
  // Without a user, the name and the registration number go out as empty strings, not as null.
  user["name"] = user_ ? user_->name : QString("");
  Json body = Json::object();
  body["user"] = std::move(user);
  body["reg_no"] = user_ ? user_->regno : QString("");
  body["partner"] = PartnerCode::current();
  body["exam"] = std::move(exam);
  return body;
}

void UploadExamResult::run(QObject* context, LoadingCallback onLoading) {
  QPointer<QObject> page(context);
  // The screen's callbacks run only while the screen is open.
  LoadingCallback loading = [page, onLoading = std::move(onLoading)](bool on) {
    if (page && onLoading) onLoading(on);
  };
  loading(true);  // from the press, also while the subject results are read
  if (!result_.examCourseResults.empty()) {
    send(page, loading);
    return;
  }
  ExamCourseResultDb dao(connection_);
  // The read ends after run() has returned, when the caller's object may be gone, so a shared copy
  // carries the result until send() has been called.
  auto self = std::make_shared<UploadExamResult>(*this);
  BackgroundOp::follow(QCoreApplication::instance(), dao.fetchByExamReference(result_.reference),
                       [self, page, loading](std::vector<ExamCourseResult> courses) {
                         // The list may still be empty here. The result is then sent all the same,
                         // with a total of 0 and an empty array of courses.
                         self->result_.examCourseResults = std::move(courses);
                         self->send(page, loading);
                       },
                       {QStringLiteral("UploadExamResult: could not read the subject results"),
                        [page, loading](const QString&, const QString& reason) {
                          // Nothing has been sent at this point, so the loading state that run()
                          // switched on has to be switched off here.
                          Helpers::showMessage(page, NetworkRequest::kProcessingError + reason);
                          loading(false);
                        }});
}

void UploadExamResult::send(const QPointer<QObject>& page, const LoadingCallback& onLoading) {
  // Copied out of the object because the reply can come after it is destroyed; the callback must
  // not capture this.
  const std::optional<int> rowId = result_.id;
  db::DbConnection* connection = connection_;
  PostOptions<Json> options;
  options.params = _buildParams();
  options.callback = [page, rowId, connection](const BaseResponse<Json>&) {
    if (rowId) {
      BackgroundOp::follow(
          QCoreApplication::instance(), ExamResultDb(connection).markAsUploaded(*rowId), [] {},
          {QStringLiteral("UploadExamResult: could not mark the result uploaded"), [](const QString&) {}});
    } else {
      log("UploadExamResult: the result has no row to mark");
    }
    // Shown as soon as the service has accepted the result, without waiting for the row to be
    // marked.
    Helpers::showMessage(page, kUploaded);
  };
  auto onError = [page](const QString& text) { Helpers::showMessage(page, text); };
  // Bound to the app, not the screen: a result the service took is marked even if it closed.
  NetworkRequest::post<Json>(QCoreApplication::instance(), WebService::url(WebService::kUploadExamResult), onLoading,
                             onError, std::move(options));
}

}  // namespace wf
