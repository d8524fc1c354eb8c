// A rounded, filled (and optionally outlined) box that runs an action when clicked or chosen
// by key: the rows and tiles of the study lists and the performance pages.
#pragma once

#include <QBrush>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace wf {

class TapCard : public QWidget {
  Q_OBJECT
 public:
  struct Style {
    QBrush fill = Qt::transparent;   // a gradient brush spans the box
    std::optional<QColor> border{};  // 1 wide
    int radius = 0;
    int outerMargin = 0;  // room left around the painted box
  };
  TapCard(Style style, std::function<void()> onTap, QWidget* parent = nullptr);

  const Style& style() const { return style_; }
  void tap();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Style style_;
  std::function<void()> onTap_;
  static QColor underRing(const QBrush& fill);
  bool pressed_ = false;
};

// A circle filled with a colour around a white glyph of the Material font; nothing inside when
// the glyph is empty.
class IconCircle : public QWidget {
  Q_OBJECT
 public:
  IconCircle(const QColor& fill, const QString& glyph, int radius, int glyphSize, QWidget* parent = nullptr);
  QString glyph() const { return glyph_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QString glyph_;
  int glyphSize_;
};

}  // namespace wf
