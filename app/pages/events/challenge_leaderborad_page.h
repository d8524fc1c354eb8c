// The top performers of one challenge: the first page of the service's leader board, in the
// service's order, each with its score over 100 per subject and its subjects.
#pragma once

#include "components/rounded_box.h"
#include "models/event.h"
#include "models/exam/exam.h"
#include "pages/events/service_list_read.h"
#include "util/network/paginated_data.h"

#include <QFrame>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace wf {

class StatusSwitch;

class LeaderBoardItem : public RoundedBox {
  Q_OBJECT
 public:
  explicit LeaderBoardItem(const Exam& exam, QWidget* parent = nullptr);
  QString nameText() const;
  QString chipText() const;
  QString subjectsText() const;

 private:
  QLabel* name_;
  QLabel* chip_;
  QLabel* subjects_;
  QString subjectsFull_;
};

class ChallengeLeaderboradPage : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeLeaderboradPage(std::shared_ptr<Event> event, QWidget* parent = nullptr);

  const Event& challengeEvent() const { return event_; }
  bool isLoading() const { return read_.loading(); }
  const std::optional<PaginatedData<Exam>>& board() const { return board_; }
  // Why the last load failed, in the words shown; none once a load starts.
  const std::optional<QString>& failure() const { return read_.failure(); }
  StatusSwitch* status() const { return status_; }
  // The rows built so far (they are built as they come into view).
  QList<LeaderBoardItem*> items() const;

  void loadExams();

 signals:
  void loaded();

 private:
  QWidget* rows() const;

  ServiceListRead read_;
  Event event_;
  std::optional<PaginatedData<Exam>> board_;
  StatusSwitch* status_ = nullptr;
};

}  // namespace wf
