/*
 * Shows the current and the best run, or an introduction when there is no best run yet. The
 * constructor puts up a waiting view and starts the read; showOverview() stores the result, builds
 * one of the two bodies and swaps it in, while a failed read swaps in an alert. The sheet's fill
 * and the best run's text colour come as a pair from bestColours(), so whoever opens the sheet
 * must take its background from sheetColour().
 */
#include "fragments/streak/streak_display.h"

#include "components/alert_message.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/status_switch.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/helpers/background_op.h"
#include "util/partners/partner_params.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {

QColor bestColour() { return StreakDisplay::bestColours(PartnerParams::instance()).text; }

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(
      QStringLiteral("background: %1; border: none;").arg(PartnerParams::instance().primary300().name()));
  return line;
}

}  // namespace

// Walks the primary shades from the sheet's usual one towards the end of the list and stops at the
// first where white text is readable and the accent text also differs enough from white. With ten
// shades and the usual one eighth, it tries the eighth, ninth and tenth.
TextPair::Colours StreakDisplay::bestColours(const PartnerParams& p) {
  const std::vector<QColor> sheets = ReadableColour::primaryShades(p);
  const QColor first = pairs::kStreakSheet.resolve(p).background;
  const auto from = std::find(sheets.begin(), sheets.end(), first);
  // The answer if no shade tried lets white text be read: plain white on the usual fill.
  TextPair::Colours out{Qt::white, first};
  // If the usual fill is not among the shades, only the last one is tried. Stepping back from the
  // end needs a list that is not empty.
  for (auto it = from == sheets.end() ? sheets.end() - 1 : from; it != sheets.end(); ++it) {
    // The sheet's other texts are white, so a shade that fails them is passed over however well
    // the accent would do.
    if (ReadableColour::contrast(Qt::white, *it) < ReadableColour::kNormalText) continue;
    out = {ReadableColour::onBackground(p.accent300(), *it, ReadableColour::accentShades(p)), *it};
    // Without a break the pair from the last readable shade stays in place, even though its accent
    // text is close to white.
    if (ReadableColour::difference(out.text, Qt::white) >= kApartFromWhite) break;
  }
  return out;
}

QColor StreakDisplay::sheetColour() { return bestColours(PartnerParams::instance()).background; }

StreakItem::StreakItem(const std::optional<StreakCount>& run, bool isBest, QWidget* parent)
    : QWidget(parent), colour_(isBest ? bestColour() : QColor(Qt::white)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  // A text button that does nothing: the bolt and the number side by side.
  count_ = new QPushButton(this);
  count_->setObjectName("StreakItemCount");
  count_->setFlat(true);
  count_->setFocusPolicy(Qt::NoFocus);
  count_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; } QLabel { color: %1; }")
                            .arg(colour_.name()));
  auto* row = new QHBoxLayout(count_);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(2);
  auto* bolt = new IconView("bolt", 34, colour_, count_);
  // A missing run reads as 0.
  number_ = textLabel(QString::number(run ? run->count : 0),
                      {.px = 34, .weight = QFont::Bold, .colour = colour_, .wrap = true, .plain = true}, count_);
  // Undoes the wrapping asked for in the style, so the number stays on one line.
  number_->setWordWrap(false);
  // The best run is mirrored. Beside the current run, the row reads bolt, number, number, bolt.
  if (isBest) {
    row->addWidget(number_);
    row->addWidget(bolt);
  } else {
    row->addWidget(bolt);
    row->addWidget(number_);
  }
  // The button's own size hint ignores the child layout, so the size is taken from the row. This
  // has to follow the adding of the bolt and number, or the row would measure too small.
  count_->setMinimumSize(row->sizeHint());
  column->addWidget(count_, 0, Qt::AlignHCenter);

  label_ = textLabel(isBest ? "Best Streak" : "Streak",
                     {.px = 16, .weight = QFont::Normal, .colour = colour_, .wrap = true, .plain = true}, this);
  label_->setAlignment(Qt::AlignHCenter);
  column->addWidget(label_, 0, Qt::AlignHCenter);
}

QString StreakItem::countText() const { return number_->text(); }

QString StreakItem::label() const { return label_->text(); }

StreakDisplay::StreakDisplay(QWidget* parent, db::DbConnection* connection) : QWidget(parent) {
  setObjectName("StreakDisplay");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch({.blockHeight = 200}, this);
  // Applies to the view that is up while the read runs; the bodies built later colour their own
  // labels.
  status_->current()->setStyleSheet("QLabel { color: white; }");
  column->addWidget(status_);

  // Delivered on a later turn even when the read is already done (see StreakButton). A failed
  // read says why in place of the wait; nothing counts as loaded.
  BackgroundOp::follow(this, StreakOverview::load(connection),
                       [this](const StreakOverview& overview) { showOverview(overview); },
                       {"Your study streaks could not be read", [this](const QString& message) {
                          auto* alert = new AlertMessage(AlertMessageType::danger, message, true);
                          alert->setObjectName("ReadFailure");
                          status_->showFailedView(alert);
                        }});
}

// The order matters: buildRuns() reads overview_, and texts() returns nothing while loading_ is
// set, so both are updated before loaded() tells listeners to look.
void StreakDisplay::showOverview(const StreakOverview& overview) {
  overview_ = overview;
  loading_ = false;
  // The best run alone decides. With a best run but no current one, both items appear and the
  // current shows 0.
  QWidget* body = overview.best ? buildRuns() : buildIntroduction();
  status_->showContent(body);
  updateGeometry();
  // The new body may differ in height from the waiting view, so the parent is told to measure
  // again as well.
  if (parentWidget()) parentWidget()->updateGeometry();
  emit loaded();
}

QWidget* StreakDisplay::buildIntroduction() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  const PartnerParams& p = PartnerParams::instance();
  // The accent is fitted to the same fill that the sheet uses, with pairs::kLarge passed for this
  // 28 px bold heading.
  const QColor heading =
      ReadableColour::onBackground(p.accent300(), sheetColour(), ReadableColour::accentShades(p), pairs::kLarge);
  column->addWidget(
      textLabel("Streaks", {.px = 28, .weight = QFont::Bold, .colour = heading, .wrap = true, .plain = true}, body));
  column->addWidget(divider(body));
  column->addWidget(
      textLabel("Streaks will keep track of your activities, helping you evaluate your dedication and "
                "commitment to your study routine",
                {.px = 22, .weight = QFont::Normal, .colour = Qt::white, .wrap = true, .plain = true}, body));
  column->addStretch(1);
  return body;
}

QWidget* StreakDisplay::buildRuns() {
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);

  auto* row = new QHBoxLayout;
  row->setSpacing(30);
  // This stretch and the one after the items keep the pair centred.
  row->addStretch(1);
  currentItem_ = new StreakItem(overview_.current, false, body);
  bestItem_ = new StreakItem(overview_.best, true, body);
  row->addWidget(currentItem_);
  row->addWidget(bestItem_);
  row->addStretch(1);
  column->addLayout(row);
  column->addWidget(divider(body));
  column->addWidget(textLabel("You have practiced " + QString::number(overview_.daysThisMonth) + " time(s) this month",
                              {.px = 14, .weight = QFont::Normal, .colour = Qt::white, .wrap = true, .plain = true},
                              body));
  column->addWidget(
      textLabel("Streaks help you stay consistent in your study routine, building a daily habit that "
                "ensures you're always prepared for your upcoming exams.",
                {.px = 20, .weight = QFont::Normal, .colour = Qt::white, .wrap = true, .plain = true}, body));
  column->addStretch(1);
  return body;
}

// Lists the visible texts in the order they were created. A current run of 3 and a best of 7 give
// "3", "Streak", "7", "Best Streak", then the two sentences below them.
QStringList StreakDisplay::texts() const {
  QStringList out;
  if (loading_) return out;
  QWidget* body = status_->current();
  for (QWidget* w : body->findChildren<QWidget*>()) {
    if (auto* item = qobject_cast<StreakItem*>(w)) {
      out << item->countText() << item->label();
    } else if (auto* label = qobject_cast<QLabel*>(w); label && !qobject_cast<IconView*>(w)) {
      // An item's labels were already listed through the item itself. The walk up the parents
      // finds such labels at any depth, so that they do not appear twice.
      bool inItem = false;
      for (QWidget* up = label->parentWidget(); up && up != body; up = up->parentWidget())
        inItem = inItem || qobject_cast<StreakItem*>(up);
      if (!inItem) out << label->text();
    }
  }
  return out;
}

}  // namespace wf
