// "UTME Challenge": the current challenges, each labelled by its state at the server's time,
// opening either its subject choice or its leader board. Reloaded by the refresh button.
#pragma once

#include "components/rounded_box.h"
#include "enums/event_status.h"
#include "models/event.h"
#include "pages/events/service_list_read.h"

#include <QDateTime>
#include <QFrame>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace wf {

class StatusSwitch;

// One challenge row: title and state chip, start time and action label; a tap opens what the
// state allows.
class ChallengeEventItem : public RoundedBox {
  Q_OBJECT
 public:
  ChallengeEventItem(Event event, QDateTime serverTime, QWidget* parent = nullptr);

  const Event& challengeEvent() const { return event_; }
  EventStatus status() const { return status_; }
  QString chipText() const;
  QString actionText() const;
  void tap();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Event event_;
  EventStatus status_;
  QLabel* chip_;
  QLabel* action_;
};

class ListChallengeEvents : public QWidget {
  Q_OBJECT
 public:
  explicit ListChallengeEvents(QWidget* parent = nullptr);

  bool isLoading() const { return read_.loading(); }
  const std::vector<Event>& events() const { return events_; }
  const std::optional<QDateTime>& serverTime() const { return serverTime_; }
  // Why the last load failed, in the words shown; none once a load starts.
  const std::optional<QString>& failure() const { return read_.failure(); }
  StatusSwitch* status() const { return status_; }
  // The rows built so far (they are built as they come into view).
  QList<ChallengeEventItem*> items() const;
  QToolButton* refreshButton() const { return refresh_; }

  void loadEvents();

 signals:
  void loaded();

 private:
  QWidget* rows() const;

  ServiceListRead read_;
  std::vector<Event> events_;
  std::optional<QDateTime> serverTime_;
  QToolButton* refresh_ = nullptr;
  StatusSwitch* status_ = nullptr;
};

}  // namespace wf
