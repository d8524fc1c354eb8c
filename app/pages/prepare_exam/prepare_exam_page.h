// The second step of a mock exam: the chosen subjects, the exam's options and "Start Exam",
// which loads the questions, builds and prepares the exam and replaces this page with the
// exam page. One start at a time: the button waits while the questions load.
#pragma once

#include "dto/exam/exam_prepare_dto.h"
#include "layout/platform_layout.h"

#include <QPointer>

#include <memory>

namespace wf {

class BrandElevatedButton;
class PrepareExamComponent;

class PrepareExamPage : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kZeroDurationMessage =
      QStringLiteral("Set the exam timer to at least 1 minute, or choose Study Mode");
  static inline const QString kDiscardPendingMessage =
      QStringLiteral("You have a pending exam. Starting a new exam will discard it. Would you like to continue?");

  explicit PrepareExamPage(std::shared_ptr<ExamPrepareDto> dto, QWidget* parent = nullptr);

  const ExamPrepareDto& dto() const { return *dto_; }
  bool isStarting() const { return starting_; }
  void startExam();

  BrandElevatedButton* startButton() const;
  PrepareExamComponent* options() const;

 signals:
  void startFailed(const QString& message);

 private:
  QWidget* buildMobile();
  QWidget* buildDesktop();
  BrandElevatedButton* makeStartButton(std::optional<QSize> size);
  PrepareExamComponent* makeOptions();
  void loadAndStart();
  void setStarting(bool starting);

  std::shared_ptr<ExamPrepareDto> dto_;
  bool starting_ = false;
  QPointer<BrandElevatedButton> start_;
  QPointer<PrepareExamComponent> options_;
};

}  // namespace wf
