// The Tutor tab: the candidate types the event code a teacher gave; the service's event opens
// its subject choice, unless this device already holds a result of that event.
#pragma once

#include <QWidget>

namespace wf {

class BrandElevatedButton;
class OutlinedTextField;
struct Event;

class TutorExamPageFragment : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kAlreadyAttempted = QStringLiteral("You have already attempted this test");

  explicit TutorExamPageFragment(QWidget* parent = nullptr);

  bool isLoading() const { return loading_; }
  OutlinedTextField* codeField() const { return code_; }
  BrandElevatedButton* submitButton() const { return submit_; }

  void getEvent();

 signals:
  // The reply has been handled (an event opened, refused or a message shown).
  void handled();

 private:
  void setLoading(bool loading);
  void openUnlessSat(const Event& event);

  OutlinedTextField* code_ = nullptr;
  BrandElevatedButton* submit_ = nullptr;
  bool loading_ = false;
  bool lookingUp_ = false;
};

}  // namespace wf
