// The second step of a mock exam: the chosen subjects, the exam's options and "Start Exam",
// which loads the questions, builds and prepares the exam and replaces this page with the
// exam page. One start at a time: the button waits while the questions load.
#pragma once

#include "dto/exam/exam_prepare_dto.h"
#include "layout/platform_layout.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGridLayout;

namespace wf {

class BrandElevatedButton;
class PrepareExamComponent;

// The options and the summary of the wide form, side by side where the summary keeps what it
// needs beside the options' width, else the summary above the options in one centred column.
class PrepareExamColumns : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kGap = 32;
  static constexpr int kSide = 24;
  static constexpr int kOptionsLeast = 340;  // the options' texts on few lines
  static constexpr int kSummaryLeast = 260;
  static constexpr int kOneColumn = 560;

  PrepareExamColumns(QWidget* options, QWidget* summary, QWidget* parent = nullptr);
  // Arranges the columns for a form `width` wide.
  void arrange(int width);
  bool isSideBySide() const { return beside_; }

 private:
  int optionsNeed() const;
  int summaryNeeds() const;
  void place(bool beside);
  QWidget* options_;
  QWidget* summary_;
  QGridLayout* grid_;
  bool beside_ = false;
};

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
  // The wide form's columns; none below 600.
  PrepareExamColumns* columns() const { return columns_; }

 signals:
  void startFailed(const QString& message);

 private:
  QWidget* buildMobile();
  QWidget* buildDesktop();
  BrandElevatedButton* makeStartButton(int height);
  PrepareExamComponent* makeOptions();
  void loadAndStart();
  void setStarting(bool starting);

  std::shared_ptr<ExamPrepareDto> dto_;
  bool starting_ = false;
  QPointer<BrandElevatedButton> start_;
  QPointer<PrepareExamComponent> options_;
  QPointer<PrepareExamColumns> columns_;
};

}  // namespace wf
