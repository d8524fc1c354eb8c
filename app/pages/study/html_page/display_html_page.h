// The reading page: one HTML text (a study note, a set text's summary or a chapter) fetched by
// the loader its page file carries. Leaving it after five minutes or more counts the reading
// for the day's study streak.
//
// The loader's callbacks, and the failure reporter a loader may take, hold the page weakly: a
// loader that answers after the page was closed changes nothing.
#pragma once

#include "dto/route_arguments.h"
#include "enums/streak_type.h"
#include "layout/platform_layout.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <memory>

namespace wf {

namespace html {
class HtmlDisplay;
}
class Navigator;
class StatusSwitch;

class DisplayHtmlPage : public PlatformLayout {
  Q_OBJECT
 public:
  using StreakRecorder = std::function<void(StreakType type)>;
  using ReportFailure = std::function<void(const QString& title, const QString& detail)>;
  static constexpr int kStreakMinutes = 5;

  explicit DisplayHtmlPage(std::shared_ptr<HtmlPageFile> pageFile, QWidget* parent = nullptr);

  // For a loader: shows a failure in place of the content, with a way back. Take it while the
  // page is alive (when the loader is called); calling it once the page is gone does nothing.
  static ReportFailure failureReporter(QWidget* page);
  // Tests count the recordings; empty restores the real one (RecordStreak, not awaited).
  static void setStreakRecorderForTests(StreakRecorder recorder);

  const HtmlPageFile& pageFile() const { return *pageFile_; }
  QString content() const { return content_; }
  bool isLoading() const { return loading_; }
  bool hasFailed() const { return failed_; }
  // The shown text view; nullptr while loading, after a failure or before any text.
  html::HtmlDisplay* display() const { return display_; }

  // Handler of the page being left: didPop is false when the page was not actually closed.
  void recordStreak(bool didPop);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setLoading(bool loading);
  void setContent(const QString& text);
  void showFailure(const QString& title, const QString& detail);
  void rebuildContent();
  void watchNavigator();
  void onNavigatorPageChanged();

  std::shared_ptr<HtmlPageFile> pageFile_;
  QDateTime openedAt_;
  QString content_;
  bool loading_ = false;
  bool failed_ = false;
  bool left_ = false;
  QString failureTitle_, failureDetail_;
  StatusSwitch* status_;
  html::HtmlDisplay* display_ = nullptr;
  QPointer<Navigator> navigator_;
};

}  // namespace wf
