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
class StatusSwitch;

class PreviewBookmarkedQuestion : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewBookmarkedQuestion(std::shared_ptr<BookmarkedQuestion> bookmark, QWidget* parent = nullptr);

  // What the library gives for the bookmark. A session it no longer holds is the bookmark's own
  // (its stored session text, no passages), so the question still shows.
  struct Records {
    std::optional<Course> course;
    std::optional<CourseSession> session;
    std::optional<Question> question;
  };
  // Reads them on a worker thread. Throws when a file cannot be read; a subject or question the
  // library lacks is none.
  static Records read(const BookmarkedQuestion& bookmark);

  const std::optional<Course>& course() const { return records_.course; }
  const std::optional<CourseSession>& courseSession() const { return records_.session; }
  const std::optional<Question>& question() const { return records_.question; }
  QString subtitle() const;
  PlatformLayout* frame() const { return frame_; }
  StatusSwitch* status() const { return status_; }
  // The shown block (wait, "No records found", failed read) or the question.
  QWidget* bodyContent() const;
  // True once the reads ended: with the records, without one of them, or failed.
  bool loadEnded() const { return loadEnded_; }

 private:
  void loadData();
  void rebuild();

  std::shared_ptr<BookmarkedQuestion> bookmark_;
  Records records_;
  std::optional<QString> failure_;
  PlatformLayout* frame_ = nullptr;
  StatusSwitch* status_ = nullptr;
  bool loadEnded_ = false;
};

}  // namespace wf
