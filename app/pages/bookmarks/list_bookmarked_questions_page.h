// "Bookmarked Questions": the newest bookmarks, each a card that opens its preview or deletes
// the bookmark after a confirmation.
#pragma once

#include "models/bookmarked_question.h"
#include "models/course_session.h"
#include "models/topic.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QToolButton;

namespace wf::db {
class DbConnection;
}

namespace wf {

class ClampedText;
class StatusSwitch;

// Reads the cards share for as long as the page lives, so a subject's topics, a session or a
// session's question topics that one card has read is not read again by later cards. Keys
// carry the content type, since two content folders may use the same ids.
struct BookmarkLookups {
  QHash<QString, std::vector<Topic>> courseTopics;  // content type/subject id
  QHash<QString, CourseSession> courseSessions;     // content type/session id
  QHash<QString, QHash<int, int>> questionTopics;   // content type/session id -> question id -> topic id
  static QString key(const QString& contentType, int id) {
    return contentType + QLatin1Char('/') + QString::number(id);
  }
};

class BookmarkedQuestionSlab : public QWidget {
  Q_OBJECT
 public:
  BookmarkedQuestionSlab(std::shared_ptr<BookmarkedQuestion> bookmark, std::shared_ptr<BookmarkLookups> lookups,
                         std::function<void(const std::shared_ptr<BookmarkedQuestion>&)> onDelete,
                         QWidget* parent = nullptr);

  // The subject's glyph from the subject icon table; empty for a code the table lacks.
  static QString subjectGlyph(const QString& courseCode);
  // The stored question as the card shows it: its tags taken out, then its character
  // references read ("sin&#x2061;θ" shows as "sin⁡θ").
  static QString plainQuestion(const QString& html);

  QString headline() const;
  QString questionText() const;
  QString topicTitle() const;
  QString dateText() const;
  QString glyph() const { return glyph_; }
  std::optional<Topic> topic() const { return topic_; }
  std::optional<CourseSession> courseSession() const { return session_; }
  QWidget* openArea() const { return open_; }
  QToolButton* deleteButton() const { return delete_; }

 private:
  void loadTopic();
  void getTopic();
  void loadQuestionTopic();
  void loadSession();
  void refreshTexts();
  void open();

  std::shared_ptr<BookmarkedQuestion> bookmark_;
  std::shared_ptr<BookmarkLookups> lookups_;
  std::optional<Topic> topic_;
  std::optional<CourseSession> session_;
  QString glyph_;
  QWidget* open_;
  ClampedText* topicLabel_;
  ClampedText* headline_;
  ClampedText* question_;
  QToolButton* delete_;
};

class ListBookmarkedQuestionsPage : public QWidget {
  Q_OBJECT
 public:
  // Reads the run's database unless given another connection.
  explicit ListBookmarkedQuestionsPage(QWidget* parent = nullptr, db::DbConnection* connection = nullptr);

  bool isLoading() const { return loading_; }
  const std::vector<std::shared_ptr<BookmarkedQuestion>>& bookmarks() const { return bookmarks_; }
  std::optional<QString> readError() const { return readError_; }
  // The list, or the wait or notice shown in its place.
  QWidget* bodyContent() const;
  StatusSwitch* status() const { return status_; }
  QList<BookmarkedQuestionSlab*> cards() const;

  void refreshData();
  void onDeleteClick(const std::shared_ptr<BookmarkedQuestion>& bookmark);

  // Told once a page, when stored bookmarks do not read and are left out of the list.
  static inline const QString kSomeUnreadable =
      QStringLiteral("Some bookmarked questions could not be read and are not listed.");

 signals:
  void loaded();

 private:
  void rebuild();
  db::DbConnection* connection_;
  bool loading_ = false;
  std::vector<std::shared_ptr<BookmarkedQuestion>> bookmarks_;
  std::optional<QString> readError_;
  bool toldUnreadable_ = false;
  std::shared_ptr<BookmarkLookups> lookups_ = std::make_shared<BookmarkLookups>();
  QWidget* body_;
  StatusSwitch* status_ = nullptr;
};

}  // namespace wf
