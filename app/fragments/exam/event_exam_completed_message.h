// The page that replaces the exam page when an event keeps its results from the candidate.
#pragma once

#include <QWidget>

namespace wf {

class EventExamCompletedMessage : public QWidget {
  Q_OBJECT
 public:
  explicit EventExamCompletedMessage(QWidget* parent = nullptr);
  // "Congratulations " and the user's name with its first letter in upper case.
  static QString greeting();
};

}  // namespace wf
