/*
 * Lets the user edit practice times row by row on a working copy, book_, and writes it to the
 * preferences only on save. Clicks travel upwards through callbacks: a pill reports its reminder,
 * its WeekItem adds the row key, and the page changes book_. The page then rebuilds the rows from
 * book_ in redraw(), so rows and pills are never updated in place. Saving stores the map first and
 * schedules the reminder check only when that has succeeded.
 */
#include "pages/reminders/practice_reminder_settings_page.h"

#include "components/brand_buttons.h"
#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "components/text_label.h"
#include "fragments/exam/flow_layout.h"
#include "layout/platform_layout.h"
#include "dialogs/select_time_dialog.h"
#include "support/notifications/reminders/work_manager_handler.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/navigator.h"
#include "util/core/clock.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace wf {

namespace {
QColor pillBorder() {
  // A copy, so the alpha set below leaves the edition's own colour alone.
  QColor border = PartnerParams::instance().primary500();
  border.setAlphaF(0.3);
  return border;
}
}  // namespace

// ---- chip ----

ReminderPill::ReminderPill(const ReminderDto& reminder, std::function<void(const ReminderDto&)> onRemove,
                           QWidget* parent)
    : RoundedBox(PartnerParams::instance().primary50(), kHeight / 2, pillBorder(), parent), reminder_(reminder) {
  const PartnerParams& edition = PartnerParams::instance();
  setObjectName(QStringLiteral("ReminderPill"));
  // The box is built with kHeight / 2 = 20 for its corners; holding the height at 40 keeps the
  // ends half circles.
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 0, 6, 0);
  row->setSpacing(4);
  row->addWidget(textLabel(timeText(),
                           {.px = 24,
                            .colour = fixed::ink(),
                            .name = QStringLiteral("PillTime"),
                            .box = QStringLiteral("background: transparent;")},
                           this));
  close_ = new QToolButton(this);
  close_->setObjectName(QStringLiteral("RemovePill"));
  close_->setFont(Icons::materialFont(20));
  close_->setText(Icons::material(QStringLiteral("close")));
  close_->setToolTip(QStringLiteral("Remove"));
  close_->setCursor(Qt::PointingHandCursor);
  close_->setFixedSize(28, 28);
  FocusRing::attach(close_, {.radius = 14, .under = edition.primary50()});
  close_->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }").arg(fixed::red500().name()));
  // The callback and the reminder are captured by value, so the handler does not read the pill's
  // members. A click can lead to redraw(), which discards the row this button sits in.
  connect(close_, &QToolButton::clicked, this, [onRemove, reminder] {
    if (onRemove) onRemove(reminder);
  });
  row->addWidget(close_);
}

QString ReminderPill::timeText() const { return reminder_.timeOfDay().toString(QStringLiteral("HH:mm")); }

// ---- row ----

WeekItem::WeekItem(const QString& key, const QString& label, const std::vector<ReminderDto>& reminders, Add onAdd,
                   Remove onRemove, QWidget* parent)
    : QWidget(parent), key_(key), ticked_(!reminders.empty()), onAdd_(std::move(onAdd)) {
  setObjectName(QStringLiteral("WeekItem"));
  // The check and "add" icons read on the white page (3:1, as icons).
  const QColor primary =
      ReadableColour::readable(PartnerParams::instance().primary500(), Qt::white, ReadableColour::kLargeText);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 10, 4, 10);
  row->setSpacing(8);
  // Only a picture with no click handler: it is ticked when the row was built with at least one
  // reminder. Adding the first time or removing the last one changes it because redraw() makes a
  // new row.
  auto* box = new IconView(ticked_ ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), 24,
                           primary, this);
  box->setObjectName(QStringLiteral("RowCheck"));
  row->addWidget(box, 0, Qt::AlignVCenter);
  QLabel* name =
      textLabel(Helpers::ucfirst(label), {.px = 15, .colour = fixed::ink(), .name = QStringLiteral("RowLabel")}, this);
  const QFont labelFont = name->font();
  // 80 wide, or as wide as the longest day name needs in this font, the same on every row.
  name->setFixedWidth(std::max(80, QFontMetrics(labelFont).horizontalAdvance(QStringLiteral("Wednesday")) + 4));
  row->addWidget(name, 0, Qt::AlignVCenter);
  auto* chips = new QWidget(this);
  chips->setObjectName(QStringLiteral("RowChips"));
  // A line of chips' height with none yet: the first time added moves no row under this one.
  chips->setMinimumHeight(ReminderPill::kHeight);
  auto* flow = new FlowLayout(chips, 8, /*leftAligned=*/true);
  flow->setContentsMargins(0, 0, 0, 0);
  const QString rowKey = key_;
  for (const ReminderDto& r : reminders) {
    // The pill knows only its reminder, so the wrapper adds the key of the row, which the page
    // needs to remove the right entry.
    auto* pill = new ReminderPill(
        r,
        [onRemove, rowKey](const ReminderDto& rem) {
          if (onRemove) onRemove(rowKey, rem);
        },
        chips);
    flow->addWidget(pill);
    pills_ << pill;
  }
  row->addWidget(chips, 1);
  add_ = new QToolButton(this);
  add_->setObjectName(QStringLiteral("AddTime"));
  add_->setFont(Icons::materialFont(26));
  add_->setText(Icons::material(QStringLiteral("add")));
  add_->setToolTip(QStringLiteral("Add a time"));
  add_->setCursor(Qt::PointingHandCursor);
  add_->setFixedSize(40, 40);
  FocusRing::attach(add_, {.radius = 20});
  add_->setStyleSheet(
      QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }").arg(primary.name()));
  connect(add_, &QToolButton::clicked, this, [this] { selectTime(); });
  row->addWidget(add_, 0, Qt::AlignVCenter);
}

// Asks for a time and passes the picked one to the page under this row's key. Nothing is added
// here: the page decides whether the time is new and then redraws.
SelectTimeDialog* WeekItem::selectTime() {
  const QDateTime now = Clock::now();
  const QDateTime today = ReminderDto::copyWithDay(now, now.date().day());
  // Copies for the callback, which must not touch this row: a redraw may have replaced it by the
  // time a time is picked. For the same reason the dialog is given the window and not the row.
  const QString key = key_;
  const Add onAdd = onAdd_;
  return SelectTimeDialog::show(
      today,
      [key, onAdd](const QDateTime& picked) {
        if (onAdd) onAdd(key, ReminderDto::fromDateTime(picked));
      },
      window());
}

// ---- page ----

PracticeReminderSettingsPage::PracticeReminderSettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PracticeReminderSettingsPage"));
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("RemindersBody"));
  body->setStyleSheet(QStringLiteral("#RemindersBody { background: white; }"));
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = scrollArea(nullptr, body, {.transparent = false});
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("RemindersColumn"));
  column->setStyleSheet(QStringLiteral("#RemindersColumn { background: white; }"));
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(12, 12, 12, 20);
  columnLayout->setSpacing(16);
  rowsBox_ = new QWidget(column);
  rowsLayout_ = new QVBoxLayout(rowsBox_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  columnLayout->addWidget(rowsBox_);
  // Under the rows, outside their scroll: the times added above never move it.
  save_ = new BrandElevatedButton(
      QStringLiteral("Save"), [this] { save(); }, BrandElevatedButton::Options{.size = QSize(350, 45)}, body);
  save_->setObjectName(QStringLiteral("SaveReminders"));
  // 350 wide where there is room; narrower windows get the whole column.
  save_->setMinimumWidth(120);
  save_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  columnLayout->addStretch(1);
  setScrollContent(scroll, column);
  bodyLayout->addWidget(scroll, 1);
  auto* saveRow = new QHBoxLayout;
  saveRow->setContentsMargins(12, 12, 12, 12);
  saveRow->addStretch(0);
  saveRow->addWidget(save_, 1);
  saveRow->addStretch(0);
  bodyLayout->addLayout(saveRow);

  PlatformLayout::Options options;
  options.title = QStringLiteral("Reminders");
  options.subtitle = QStringLiteral("Set practice reminder dates");
  options.body = body;
  options.backgroundColour = QColor(Qt::white);
  auto* frame = new PlatformLayout(options, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  // Must follow the creation of rowsBox_ and rowsLayout_, which redraw() fills.
  loadReminders();
}

// Replaces book_ with what the preferences hold and draws it, so the readable reminders are
// already in the rows when the message about the unreadable ones is asked for.
void PracticeReminderSettingsPage::loadReminders() {
  book_ = ReminderBook(PrefsHandler::getReminders());
  redraw();
  if (PrefsHandler::takeSetAside(PrefsHandler::kReminders)) {
    const Helpers::FailureReport reporting;  // stays until it can be read
    Helpers::showMessage(this, kSetAside +
                                   QDir::toNativeSeparators(PrefsHandler::setAsidePath(PrefsHandler::kReminders)) +
                                   QStringLiteral("."));
  }
}

// Rebuilds every row and separator from book_. Pointers got earlier from rows() or row() must not
// be kept across this call, as the old rows are on their way to deletion.
void PracticeReminderSettingsPage::redraw() {
  // Emptied first so that row() cannot hand out a row that is about to go.
  rows_.clear();
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deletion waits for the event loop, so without hiding, the old rows would stay visible
      // among the new ones until then.
      w->hide();
      // Not deleted directly: this may run inside the click handler of a button in that very row,
      // and the button has to survive until its signal returns.
      w->deleteLater();
    }
    // takeAt() hands over the layout item, which does not own its widget, so the two are freed
    // separately.
    delete item;
  }
  // The callbacks are copied into rows and into the time dialog's handler. The guarded pointer
  // turns null when the page is destroyed, and a late pick then does nothing.
  QPointer<PracticeReminderSettingsPage> self(this);
  auto onAdd = [self](const QString& key, const ReminderDto& r) {
    if (self) self->addReminder(key, r);
  };
  auto onRemove = [self](const QString& key, const ReminderDto& r) {
    if (self) self->removeReminder(key, r);
  };
  bool first = true;
  for (const auto& [key, label] : ReminderBook::rows()) {
    // Lines go between rows only: three rows would get two lines. They sit in the same layout, so
    // the loop above clears them too.
    if (!first) {
      auto* line = new QFrame(rowsBox_);
      line->setFrameShape(QFrame::HLine);
      setTextColour(line, fixed::grey200());
      rowsLayout_->addWidget(line);
    }
    first = false;
    auto* row = new WeekItem(key, label, book_.rowList(key), onAdd, onRemove, rowsBox_);
    rowsLayout_->addWidget(row);
    rows_ << row;
  }
}

// Gives null for a key that has no row.
WeekItem* PracticeReminderSettingsPage::row(const QString& key) const {
  for (WeekItem* r : rows_)
    if (r->key() == key) return r;
  return nullptr;
}

// The book decides what counts as a duplicate. When it reports one, the rows are left as they are
// and only the message appears.
void PracticeReminderSettingsPage::addReminder(const QString& key, const ReminderDto& reminder) {
  if (book_.add(key, reminder) == ReminderBook::Added::AlreadySet) {
    Helpers::showMessage(this, QStringLiteral("This time has already been set"));
    return;
  }
  redraw();
}

// Redraws without asking whether anything was removed; the rows then simply show the book again.
void PracticeReminderSettingsPage::removeReminder(const QString& key, const ReminderDto& reminder) {
  book_.remove(key, reminder);
  redraw();
}

void PracticeReminderSettingsPage::save() {
  // The failure branch leaves before the alarm and the closing, so book_ and the rows keep the
  // edits for another try.
  if (!PrefsHandler::updateReminders(book_.map())) {
    // Has to stay in scope during the message call, as in loadReminders().
    const Helpers::FailureReport reporting;
    Helpers::showMessage(this, kNotSaved + PrefsHandler::lastWriteFailure());
    return;
  }
  setAlarm();
  Navigator* nav = Navigator::instance();
  // Shown on the navigator when there is one, because this page is about to close.
  Helpers::showMessage(nav ? static_cast<QWidget*>(nav) : this, QStringLiteral("Reminder settings updated"));
  // Last step, after everything that still uses the page.
  Navigator::closePageOf(this);
}

void PracticeReminderSettingsPage::setAlarm() {
  // With or without reminders the check stays scheduled; with none it finds nothing due.
  WorkManagerHandler::instance().schedulePracticeReminder();
}

}  // namespace wf
