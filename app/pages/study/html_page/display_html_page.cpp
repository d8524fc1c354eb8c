#include "pages/study/html_page/display_html_page.h"

#include "components/scroll_areas.h"
#include "components/status_switch.h"
#include "pages/study/shared/load_failure_view.h"
#include "support/html/html_display.h"
#include "support/responsive/operations.h"
#include "support/route/navigator.h"
#include "support/streak/record_streak.h"
#include "util/core/clock.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf {
namespace {

// Lines of study text longer than this are hard to follow; wider windows get margins.
constexpr int kReadingWidth = 760;

DisplayHtmlPage::StreakRecorder& streakRecorder() {
  static DisplayHtmlPage::StreakRecorder recorder;
  return recorder;
}

void recordReading(StreakType type) {
  if (streakRecorder()) {
    streakRecorder()(type);
    return;
  }
  // Not awaited; a failure only loses the day's mark.
  RecordStreak().run(type);
}

PlatformLayout::Options frameOptions(const HtmlPageFile& file) {
  PlatformLayout::Options options{
      .body = new QWidget, .title = file.title, .subtitle = file.subtitle.value_or(QString())};
  if (file.actions)
    for (const HtmlPageFile::ActionBuilder& build : *file.actions)
      if (build)
        if (QWidget* action = build(nullptr)) options.actions << action;
  return options;
}

}  // namespace

DisplayHtmlPage::DisplayHtmlPage(std::shared_ptr<HtmlPageFile> pageFile, QWidget* parent)
    : PlatformLayout(frameOptions(*pageFile), parent), pageFile_(std::move(pageFile)), openedAt_(Clock::now()) {
  setObjectName("DisplayHtmlPage");
  auto* column = new QVBoxLayout(body());
  column->setContentsMargins(0, 0, 0, 0);
  status_ = new StatusSwitch(body());
  column->addWidget(status_, 1);
  if (pageFile_->loader) {
    QPointer<DisplayHtmlPage> self(this);
    pageFile_->loader(
        this,
        [self](bool loading) {
          if (self) self->setLoading(loading);
        },
        [self](const QString& text) {
          if (self) self->setContent(text);
        });
  }
  // The switch begins on the wait: a page whose loader has neither begun to wait nor answered
  // shows its (empty) text.
  if (status_->isLoading() && !loading_) rebuildContent();
}

DisplayHtmlPage::ReportFailure DisplayHtmlPage::failureReporter(QWidget* page) {
  QPointer<DisplayHtmlPage> target(qobject_cast<DisplayHtmlPage*>(page));
  return [target](const QString& title, const QString& detail) {
    if (target) target->showFailure(title, detail);
  };
}

void DisplayHtmlPage::setStreakRecorderForTests(StreakRecorder recorder) { streakRecorder() = std::move(recorder); }

void DisplayHtmlPage::setLoading(bool loading) {
  if (loading_ == loading) return;
  loading_ = loading;
  rebuildContent();
}

void DisplayHtmlPage::setContent(const QString& text) {
  content_ = text;
  rebuildContent();
}

void DisplayHtmlPage::showFailure(const QString& title, const QString& detail) {
  failed_ = true;
  failureTitle_ = title;
  failureDetail_ = detail;
  rebuildContent();
}

void DisplayHtmlPage::rebuildContent() {
  display_ = nullptr;
  if (failed_) {
    status_->showFailedView(new LoadFailureView(failureTitle_, failureDetail_));
  } else if (loading_) {
    status_->showLoading();
  } else {
    QScrollArea* scroll = scrollArea(nullptr, nullptr, {.transparent = false});
    scroll->setObjectName("HtmlPageScroll");
    auto* sheet = new QWidget;
    sheet->setObjectName("HtmlPageSheet");
    // Study text reads on white, on the mobile scaffold and the desktop card alike.
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(white);
    sheet->setAutoFillBackground(true);
    scroll->viewport()->setPalette(white);
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(4, 4, 4, 24);
    // A long note shows its first screen at once and the rest as it is built.
    display_ = new html::HtmlDisplay(html::HtmlDisplay::InParts{}, content_, pageFile_->imageResolver);
    display_->setMaximumWidth(kReadingWidth);
    // Centred by spacers, not by an alignment, so that its height follows its width.
    row->addStretch(1);
    row->addWidget(display_, 1000);
    row->addStretch(1);
    setScrollContent(scroll, sheet);
    Operations::scrollConfig(scroll);
    status_->showContent(scroll);
  }
}

void DisplayHtmlPage::showEvent(QShowEvent* event) {
  PlatformLayout::showEvent(event);
  watchNavigator();
}

void DisplayHtmlPage::watchNavigator() {
  if (navigator_) return;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (auto* nav = qobject_cast<Navigator*>(w)) {
      navigator_ = nav;
      connect(nav, &Navigator::currentPageChanged, this, &DisplayHtmlPage::onNavigatorPageChanged);
      return;
    }
}

void DisplayHtmlPage::onNavigatorPageChanged() {
  if (!navigator_ || left_) return;
  for (int i = 0; i < navigator_->depth(); ++i)
    if (navigator_->pageAt(i) == this) return;
  // No longer on the page stack: the page was closed.
  recordStreak(true);
}

void DisplayHtmlPage::recordStreak(bool didPop) {
  if (!didPop || left_) return;
  left_ = true;
  const qint64 minutes = openedAt_.msecsTo(Clock::now()) / 60000;
  if (minutes < kStreakMinutes) return;
  recordReading(pageFile_->type == HtmlPageType::novel ? StreakType::read_novel_summary : StreakType::study_note);
}

}  // namespace wf
