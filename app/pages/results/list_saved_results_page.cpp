/*
 * Lists the saved results, and lets the user open, upload or delete each. refreshData() reads the
 * rows into results_ or the reason into loadError_, and rebuild() picks the view from those two.
 * Every row shares its ExamResult with its menu button, so an upload state read later reaches
 * both. A deletion calls the refresh function handed down from the page, which reads the list
 * again and replaces the rows. Callbacks that can outlast a row or the page therefore hold it
 * through a QPointer.
 */
#include "pages/results/list_saved_results_page.h"

#include "actions/network/upload_exam_result.h"
#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/rounded_box.h"
#include "components/text_label.h"
#include "components/spinner.h"
#include "components/status_switch.h"
#include "components/tap_target.h"
#include "components/text_pairs.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "layout/platform_layout.h"
#include "support/exam/exam_numbers.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/navigator.h"
#include "util/core/log.h"
#include "util/helpers/background_op.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace wf {

// ---- menu ----

SavedResultMenuButton::SavedResultMenuButton(ExamResultPtr result, std::function<void()> refresh, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), refresh_(std::move(refresh)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("SavedResultMenu"));
  FocusRing::attach(button_, {.radius = 6});
  button_->setText(QStringLiteral("⋮"));
  button_->setStyleSheet(QStringLiteral("QToolButton { border: none; font-size: 20px; color: %1; }"
                                        "QToolButton::menu-indicator { image: none; }")
                             .arg(pairs::kPrimaryOnWhite.textColour().name()));
  // The menu opens on the press itself; the button has no action of its own.
  button_->setPopupMode(QToolButton::InstantPopup);
  // The glyph is a few pixels wide; the button around it takes a finger's tap.
  button_->setMinimumSize(TapTarget::kMinSide, TapTarget::kMinSide);
  auto* menu = new QMenu(button_);
  // An is_uploaded of 0 gives "Upload Result", 1 or more "Re-upload Result". reloadUploadState()
  // changes the text later by the same limit.
  uploadAction_ =
      menu->addAction(result_->is_uploaded < 1 ? QStringLiteral("Upload Result") : QStringLiteral("Re-upload Result"));
  deleteAction_ = menu->addAction(QStringLiteral("Delete"));
  // The numbers follow the order of the entries; choose() takes 0 as the upload and anything else
  // as the delete.
  connect(uploadAction_, &QAction::triggered, this, [this] { choose(0); });
  connect(deleteAction_, &QAction::triggered, this, [this] { choose(1); });
  button_->setMenu(menu);
  spinner_ = new LoadingIcon(this);
  spinner_->hide();
  row->addWidget(button_);
  row->addWidget(spinner_);
}

QStringList SavedResultMenuButton::entryTexts() const { return {uploadAction_->text(), deleteAction_->text()}; }

void SavedResultMenuButton::choose(int index) {
  if (index == 0) {
    log(QStringLiteral("Selected = Upload Result"));
    upload();
  } else {
    log(QStringLiteral("Selected = Delete"));
    confirmDelete();
  }
}

// The spinner takes the place of the glyph while an upload runs. Only the upload entry is
// disabled; the menu still opens and Delete stays available.
void SavedResultMenuButton::setLoading(bool loading) {
  loading_ = loading;
  uploadAction_->setEnabled(!loading);
  spinner_->setVisible(loading);
  button_->setText(loading ? QString() : QStringLiteral("⋮"));
}

void SavedResultMenuButton::upload() {
  if (loading_) return;  // this row's upload is still running
  // Set before the first read starts, so a second choice during that read is already turned away
  // by the check above.
  setLoading(true);
  // The list may be rebuilt while the upload runs, which replaces this row. The lambdas check self
  // before touching the button, and hold the result by its shared pointer so the data outlives the
  // row.
  QPointer<SavedResultMenuButton> self(this);
  ExamResultPtr result = result_;
  auto send = [self, result] {
    if (!self) return;
    UploadExamResult upload(*result, AppGlobalProvider::instance().user());
    // The callback tells only whether the upload is running, not how it ended. When it reports
    // false, the stored row is read to learn whether the result now counts as uploaded.
    upload.run(self, [self](bool loading) {
      if (!self) return;
      self->setLoading(loading);
      if (!loading) self->reloadUploadState();
    });
  };
  // The subject rows are read only if the result carries none yet. They are kept in the shared
  // result, so a second upload from this row goes straight to send().
  if (result_->examCourseResults.empty()) {
    BackgroundOp::follow(this, ExamCourseResultDb().fetchByExamReference(result_->reference),
                         [result, send](std::vector<ExamCourseResult> rows) {
                           result->examCourseResults = std::move(rows);
                           int questions = 0;
                           for (const auto& r : result->examCourseResults) questions += r.num_of_questions;
                           // Summed from the rows just read, for example 40 + 60 = 100, and set
                           // before send() passes the result on.
                           result->num_of_questions = questions;
                           send();
                         },
                         {QStringLiteral("The subject results could not be read"), [self](const QString&) {
                            if (!self) return;
                            // send() is not reached on this path, so the wait has to be ended here
                            // or the entry would stay disabled.
                            self->setLoading(false);
                            Helpers::showMessage(self, QStringLiteral("Operation failed"));
                          }});
  } else {
    send();
  }
}

void SavedResultMenuButton::reloadUploadState() {
  BackgroundOp::follow(this, ExamResultDb().fetchByReference(result_->reference),
                       [this](const std::optional<ExamResult>& stored) {
                         // No stored row, or one still below 1 as after an upload that did not
                         // succeed, leaves the entry's text and the result unchanged.
                         if (!stored || stored->is_uploaded < 1) return;
                         result_->is_uploaded = stored->is_uploaded;
                         uploadAction_->setText(QStringLiteral("Re-upload Result"));
                       },
                       {QStringLiteral("The upload state of this result could not be read")});
}

void SavedResultMenuButton::confirmDelete() {
  // The dialog's answer may come after this row is gone, so the id and the refresh function are
  // copied out and the button is held weakly.
  QPointer<SavedResultMenuButton> self(this);
  const int id = result_->id.value_or(-1);
  std::function<void()> refresh = refresh_;
  ConfirmDialog::show(
      QStringLiteral("Delete?"), QStringLiteral("Do you want to delete this exam"),
      [id, refresh, self] {
        // The deletion is tied to the window and not to the row, so a rebuild of the list
        // meanwhile does not take its context away. If the row has gone before the answer, nothing
        // is deleted.
        QWidget* context = self ? self->window() : nullptr;
        if (!context) return;
        BackgroundOp::follow(context, ExamResultDb().deleteById(id),
                             [refresh](const Res&) {
                               if (refresh) refresh();
                             },
                             {QStringLiteral("The result could not be deleted")});
      },
      window());
}

// ---- row ----

QString SavedResultItem::scoreText(const ExamResult& result) {
  // The same flag makes open() refuse the result, so the score does not show in the list either.
  if (!result.show_result) return QStringLiteral("Score: ***");
  // Each subject counts for 100: a score_percent of 250 over 4 subjects reads as 250 out of 400.
  return realText(result.score_percent) + QLatin1Char('/') + QString::number(result.num_of_courses * 100);
}

SavedResultItem::SavedResultItem(ExamResultPtr result, std::function<void()> refresh, QWidget* parent)
    : RoundedBox(Qt::white, 8, fixed::grey300(), parent), result_(std::move(result)) {
  setObjectName(QStringLiteral("SavedResultItem"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  open_ = new QToolButton(this);
  open_->setObjectName(QStringLiteral("OpenSavedResult"));
  FocusRing::attach(open_, {.radius = 6});
  open_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  open_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  open_->setCursor(Qt::PointingHandCursor);
  auto* lines = new QVBoxLayout(open_);
  lines->setContentsMargins(8, 8, 8, 8);
  lines->setSpacing(6);
  const QString ends[6] = {
      scoreText(*result_),
      result_->content_type.toUpper(),
      QString::number(result_->num_of_courses) + QStringLiteral(" Subject(s)"),
      QStringLiteral("Duration: ") + QString::number(result_->duration) + QStringLiteral(" mins"),
      result_->created_at.value_or(QString()),
      Helpers::ucfirst(result_->exam_type),
  };
  for (int line = 0; line < 3; ++line) {
    auto* l = new QHBoxLayout;
    const TextStyle body{.colour = fixed::grey800(), .passClicks = true};
    const TextStyle style =
        line == 0   ? TextStyle{.px = 15, .weight = QFont::Bold, .colour = Qt::black, .passClicks = true}
        : line == 2 ? TextStyle{.px = 11, .colour = fixed::grey700(), .passClicks = true}  // grey 700 reads on white
                    : body;
    QLabel* start = textLabel(ends[line * 2], style, open_);
    // On the last line the right text keeps the body style, and only the left one is small.
    QLabel* end = textLabel(ends[line * 2 + 1], line == 2 ? body : style, open_);
    labels_ << start << end;
    l->addWidget(start);
    l->addStretch();
    l->addWidget(end);
    lines->addLayout(l);
  }
  // A tool button takes its size hint from its own text and icon, not from a layout set on it, so
  // without this the lines would be cut off. It must follow the loop, once the layout is filled.
  open_->setMinimumHeight(lines->sizeHint().height());
  connect(open_, &QToolButton::clicked, this, &SavedResultItem::open);
  row->addWidget(open_, 1);
  menu_ = new SavedResultMenuButton(result_, std::move(refresh), this);
  row->addWidget(menu_, 0, Qt::AlignTop);
}

QStringList SavedResultItem::texts() const {
  QStringList out;
  for (QLabel* l : labels_) out << l->text();
  return out;
}

void SavedResultItem::open() {
  if (!result_->show_result) {
    Helpers::showMessage(this, QStringLiteral("This result is only accessible to your tutor"));
    return;
  }
  Navigator::pushOnRoot(QStringLiteral("/exam-preview-page"), result_);
}

// ---- page ----

ListSavedResultsPage::ListSavedResultsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ListSavedResultsPage"));
  body_ = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch;
  bodyLayout->addWidget(status_);
  PlatformLayout::Options options;
  options.title = QStringLiteral("Saved Results");
  options.body = body_;
  auto* frame = new PlatformLayout(options, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  // Shows the wait first, as neither results_ nor loadError_ is set yet; refreshData() then
  // replaces it.
  rebuild();
  refreshData();
}

void ListSavedResultsPage::refreshData() {
  BackgroundOp::follow(this, ExamResultDb().fetchAll(),
                       [this](std::vector<ExamResult> rows) {
                         std::vector<ExamResultPtr> list;
                         // Each row moves into a shared object, which the item and its menu button
                         // then hold together.
                         for (auto& r : rows) list.push_back(std::make_shared<ExamResult>(std::move(r)));
                         results_ = std::move(list);
                         loadError_.clear();
                         rebuild();
                         emit loaded();
                       },
                       {QStringLiteral("Saved results"), [this](const QString&, const QString& reason) {
                          // Say what is wrong and where the file is; the file itself is left as it is.
                          loadError_ = reason;
                          // A failed opening names the file already; a statement that fails later does not.
                          const QString file = QDir::toNativeSeparators(db::DbConnection::instance().databasePath());
                          // Adds the path only when the reason lacks it, so it is not shown twice.
                          if (!file.isEmpty() && !loadError_.contains(file))
                            loadError_ += QStringLiteral(" (database file: %1)").arg(file);
                          // A list read earlier stays on screen when a later refresh fails; the
                          // error view is for a page that has nothing to show. loaded() is emitted
                          // either way.
                          if (!results_) rebuild();
                          emit loaded();
                        }});
}

QString ListSavedResultsPage::loadErrorText() const {
  if (loadError_.isEmpty()) return {};
  return QStringLiteral("Your saved results could not be read. ") + loadError_;
}

QWidget* ListSavedResultsPage::bodyContent() const { return status_->current(); }

// An unset results_ means not read yet, an empty one means read and nothing saved. The error
// counts only while results_ is unset, so the order of the branches matters.
void ListSavedResultsPage::rebuild() {
  if (!results_ && !loadError_.isEmpty()) {
    auto* failure = new QWidget;
    auto* box = new QVBoxLayout(failure);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);
    // Break long paths after their separators so they wrap in a narrow window.
    QString shown = loadErrorText();
    // The zero-width spaces go into the shown copy alone; loadErrorText() still returns the plain
    // path.
    shown.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    box->addWidget(new AlertMessage(AlertMessageType::danger, shown, true));
    QPointer<ListSavedResultsPage> self(this);
    auto* tryAgain = new BrandOutlinedButton(QStringLiteral("Try again"), [self] {
      if (!self) return;
      // The error is cleared before rebuild(), which would otherwise draw this same view again and
      // not the wait.
      self->loadError_.clear();
      self->rebuild();
      self->refreshData();
    });
    tryAgain->setObjectName(QStringLiteral("TryAgainButton"));
    box->addWidget(tryAgain, 0, Qt::AlignHCenter);
    box->addStretch(1);
    status_->showFailedView(failure);
  } else if (!results_) {
    status_->showLoading();
  } else if (results_->empty()) {
    status_->showEmpty();
  } else {
    // A copy of the pointers for the row builder, so it does not depend on results_, which a
    // refresh replaces.
    const auto results = *results_;
    QPointer<ListSavedResultsPage> self(this);
    // Rows and an open delete dialog keep this function and may call it after the page is gone; it
    // then does nothing.
    auto refresh = [self] {
      if (self) self->refreshData();
    };
    status_->showContent(PlatformWidgets::platformListType(
        [results, refresh](int i) -> QWidget* { return new SavedResultItem(results[i], refresh); }, int(results.size()),
        results.size() < 3 ? 2 : 3));
  }
}

}  // namespace wf
