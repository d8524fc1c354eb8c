// The frame every modal dialog of the program shares: its fill, margins and title line, a size
// that fits inside the window it opens over, and a veil that dims that window while it is open.
//
// The veil, not Qt's window modality, keeps the window below from input: a window that Qt blocks
// never sees a press, so a press on the veil could not close the dialog. While the dialog is open
// the veil holds that window's keyboard focus and the dialog takes the activation back whenever
// the window gets it. A press on the veil and Escape dismiss the dialog (reject(), which a
// dialog may refuse); closed, it gives the focus back to the control that had it, or to the
// nearest safe place of its page (focus_keeper.h).
#pragma once

#include "components/veil.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMargins>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace wf {

class DialogFrame : public QDialog {
  Q_OBJECT
 public:
  struct Frame {
    QString name;
    QString title;  // the window's title and, with `titleLine`, the dialog's first line
    bool titleLine = true;
    QFont::Weight titleWeight = QFont::Bold;
    QColor background = Qt::white;
    QMargins margins{24, 20, 24, 20};
    int spacing = 12;
    int minimumWidth = 0;  // never wider than the window allows
  };
  // Room kept between the dialog and each edge of the window it opens over.
  static constexpr int kWindowMargin = 16;

  DialogFrame(const Frame& frame, QWidget* parent);
  ~DialogFrame() override;

  QVBoxLayout* column() const { return column_; }
  QLabel* titleLabel() const { return title_; }
  // The veil over the window below while the dialog shows, else nullptr.
  Veil* veil() const { return veil_; }
  // The window a dialog opened from `from` goes over: its window, or the root navigator.
  static QWidget* hostWindow(QWidget* from);
  // The largest size that fits inside the window, less the margins.
  static QSize fittingSize(QSize window);
  // The dialog shown last of those still open, or nullptr.
  static DialogFrame* current();

  void open() override;
  void setVisible(bool visible) override;

 protected:
  // A press on the veil: a dismissal.
  virtual void veilTapped() { reject(); }
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // A dialog that grows with what it reads stays centred over its window.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A text that shows or grows while the dialog is open (a reason, a failure) gets the height it
  // needs at the dialog's width, within the window.
  bool event(QEvent* event) override;
  // Keeps the dialog inside its window and centred over it.
  void fitToWindow();

 private:
  void centre();
  void fitHeightToContent();
  void dropVeil();
  void onVeilTapped();
  void giveBackFocus();
  QVBoxLayout* column_;
  QLabel* title_ = nullptr;
  int minimumWidth_;
  QPointer<Veil> veil_;
  QPointer<QWidget> window_;
  QPointer<QWidget> hostFocus_;  // the control of the window below that had the focus
  QPointer<QWidget> hostFrame_;  // and the page frame around it
  bool closingActive_ = false;   // the dialog had the activation as it closed
};

}  // namespace wf
