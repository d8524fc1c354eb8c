// Glyph icons: the Material Design icon font by glyph name ("hourglass_empty") and the Font
// Awesome brand icons, both packaged as assets and loaded on first use.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QString>

namespace wf {

class Icons {
 public:
  // The Material font at a pixel size; its glyph for a name ("" when the name is unknown).
  static QFont materialFont(int pixelSize);
  static QString material(const QString& name);
  // A Material glyph drawn in a colour, for menus and actions that take an icon.
  static QIcon glyphIcon(const QString& name, int pixelSize, const QColor& colour);
  // The Font Awesome font and its brand glyphs ("instagram", "facebook", "twitter", "whatsapp").
  static QFont brandFont(int pixelSize);
  static QString brand(const QString& name);
};

// A glyph of the Material font as a label of a fixed square size.
class IconView : public QLabel {
  Q_OBJECT
 public:
  IconView(const QString& name, int size, const QColor& colour, QWidget* parent = nullptr);
  void setColour(const QColor& colour);
  void setGlyph(const QString& name);
  QString glyphName() const { return name_; }

 private:
  QString name_;
};

}  // namespace wf
