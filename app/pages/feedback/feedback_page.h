// The feedback form: a category, a comment, and "Submit", which posts them with the user's
// contact data and closes the page on success.
#pragma once

#include "util/core/json.h"

#include <QStringList>
#include <QWidget>

namespace wf {

class BrandElevatedButton;
class OutlinedDropdownButton;
class OutlinedTextField;

class FeedbackPage : public QWidget {
  Q_OBJECT
 public:
  static inline const QStringList kCategories = {"Feedback", "Appreciation", "Complaint",
                                                 "Enquiry",  "Message",      "Others"};
  static inline const QString kFormError = QStringLiteral("Error: check that all fields are entered correctly");

  explicit FeedbackPage(QWidget* parent = nullptr);

  // The Submit button's action: checks the form, then sends.
  void submit();
  // The body from the form and the current user, keys in the service's order.
  Json buildBody() const;

  bool isLoading() const { return loading_; }
  QString category() const { return category_; }
  QString complaint() const { return complaint_; }
  OutlinedDropdownButton* categoryField() const { return categoryField_; }
  OutlinedTextField* commentField() const { return commentField_; }
  BrandElevatedButton* submitButton() const { return submitButton_; }

 signals:
  // The page is done (sent); the navigator closes it when it is on top.
  void finished();

 private:
  void submitFeedback(const Json& body);
  void setLoading(bool loading);
  void closePage();

  bool loading_ = false;
  QString category_ = kCategories.first();
  QString complaint_;
  OutlinedDropdownButton* categoryField_;
  OutlinedTextField* commentField_;
  BrandElevatedButton* submitButton_;
};

}  // namespace wf
