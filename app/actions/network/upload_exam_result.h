// Sends one saved exam result to the web service; on success marks its row uploaded.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/user.h"
#include "util/core/json.h"
#include "util/network/network_request.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace wf {

namespace db {
class DbConnection;
}

class UploadExamResult {
 public:
  static inline const QString kUploaded = QStringLiteral("Exam result uploaded successfully");

  UploadExamResult(ExamResult result, std::optional<User> user, db::DbConnection* connection = nullptr);

  // Starts the upload and returns. `context` is the screen for the messages and the loading
  // state; the upload goes on if it closes, so a result the service took is still marked.
  void run(QObject* context, LoadingCallback onLoading);

  Json _buildParams() const;
  Json _examCourseParams() const;

  const ExamResult& result() const { return result_; }

 private:
  void send(const QPointer<QObject>& context, const LoadingCallback& onLoading);
  ExamResult result_;
  std::optional<User> user_;
  db::DbConnection* connection_;
};

}  // namespace wf
