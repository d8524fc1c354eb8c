// The new-thread page ("/forum-create-thread"): a title and a content, sent as a new thread.
// It closes with true once the thread is created, with nothing when cancelled.
#pragma once

#include "models/user.h"
#include "util/core/json.h"

#include <QWidget>

#include <optional>

namespace wf {

class BrandElevatedButton;
class OutlinedTextField;

class CreateThreadPage : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kEmptyFields = QStringLiteral("Title and content cannot be empty");

  explicit CreateThreadPage(QWidget* parent = nullptr);

  // The body of a new thread, keys in the service's order; the author's id is null without one.
  static Json threadBody(const std::optional<User>& user, const QString& title, const QString& content);
  void _submitData(const std::optional<User>& user);

  QString title() const { return title_; }
  QString content() const { return content_; }
  bool isSending() const { return sending_; }
  OutlinedTextField* titleField() const { return titleField_; }
  OutlinedTextField* contentField() const { return contentField_; }
  BrandElevatedButton* cancelButton() const { return cancel_; }
  BrandElevatedButton* submitButton() const { return submit_; }

 signals:
  // Closed: true after a thread was created, false when cancelled.
  void closed(bool created);

 private:
  void setSending(bool sending);
  void closePage(bool created);

  QString title_;
  QString content_;
  bool sending_ = false;
  OutlinedTextField* titleField_;
  OutlinedTextField* contentField_;
  BrandElevatedButton* cancel_;
  BrandElevatedButton* submit_;
};

}  // namespace wf
