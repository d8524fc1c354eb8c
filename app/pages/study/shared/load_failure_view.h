// What a study page shows instead of its content when the content cannot be read: a title,
// a short explanation and "Go Back", which closes the page it sits on.
#pragma once

#include <QWidget>

class QLabel;

namespace wf {

class LoadFailureView : public QWidget {
  Q_OBJECT
 public:
  LoadFailureView(const QString& title, const QString& detail, QWidget* parent = nullptr);

  QString title() const;
  QString detail() const;

 private:
  void goBack();
  QLabel* title_;
  QLabel* detail_;
};

}  // namespace wf
