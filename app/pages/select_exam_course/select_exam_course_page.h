// The first step of a mock exam: tick one to four subjects of a content folder, choose for each
// a session (or "Random") and a number of questions, and go on to the preparation page.
#pragma once

#include "layout/platform_layout.h"
#include "models/course.h"
#include "support/file_reader/content_files.h"
#include "support/exam_prepare/exam_course_selection.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace wf {

class BrandElevatedButton;
class SelectExamCourseRow;
class StatusSwitch;

class SelectExamCoursePage : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kLoadFailedTitle = QStringLiteral("The subjects could not be loaded");

  explicit SelectExamCoursePage(QString contentType, QWidget* parent = nullptr);
  // The note shown above the list for the subjects it leaves out.
  static QString leftOutText(const std::vector<LeftOutSubject>& leftOut);

  const QString& contentType() const { return contentType_; }
  // The shown list, once loaded.
  const std::optional<std::vector<Course>>& courses() const { return courses_; }
  const ExamCourseSelection& selection() const { return *selection_; }
  bool isLoading() const { return !courses_ && !failed_; }
  bool hasFailed() const { return failed_; }

  void onCourseSelected(const Course& course);
  void startExam();
  // The rows built so far (the list builds them as it scrolls).
  QList<SelectExamCourseRow*> rows() const;
  BrandElevatedButton* startButton() const;

 signals:
  void loaded();

 private:
  void loadFromCache();
  void loadFromFiles();
  // `leftOut`: the note on the subjects the list could not read, shown above it.
  void showCourses(std::vector<Course> courses, const QString& leftOut = {});
  void showFailure();
  void loadPreselectedCourses();
  void refreshRows();

  QString contentType_;
  std::shared_ptr<ExamCourseSelection> selection_ = std::make_shared<ExamCourseSelection>();
  std::optional<std::vector<Course>> courses_;
  bool failed_ = false;
  StatusSwitch* status_;
  QPointer<BrandElevatedButton> start_;
  QList<QPointer<SelectExamCourseRow>> rows_;
};

}  // namespace wf
