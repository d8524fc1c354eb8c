// "Preview Question": the bookmarked question read afresh from the content library.
#pragma once

#include "models/bookmarked_question.h"
#include "models/course.h"
#include "models/course_session.h"
#include "models/question.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace wf {

class PlatformLayout;

class PreviewBookmarkedQuestion : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewBookmarkedQuestion(std::shared_ptr<BookmarkedQuestion> bookmark, QWidget* parent = nullptr);

  const std::optional<Course>& course() const { return course_; }
  const std::optional<CourseSession>& courseSession() const { return session_; }
  const std::optional<Question>& question() const { return question_; }
  QString subtitle() const;
  PlatformLayout* frame() const { return frame_; }
  QWidget* bodyContent() const { return content_; }
  // True once the reads ended, with all three records or at the first that failed.
  bool loadEnded() const { return loadEnded_; }

 private:
  void loadData();
  void rebuild();

  std::shared_ptr<BookmarkedQuestion> bookmark_;
  std::optional<Course> course_;
  std::optional<CourseSession> session_;
  std::optional<Question> question_;
  PlatformLayout* frame_ = nullptr;
  QWidget* content_ = nullptr;
  bool loadEnded_ = false;
};

}  // namespace wf
