/*
 * Keeps one place in a page filled with either a status block or the page's content. Blocks are
 * made afresh and thrown away at each change, while the content is kept hidden behind them until
 * other content replaces it. Both share one layout, and shown_ tells which of the two counts. The
 * state is stored before shownChanged goes out, so a slot that asks sees the new one.
 */
#include "components/status_switch.h"

#include "components/status_blocks.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace wf {

namespace {

// Hiding takes the widget off the screen at once; the deletion waits for the event loop, because
// the change may have been started by a click inside this very widget, such as "Try again".
void discard(QWidget* widget) {
  widget->hide();
  widget->deleteLater();
}

}  // namespace

StatusSwitch::StatusSwitch(QWidget* parent) : StatusSwitch(Options{}, parent) {}

StatusSwitch::StatusSwitch(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("StatusSwitch"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  showLoading();
}

QWidget* StatusSwitch::sized(QWidget* block) const {
  if (options_.blockHeight) block->setFixedHeight(*options_.blockHeight);
  return block;
}

void StatusSwitch::dropBlock() {
  if (!block_) return;
  column_->removeWidget(block_);
  discard(block_);
  block_ = nullptr;
}

void StatusSwitch::showBlock(Shown shown, QWidget* block) {
  dropBlock();
  if (content_) content_->hide();
  shown_ = shown;
  block_ = block;
  block->setParent(this);
  // A block of a set height sits at the top; one without fills the place.
  if (options_.blockHeight) column_->addWidget(block, 0, Qt::AlignTop);
  else column_->addWidget(block, 1);
  block->show();
  emit shownChanged(shown);
}

void StatusSwitch::showLoading() {
  // A second call keeps the running spinner and sends no signal. shown_ already starts as Loading,
  // so the test of block_ is what lets the constructor's first call through.
  if (shown_ == Shown::Loading && block_) return;
  showBlock(Shown::Loading, new Loading(options_.loadingText, options_.blockHeight));
}

void StatusSwitch::showEmpty() { showEmpty(options_.emptyText); }

void StatusSwitch::showEmpty(const QString& text) {
  showBlock(Shown::Empty, sized(new EmptyRecords(text, nullptr, options_.background)));
}

void StatusSwitch::showFailed(const QString& message, std::function<void()> retry) {
  // A message of blanks only counts as empty, but any other message is shown as it came,
  // untrimmed.
  const QString shownText = message.trimmed().isEmpty() ? kGeneralFailure : message;
  // At least the set height, taller when the reason takes more lines.
  auto* failed = new FailedRead(shownText, std::move(retry), nullptr, options_.background);
  if (options_.blockHeight) failed->setMinimumHeight(*options_.blockHeight);
  showBlock(Shown::Failed, failed);
}

void StatusSwitch::showFailedView(QWidget* view) { showBlock(Shown::Failed, view); }

void StatusSwitch::showContent(QWidget* content) {
  // Null stands for a page with nothing to show and gets a new blank widget.
  if (!content) content = new QWidget;
  dropBlock();
  if (content != content_) {
    if (content_) {
      column_->removeWidget(content_);
      discard(content_);
    }
    content_ = content;
    content_->setParent(this);
    column_->addWidget(content_, 1);
  }
  shown_ = Shown::Content;
  content_->show();
  emit shownChanged(shown_);
}

QString StatusSwitch::failureText() const {
  // A view given to showFailedView is no FailedRead, so the cast gives null and the text is empty
  // although the state is Failed.
  auto* failed = shown_ == Shown::Failed ? qobject_cast<FailedRead*>(block_) : nullptr;
  return failed ? failed->message() : QString();
}

QAbstractButton* StatusSwitch::tryAgainButton() const {
  auto* failed = shown_ == Shown::Failed ? qobject_cast<FailedRead*>(block_) : nullptr;
  return failed ? failed->tryAgainButton() : nullptr;
}

}  // namespace wf
