// "Exam Result": the result overview in a dialog without buttons. Escape, a click outside it,
// "Details" and "Print Summary" close it; the last two first, so what they open is on top.
#pragma once

#include "dialogs/dialog_frame.h"
#include "fragments/exam/exam_result_overview.h"

#include <memory>

namespace wf {

class ShowResultDialog : public DialogFrame {
  Q_OBJECT
 public:
  // The exam must hold its result: "Results must be calculated before display" otherwise.
  // `actions` go to the overview (its defaults without them).
  explicit ShowResultDialog(std::shared_ptr<Exam> exam, QWidget* parent = nullptr,
                            ExamResultOverview::Actions actions = {});
  // Made over `parent`'s window, fitted to it, and opened without blocking.
  static ShowResultDialog* show(std::shared_ptr<Exam> exam, QWidget* parent, ExamResultOverview::Actions actions = {});
  ExamResultOverview* overview() const { return overview_; }
  // The veil over the window below; a click on it closes the dialog.
  QWidget* barrier() const;

  static constexpr int kWidth = 420;
  // kWidth wide and as tall as what it shows, less DialogFrame::kWindowMargin on each side of a
  // smaller window (what does not fit then scrolls).
  QSize fittedSize(QSize window) const;

 protected:
  void showEvent(QShowEvent* event) override;
  // The window it opens over: as that grows or narrows, the dialog takes its size again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitContent();
  ExamResultOverview* overview_;
};

}  // namespace wf
