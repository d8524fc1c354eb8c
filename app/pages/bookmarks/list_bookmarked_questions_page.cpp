/*
 * Shows the stored bookmarks as cards that can be opened or deleted. The page reads the list from
 * the database in the background, and rebuild turns the current state into a loading, failed,
 * empty or list view. A card draws at once from its bookmark, then fills in topic and session as
 * they are read. The cards share one BookmarkLookups, so what one card has read is there for the
 * next. A confirmed deletion ends in a fresh read of the list, whether it succeeded or not.
 */
#include "pages/bookmarks/list_bookmarked_questions_page.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/rounded_box.h"
#include "components/status_switch.h"
#include "components/tap_card.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "database/bookmarked_question_db.h"
#include "dialogs/message_dialog.h"
#include "layout/platform_layout.h"
#include "components/clamped_text.h"
#include "pages/select_exam_course/course_row_display.h"
#include "support/file_reader/file_reader_json.h"
#include "support/html/rules/html_node.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {

namespace {

// CourseRowDisplay's glyph for codes outside the table; no code of the table maps to it.
const QString kNotInTable = QStringLiteral("auto_stories");

// The card's upper row: one tap target over its parts.
class TapArea : public QWidget {
 public:
  TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // The release must fall inside the area, so a press that is dragged off before letting go does
  // not open anything.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// ---- card ----

QString BookmarkedQuestionSlab::subjectGlyph(const QString& courseCode) {
  // An empty result means that the code has no icon of its own.
  const QString glyph = CourseRowDisplay::iconFor(courseCode);
  return glyph == kNotInTable ? QString() : glyph;
}

QString BookmarkedQuestionSlab::plainQuestion(const QString& html) {
  // Tags are removed before character references are decoded. The other way round, "a &lt;b&gt; c"
  // would first become "a <b> c", and the "<b>" the question meant to show would be dropped as a
  // tag.
  return html::decodeCharacterReferences(Helpers::removeHtmlTags(html));
}

BookmarkedQuestionSlab::BookmarkedQuestionSlab(std::shared_ptr<BookmarkedQuestion> bookmark,
                                               std::shared_ptr<BookmarkLookups> lookups,
                                               std::function<void(const std::shared_ptr<BookmarkedQuestion>&)> onDelete,
                                               QWidget* parent)
    : QWidget(parent), bookmark_(std::move(bookmark)), lookups_(std::move(lookups)) {
  const PartnerParams& edition = PartnerParams::instance();
  setObjectName(QStringLiteral("BookmarkedQuestionSlab"));
  // A margin round the bordered card keeps the cards of the grid apart.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(5, 5, 5, 5);
  auto* card = new RoundedBox(Qt::white, 8, fixed::grey300(), this);
  card->setObjectName(QStringLiteral("BookmarkCard"));
  outer->addWidget(card);

  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(10, 10, 10, 6);
  column->setSpacing(4);

  // The tap area covers the upper row alone. The delete button lies outside it, so a click there
  // does not open the bookmark as well.
  open_ = new TapArea([this] { open(); }, this);
  open_->setObjectName(QStringLiteral("OpenBookmark"));
  auto* upper = new QHBoxLayout(open_);
  upper->setContentsMargins(0, 0, 0, 0);
  upper->setSpacing(12);

  auto* box = new RoundedBox(Qt::white, 8, edition.primary500(), open_);
  box->setObjectName(QStringLiteral("SubjectBox"));
  box->setFixedSize(90, 90);
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(4, 6, 4, 4);
  boxColumn->setSpacing(3);
  glyph_ = subjectGlyph(bookmark_->course_code);
  auto* circle = new IconCircle(pairs::kButton.fillColour(), glyph_, 22, 26, box);
  circle->setObjectName(QStringLiteral("SubjectCircle"));
  boxColumn->addWidget(circle, 0, Qt::AlignHCenter);
  // The topic is not known yet: this label and the headline start empty and get their text from
  // refreshTexts.
  topicLabel_ = new ClampedText(QString(), 2, box);
  topicLabel_->setObjectName(QStringLiteral("TopicTitle"));
  QFont small = topicLabel_->font();
  small.setPixelSize(10);
  topicLabel_->setFont(small);
  topicLabel_->setColour(fixed::grey800());
  topicLabel_->setAlignment(Qt::AlignHCenter);
  boxColumn->addWidget(topicLabel_);
  boxColumn->addStretch(1);
  upper->addWidget(box, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  headline_ = new ClampedText(QString(), 1, open_);
  headline_->setObjectName(QStringLiteral("Headline"));
  QFont medium = headline_->font();
  medium.setPixelSize(15);
  medium.setWeight(QFont::Medium);
  headline_->setFont(medium);
  headline_->setColour(fixed::ink());
  question_ = new ClampedText(plainQuestion(bookmark_->question), 2, open_);
  question_->setObjectName(QStringLiteral("QuestionText"));
  question_->setColour(fixed::grey700());
  texts->addWidget(headline_);
  texts->addWidget(question_);
  texts->addStretch(1);
  upper->addLayout(texts, 1);
  column->addWidget(open_);

  auto* lower = new QHBoxLayout;
  lower->setContentsMargins(0, 0, 0, 0);
  lower->addWidget(textLabel(dateText(),
                             {.colour = fixed::grey600(),
                              .name = QStringLiteral("BookmarkDate"),
                              .box = QStringLiteral("background: transparent;")},
                             this));
  lower->addStretch(1);
  delete_ = new QToolButton(this);
  delete_->setObjectName(QStringLiteral("DeleteBookmark"));
  delete_->setFont(Icons::materialFont(22));
  delete_->setText(Icons::material(QStringLiteral("delete")));
  delete_->setToolTip(QStringLiteral("Delete"));
  delete_->setCursor(Qt::PointingHandCursor);
  // A radius of 20 is half of the 40-pixel side, which makes the focus ring and the hover
  // background circles; change the three together.
  delete_->setFixedSize(40, 40);
  FocusRing::attach(delete_, {.radius = 20});
  delete_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; padding: 0; }"
                                        "QToolButton:hover { background: %2; border-radius: 20px; }")
                             .arg(fixed::red500().name(), fixed::red50().name()));
  // The handler holds its own reference to the record and hands it to the page, which asks for
  // confirmation. The card deletes nothing itself, and without a callback the button does nothing.
  auto bookmarkRef = bookmark_;
  connect(delete_, &QToolButton::clicked, this, [onDelete, bookmarkRef] {
    if (onDelete) onDelete(bookmarkRef);
  });
  lower->addWidget(delete_);
  column->addLayout(lower);

  // The labels must exist by now. The first call shows what the bookmark alone gives, and the two
  // loads may find their data in the shared lookups and refresh the texts at once.
  refreshTexts();
  loadTopic();
  loadSession();
}

QString BookmarkedQuestionSlab::headline() const {
  // A bookmark without a session (a topic practice, a retake, or one not read yet) leaves it
  // out rather than showing an empty part between two dashes.
  const QString session = session_ ? session_->session : QString();
  // Course "MTH", session "2019" and number 5 give "MTH - 2019 - No 5"; without the session it is
  // "MTH - No 5".
  return bookmark_->course_code + (session.isEmpty() ? QString() : QStringLiteral(" - ") + session) +
         QStringLiteral(" - No ") + QString::number(bookmark_->question_no);
}

QString BookmarkedQuestionSlab::questionText() const { return question_->text(); }
QString BookmarkedQuestionSlab::topicTitle() const { return topic_ ? topic_->title : QString(); }
// The stored text is shown as it is, without parsing; a record that has none shows the word
// "date". It is read once, when the card is built.
QString BookmarkedQuestionSlab::dateText() const { return bookmark_->created_at.value_or(QStringLiteral("date")); }

// Can run at any stage of loading: a missing session shortens the headline and a missing topic
// gives an empty title.
void BookmarkedQuestionSlab::refreshTexts() {
  headline_->setText(headline());
  topicLabel_->setText(topicTitle());
}

// First step of a chain: the subject's topics, then the session's map from question to topic, then
// getTopic, which needs both. The content type is part of the key because the same id is looked up
// through a reader for that type. A failed read ends the chain and stores nothing, so a card built
// later tries again.
void BookmarkedQuestionSlab::loadTopic() {
  const QString key = BookmarkLookups::key(bookmark_->content_type, bookmark_->course_id);
  if (lookups_->courseTopics.contains(key)) {
    loadQuestionTopic();
    return;
  }
  QPointer<BookmarkedQuestionSlab> self(this);
  // The callback holds the lookups itself, so storing the result does not depend on the card; the
  // next step does. The key appears when a read ends, so cards built together may each read the
  // same subject, and the later result replaces the earlier one.
  auto lookups = lookups_;
  BackgroundOp::follow(this, FileReaderJson(bookmark_->content_type).getTopics(bookmark_->course_id),
                       [self, lookups, key](std::vector<Topic> topics) {
                         lookups->courseTopics.insert(key, std::move(topics));
                         if (self) self->loadQuestionTopic();
                       },
                       // The card goes on without a topic.
                       {QStringLiteral("Bookmark: the subject's topics could not be read"), [](const QString&) {}});
}

// The bookmark has no topic of its own: the question record names it.
void BookmarkedQuestionSlab::loadQuestionTopic() {
  const QString key = BookmarkLookups::key(bookmark_->content_type, bookmark_->course_session_id);
  if (lookups_->questionTopics.contains(key)) {
    getTopic();
    return;
  }
  QPointer<BookmarkedQuestionSlab> self(this);
  auto lookups = lookups_;
  BackgroundOp::follow(this, FileReaderJson(bookmark_->content_type).listQuestions(bookmark_->course_session_id),
                       [self, lookups, key](const std::vector<Question>& questions) {
                         // Questions without a topic are left out, so getTopic finds no entry for
                         // them. The map is stored even when it is empty: the presence of the key
                         // means that the session was read, and spares other cards the same read.
                         QHash<int, int> topics;
                         for (const Question& q : questions)
                           if (q.topic_id) topics.insert(q.id, *q.topic_id);
                         lookups->questionTopics.insert(key, topics);
                         if (self) self->getTopic();
                       },
                       // The card goes on without a topic.
                       {QStringLiteral("Bookmark: the session's questions could not be read"), [](const QString&) {}});
}

// Runs once both lookups hold their key, as the two steps before it ensure. This matters because
// operator[] on a Qt map adds an empty entry for a missing key, which contains would later take
// for a finished read.
void BookmarkedQuestionSlab::getTopic() {
  const auto& topics = lookups_->courseTopics[BookmarkLookups::key(bookmark_->content_type, bookmark_->course_id)];
  const auto& questionTopics =
      lookups_->questionTopics[BookmarkLookups::key(bookmark_->content_type, bookmark_->course_session_id)];
  // Cleared first, so that a question without a topic, or a topic id missing from the subject's
  // list, leaves the title empty. If the map gives topic 3 for the question, the loop below looks
  // for the topic whose id is 3.
  topic_.reset();
  if (questionTopics.contains(bookmark_->question_id)) {
    const int topicId = questionTopics.value(bookmark_->question_id);
    for (const Topic& t : topics)
      if (t.id == topicId) {
        topic_ = t;
        break;
      }
  }
  refreshTexts();
}

// Independent of the topic chain: either may finish first, and each refreshes the texts with what
// is known by then.
void BookmarkedQuestionSlab::loadSession() {
  const QString key = BookmarkLookups::key(bookmark_->content_type, bookmark_->course_session_id);
  if (lookups_->courseSessions.contains(key)) {
    session_ = lookups_->courseSessions.value(key);
    refreshTexts();
    return;
  }
  QPointer<BookmarkedQuestionSlab> self(this);
  auto lookups = lookups_;
  BackgroundOp::follow(
      this,
      FileReaderJson(bookmark_->content_type).getCourseSession(bookmark_->course_id, bookmark_->course_session_id),
      [self, lookups, key](CourseSession session) {
        // The session is copied into the lookups before it is moved into the card; the reverse
        // order would store a moved-from session for the other cards.
        lookups->courseSessions.insert(key, session);
        if (!self) return;
        self->session_ = std::move(session);
        self->refreshTexts();
      },
      // The card goes on without its session.
      {QStringLiteral("Bookmark: the session could not be read"), [](const QString&) {}});
}

void BookmarkedQuestionSlab::open() {
  // Pushes the shared record, not a copy, in the type that the preview route is registered with.
  Navigator::pushOnRoot(QStringLiteral("/preview-bookmarked-question-page"), bookmark_);
}

// ---- page ----

ListBookmarkedQuestionsPage::ListBookmarkedQuestionsPage(QWidget* parent, db::DbConnection* connection)
    : QWidget(parent), connection_(connection) {
  setObjectName(QStringLiteral("ListBookmarkedQuestionsPage"));
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("BookmarksBody"));
  // A plain child widget paints the Window colour of its palette only with this set.
  body_->setAutoFillBackground(true);
  QPalette p = body_->palette();
  p.setColor(QPalette::Window, Qt::white);
  body_->setPalette(p);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  bodyLayout->addWidget(status_);
  PlatformLayout::Options options;
  options.title = QStringLiteral("Bookmarked Questions");
  options.body = body_;
  options.backgroundColour = QColor(Qt::white);
  auto* frame = new PlatformLayout(options, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  // Comes last because refreshData calls rebuild at once, and that draws into status_.
  refreshData();
}

// Reads the list anew; used at the start, by the failed view's callback and after a deletion. The
// loading view shows until the read ends. Both outcomes rebuild before they emit loaded, so a
// listener finds the final view in place.
void ListBookmarkedQuestionsPage::refreshData() {
  loading_ = true;
  rebuild();
  QPointer<ListBookmarkedQuestionsPage> self(this);
  BackgroundOp::follow(this, BookmarkedQuestionDb(connection_).fetchAllReadable(),
                       [self](BookmarkList read) {
                         if (!self) return;
                         self->bookmarks_.clear();
                         // Shared pointers, because the page, a card, its delete handler and the
                         // preview may refer to one record at the same time. A later clear of
                         // bookmarks_ then leaves the others' record alive.
                         for (auto& r : read.bookmarks)
                           self->bookmarks_.push_back(std::make_shared<BookmarkedQuestion>(std::move(r)));
                         // rebuild tests loading_ and readError_ before it looks at the list, so
                         // both are reset first. An error kept from an earlier read would hide the
                         // rows that have just arrived.
                         self->readError_.reset();
                         self->loading_ = false;
                         self->rebuild();
                         // Told once for the life of the page: each deletion reads the list again
                         // and would otherwise repeat the message. The bookmarks that could be
                         // read are already on screen by now.
                         if (read.unreadable > 0 && !self->toldUnreadable_) {
                           self->toldUnreadable_ = true;
                           const Helpers::FailureReport reporting;  // stays until it can be read
                           Helpers::showMessage(self, kSomeUnreadable);
                         }
                         emit self->loaded();
                       },
                       {QStringLiteral("Error reading bookmarked questions"), [self](const QString&) {
                          if (!self) return;
                          // The rows of an earlier read are dropped, so a failure is not shown
                          // next to a list that may no longer match the database.
                          self->bookmarks_.clear();
                          self->readError_ = QStringLiteral("The bookmarked questions could not be read");
                          self->loading_ = false;
                          self->rebuild();
                          emit self->loaded();
                        }});
}

// The order of the tests matters: the list is also empty during the first read and after a failed
// one, so testing for empty first would report no bookmarks in both cases.
void ListBookmarkedQuestionsPage::rebuild() {
  if (loading_) {
    status_->showLoading();
  } else if (readError_) {
    QPointer<ListBookmarkedQuestionsPage> self(this);
    status_->showFailed(*readError_, [self] {
      if (self) self->refreshData();
    });
  } else if (bookmarks_.empty()) {
    status_->showEmpty();
  } else {
    // The builder captures copies of the list and the lookups pointer instead of the page. An
    // index keeps its meaning for the rows on screen even if bookmarks_ is refilled meanwhile.
    const auto bookmarks = bookmarks_;
    const auto lookups = lookups_;
    QPointer<ListBookmarkedQuestionsPage> self(this);
    auto onDelete = [self](const std::shared_ptr<BookmarkedQuestion>& b) {
      if (self) self->onDeleteClick(b);
    };
    status_->showContent(PlatformWidgets::platformListType(
        [bookmarks, lookups, onDelete](int i) -> QWidget* {
          return new BookmarkedQuestionSlab(bookmarks[size_t(i)], lookups, onDelete);
        },
        int(bookmarks.size()), 3));
  }
}

QWidget* ListBookmarkedQuestionsPage::bodyContent() const { return status_->current(); }

QList<BookmarkedQuestionSlab*> ListBookmarkedQuestionsPage::cards() const {
  // There may be no content, in which case the result is an empty list.
  QWidget* content = status_->content();
  return content ? content->findChildren<BookmarkedQuestionSlab*>() : QList<BookmarkedQuestionSlab*>{};
}

void ListBookmarkedQuestionsPage::onDeleteClick(const std::shared_ptr<BookmarkedQuestion>& bookmark) {
  // A bookmark from a topic practice or a retake has no session: it is left out, not shown as
  // an empty part between two dashes.
  const QString session = bookmark->session.value_or(QString());
  // Gives, for example, "(MTH - 2019 - Question No 5)". The session comes from the bookmark's own
  // record here, while the card's headline uses the session read from the content files.
  const QString text = QStringLiteral("Do you want to delete this bookmarked question (") + bookmark->course_code +
                       (session.isEmpty() ? QString() : QStringLiteral(" - ") + session) +
                       QStringLiteral(" - Question No ") + QString::number(bookmark->question_no) + QStringLiteral(")");
  QPointer<ListBookmarkedQuestionsPage> self(this);
  // The id is copied now, so the confirmed action needs neither the record nor its card; a record
  // without an id gives -1.
  const int id = bookmark->id.value_or(-1);
  ConfirmDialog::show(
      QStringLiteral("Delete?"), text,
      [self, id] {
        // The page may be gone by the time the dialog is answered; then nothing is deleted.
        if (!self) return;
        BackgroundOp::follow(self.data(), BookmarkedQuestionDb(self->connection_).deleteById(id),
                             [self](const Res& res) {
                               // The list is read again instead of removing the one row, so the
                               // page shows what the database holds. The failure handler does the
                               // same before its message.
                               self->refreshData();
                               Helpers::showMessage(self, res.message);
                             },
                             {QStringLiteral("Error deleting bookmarked question"), [self](const QString&) {
                                self->refreshData();
                                Helpers::showMessage(self, Res::kFailed);
                              }});
      },
      window());
}

}  // namespace wf
