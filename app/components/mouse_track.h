// A hover tracker with the click cursor: it shows what its builder makes for the hovered flag
// and builds again whenever the pointer enters or leaves. Tab reaches it, with a focus ring
// (FocusRing::of to fit the ring to the face), and Enter or Space clicks it.
#pragma once

#include <QWidget>

#include <functional>

namespace wf {

class MouseTrack : public QWidget {
  Q_OBJECT
 public:
  using Builder = std::function<QWidget*(bool hovered)>;
  explicit MouseTrack(Builder builder, QWidget* parent = nullptr);
  bool isHovered() const { return hovered_; }
  QWidget* content() const { return content_; }

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void rebuild();
  Builder builder_;
  bool hovered_ = false;
  QWidget* content_ = nullptr;
};

}  // namespace wf
