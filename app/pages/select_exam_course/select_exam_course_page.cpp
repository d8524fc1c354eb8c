/*
 * Loads the subjects of one content type, lets the user tick some and hands the selection to the
 * preparation page. Loading tries the cache first and falls back to the content files; it ends in
 * showCourses() or showFailure(), and both emit loaded(). The page and its rows share one
 * ExamCourseSelection: a tapped header comes back to onCourseSelected(), which changes the
 * selection and has the matching row redraw itself from it. startExam() then empties that
 * selection into a new ExamPrepareDto.
 */
#include "pages/select_exam_course/select_exam_course_page.h"

#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "database/cache/cache_handler.h"
#include "dto/app_global_provider.h"
#include "dto/exam/exam_prepare_dto.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "support/file_reader/file_reader.h"
#include "support/file_reader/file_reader_json.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/navigator.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/core/product_type.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace wf {

// Starts with an empty body holding only the status switch, which later receives either the list
// or the failure view. Loading waits for the event loop, so a caller can connect to loaded() right
// after construction.
SelectExamCoursePage::SelectExamCoursePage(QString contentType, QWidget* parent)
    : PlatformLayout(
          {.body = new QWidget, .title = "Select Subject Sessions", .subtitle = "Select between 1 - 4 subjects"},
          parent),
      contentType_(std::move(contentType)) {
  setObjectName("SelectExamCoursePage");
  auto* bodyColumn = new QVBoxLayout(body());
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  bodyColumn->addWidget(status_);
  // Started once; the page never reloads while it lives.
  QTimer::singleShot(0, this, &SelectExamCoursePage::loadFromCache);
}

void SelectExamCoursePage::loadFromCache() {
  BackgroundOp::follow(this, CacheHandler::instance().getCoursesList(contentType_),
                       [this](std::optional<std::vector<Course>> cached) {
                         // An empty cached list counts as no cache at all, so the files are read
                         // again.
                         if (cached && !cached->empty()) {
                           showCourses(std::move(*cached));
                         } else {
                           loadFromFiles();
                         }
                       },
                       // A cached value that cannot be read is only a lost shortcut: read the content files.
                       {"Cached subject list unreadable", [this](const QString&) { loadFromFiles(); }});
}

// Expects at least one subject. One name gives the singular sentence; "PHY" and "CRK" give "PHY,
// CRK are not listed" and the plural wording.
QString SelectExamCoursePage::leftOutText(const std::vector<LeftOutSubject>& leftOut) {
  QStringList names;
  for (const LeftOutSubject& subject : leftOut) names << subject.course.course_code;
  if (names.size() == 1)
    return names.front() + QStringLiteral(
                               " is not listed: its file in the question bank could not be read. "
                               "Reinstalling the app may mend it.");
  return names.join(QStringLiteral(", ")) + QStringLiteral(
                                                " are not listed: their files in the question bank could "
                                                "not be read. Reinstalling the app may mend them.");
}

void SelectExamCoursePage::loadFromFiles() {
  BackgroundOp::follow(
      this, FileReader::contentType(contentType_).listCoursesWithSessions(),
      [this](CourseListing listing) {
        // It is a failure only when nothing could be listed and something was left out. A folder
        // with no subjects and none left out still shows an empty list.
        if (listing.courses.empty() && !listing.leftOut.empty()) return showFailure();
        // Not awaited: the list is shown whatever becomes of the write. One that
        // leaves a subject out is not kept: it would hide that subject for days.
        if (listing.leftOut.empty())
          BackgroundOp::follow(this, CacheHandler::instance().setCourseList(contentType_, listing.courses), [] {},
                               {"Subject list not cached", [](const QString&) {}});
        showCourses(std::move(listing.courses), listing.leftOut.empty() ? QString() : leftOutText(listing.leftOut));
      },
      {"Subject list could not be loaded", [this](const QString&) { showFailure(); }});
}

// Puts the user's own subjects to use in ordering the list, builds the note, the list and the
// start button, and then shows them. A user without stored subjects gives an empty id list.
void SelectExamCoursePage::showCourses(std::vector<Course> courses, const QString& leftOut) {
  QStringList userIds;
  if (const std::optional<User> user = PrefsHandler::getUser(); user && user->subjects)
    for (const auto& [id, code] : *user->subjects) userIds << id;
  courses_ = ExamCourseSelection::reorderCourses(courses, userIds);

  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(12);
  if (!leftOut.isEmpty()) {
    auto* note = new AlertMessage(AlertMessageType::info, leftOut, true);
    note->setObjectName("LeftOutSubjects");
    column->addWidget(note);
  }
  // The rows are built while the list scrolls, long after this call has returned, so the builder
  // holds its own shared copy of the ordered courses instead of a reference to a local.
  const auto shown = std::make_shared<std::vector<Course>>(*courses_);
  column->addWidget(PlatformWidgets::platformListType(
                        [this, shown](int index) -> QWidget* {
                          auto* row = new SelectExamCourseRow((*shown)[std::size_t(index)], selection_,
                                                              [this](const Course& c) { onCourseSelected(c); });
                          // Rows that have since been destroyed leave null pointers behind. They
                          // are dropped before each new row is added, so the list does not keep
                          // growing.
                          rows_.removeIf([](const QPointer<SelectExamCourseRow>& r) { return r.isNull(); });
                          rows_ << row;
                          return row;
                        },
                        int(shown->size()), 3),
                    1);
  start_ = new BrandElevatedButton("Start Exam", [this] { startExam(); }, {.size = QSize(350, 40)});
  start_->setObjectName("StartExamButton");
  column->addWidget(start_, 0, Qt::AlignHCenter);
  status_->showContent(box);

  // Runs once control is back in the event loop, so loaded() is emitted before the preselected
  // subjects are ticked.
  QTimer::singleShot(0, this, &SelectExamCoursePage::loadPreselectedCourses);
  emit loaded();
}

void SelectExamCoursePage::showFailure() {
  // Ends isLoading(), which would otherwise stay true because courses_ is never set on this path.
  // A listener to loaded() must ask hasFailed() to tell the two endings apart.
  failed_ = true;
  auto* box = new QWidget;
  box->setObjectName("LoadFailure");
  auto* column = new QVBoxLayout(box);
  column->setSpacing(12);
  column->addStretch(1);
  QLabel* title = textLabel(
      kLoadFailedTitle, {.px = 16, .weight = QFont::Bold, .align = Qt::AlignCenter, .name = "LoadFailureTitle"}, box);
  QLabel* text = textLabel("The question bank may be damaged. Go back and try again, or reinstall the app.",
                           {.wrap = true, .align = Qt::AlignCenter}, box);
  auto* back = new BrandOutlinedButton("Go Back", [this] { Navigator::closePageOf(this); });
  back->setObjectName("GoBackButton");
  column->addWidget(title);
  column->addWidget(text);
  column->addWidget(back, 0, Qt::AlignHCenter);
  column->addStretch(1);
  status_->showFailedView(box);
  emit loaded();
}

// Ticks the product's preselected subjects in list order, through the same path as a tap. That
// path toggles, so this must run only once per load: a second run would untick them.
void SelectExamCoursePage::loadPreselectedCourses() {
  if (!courses_) return;
  const auto& preselected = ProductType::instance().preselectedCourseIds;
  for (const Course& c : *courses_)
    if (std::find(preselected.begin(), preselected.end(), c.id) != preselected.end()) onCourseSelected(c);
}

// A refused subject brings up the message, and its row is refreshed all the same. A row not built
// yet needs no refresh, since it reads the selection when it is constructed.
void SelectExamCoursePage::onCourseSelected(const Course& course) {
  if (selection_->toggle(course) == ExamCourseSelection::Toggle::TooMany)
    Helpers::showMessage(this, ExamCourseSelection::kTooManyMessage);
  for (SelectExamCourseRow* row : rows())
    if (row->course().id == course.id) row->refresh();
}

void SelectExamCoursePage::refreshRows() {
  for (SelectExamCourseRow* row : rows()) row->refresh();
}

// Gives only the rows still alive. The result holds plain pointers, so use it at once and do not
// keep it.
QList<SelectExamCourseRow*> SelectExamCoursePage::rows() const {
  QList<SelectExamCourseRow*> out;
  for (const auto& r : rows_)
    if (r) out << r.data();
  return out;
}

BrandElevatedButton* SelectExamCoursePage::startButton() const { return start_; }

// Does nothing but show a message when no subject is ticked. Otherwise the order matters: sessions
// are drawn for the "Random" entries while they are still in the selection, then the entries move
// to the dto, and the rows are redrawn from the emptied selection.
void SelectExamCoursePage::startExam() {
  if (selection_->isEmpty()) {
    Helpers::showMessage(this, ExamCourseSelection::kNoneMessage);
    return;
  }
  selection_->drawRandomSessions(*courses_);
  auto dto = std::make_shared<ExamPrepareDto>();
  const std::optional<User>& user = AppGlobalProvider::instance().user();
  // The name falls back to "User" when nobody is signed in.
  dto->username = user ? user->username : QStringLiteral("User");
  dto->contentType = contentType_;
  // Each start gets a new controller with 120 minutes, exam mode and no shuffling, so options
  // changed for an earlier exam do not carry over.
  dto->controller = std::make_shared<PrepareExamController>();
  dto->controller->duration = 120;
  dto->controller->mode = QStringLiteral("exam");
  dto->controller->shuffle = false;
  // Emptied at once, so every subject is unticked on the way back; the entries live on in the dto.
  dto->examCourses = selection_->takeAll();
  refreshRows();
  Navigator::pushOnRoot("/prepare-exam-page", dto);
}

}  // namespace wf
