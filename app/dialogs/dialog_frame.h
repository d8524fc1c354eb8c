// The frame every modal dialog of the program shares: its fill, margins and title line, a size
// that fits inside the window it opens over, and a veil that dims that window while it is open.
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

 protected:
  // A press on the veil; modal dialogs never see one, as the window below takes no input.
  virtual void veilTapped() {}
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
  QVBoxLayout* column_;
  QLabel* title_ = nullptr;
  int minimumWidth_;
  QPointer<Veil> veil_;
  QPointer<QWidget> window_;
};

}  // namespace wf
