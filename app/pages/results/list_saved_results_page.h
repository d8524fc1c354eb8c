// "Saved Results": the results kept on the device, newest first; each row opens its review,
// uploads it or deletes it.
#pragma once

#include "components/rounded_box.h"
#include "dto/exam/exam_result.h"

#include <QToolButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QStackedLayout;

namespace wf {

class StatusSwitch;

using ExamResultPtr = std::shared_ptr<ExamResult>;

// The row's menu: upload (or re-upload) and delete. While an upload runs the button shows a
// spinner and the upload entry is disabled, so the same result is never sent twice at once.
class SavedResultMenuButton : public QWidget {
  Q_OBJECT
 public:
  SavedResultMenuButton(ExamResultPtr result, std::function<void()> refresh, QWidget* parent = nullptr);
  QStringList entryTexts() const;
  bool isLoading() const { return loading_; }
  void choose(int index);  // as if the entry at index were picked
  QToolButton* button() const { return button_; }

 private:
  void upload();
  void confirmDelete();
  void setLoading(bool loading);
  // After an upload: read the row again so the menu offers "Re-upload Result" once it is stored.
  void reloadUploadState();
  ExamResultPtr result_;
  std::function<void()> refresh_;
  bool loading_ = false;
  QToolButton* button_;
  QWidget* spinner_;
  QAction* uploadAction_;
  QAction* deleteAction_;
};

class SavedResultItem : public RoundedBox {
  Q_OBJECT
 public:
  SavedResultItem(ExamResultPtr result, std::function<void()> refresh, QWidget* parent = nullptr);
  // The six texts, line by line, start then end.
  QStringList texts() const;
  QToolButton* openButton() const { return open_; }
  SavedResultMenuButton* menu() const { return menu_; }
  static QString scoreText(const ExamResult& result);

 private:
  void open();
  ExamResultPtr result_;
  QToolButton* open_;
  QList<QLabel*> labels_;
  SavedResultMenuButton* menu_;
};

class ListSavedResultsPage : public QWidget {
  Q_OBJECT
 public:
  explicit ListSavedResultsPage(QWidget* parent = nullptr);
  void refreshData();
  // Absent until the first load ends.
  const std::optional<std::vector<ExamResultPtr>>& results() const { return results_; }
  // The list, or the wait or notice shown in its place.
  QWidget* bodyContent() const;
  // What the page shows when the list could not be read; empty otherwise.
  QString loadErrorText() const;

 signals:
  void loaded();

 private:
  void rebuild();
  std::optional<std::vector<ExamResultPtr>> results_;
  QString loadError_;
  QWidget* body_;
  StatusSwitch* status_ = nullptr;
};

}  // namespace wf
