/*
 * Turns icon names into characters of two bundled icon fonts and draws them as labels or pixmaps.
 * The fonts and the table of code points are read at first use and kept in function statics, so a
 * failed read is not tried again. An unknown name gives an empty string, which draws nothing. Text
 * from material() needs materialFont() and text from brand() needs brandFont(), as a code point
 * can stand for different glyphs in the two.
 */
#include "components/icons.h"

#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace wf {
namespace {

// Returns the family name the font data itself declares. When the asset cannot be read or the
// database refuses it, `fallback` is returned, which a system font of that name can still meet.
QString loadFamily(const QString& asset, const QString& fallback) {
  // The system may hold a font of the same family (the packaged icon fonts); the font registered
  // last is the one opened, so the system's are listed first and ours then wins.
  (void)QFontDatabase::families();
  // From the bytes the bundle read: the font database would open any file by its name.
  const std::optional<QByteArray> bytes = AssetBundle::readBytes(asset);
  const int id = bytes ? QFontDatabase::addApplicationFontFromData(*bytes) : -1;
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  if (families.isEmpty()) {
    log("Could not load the font " + asset);
    return fallback;
  }
  return families.first();
}

const QString& materialFamily() {
  static const QString family = loadFamily("assets/fonts/MaterialIcons-Regular.ttf", "Material Icons");
  return family;
}

const QString& brandFamily() {
  static const QString family = loadFamily("assets/fonts/fontawesome-webfont.ttf", "FontAwesome");
  return family;
}

// Glyph names and code points, as the font's code-point list gives them ("name": hex).
const QHash<QString, char32_t>& materialCodepoints() {
  static const QHash<QString, char32_t> table = [] {
    QHash<QString, char32_t> out;
    const auto text = AssetBundle::readText("assets/fonts/MaterialIcons-Regular.codepoints");
    if (!text) {
      log("The icon code points are missing");
      return out;
    }
    // Takes `home e88a` as well as `"home": e88a`; both give home and 0xe88a, and a line that does
    // not match is skipped.
    static const QRegularExpression entry(R"re("?([a-z0-9_]+)"?\s*:?\s+([0-9a-f]{4,5}))re");
    for (const QString& line : text->split('\n')) {
      const auto m = entry.match(line);
      if (m.hasMatch()) out.insert(m.captured(1), char32_t(m.captured(2).toUInt(nullptr, 16)));
    }
    return out;
  }();
  return table;
}

QFont pixelFont(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(std::max(1, pixelSize));
  // Without merging, a glyph the family lacks is not fetched from some other font.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace

QFont Icons::materialFont(int pixelSize) { return pixelFont(materialFamily(), pixelSize); }

QString Icons::material(const QString& name) {
  auto it = materialCodepoints().find(name);
  if (it == materialCodepoints().end()) return QString();
  const char32_t cp = it.value();
  // A five-digit code point does not fit one UTF-16 unit, so the string may hold two QChars for
  // one glyph.
  return QString::fromUcs4(&cp, 1);
}

QIcon Icons::glyphIcon(const QString& name, int pixelSize, const QColor& colour) {
  QIcon icon;
  // For 24 pixels this makes pixmaps of 24 and 48; the ratio set on each lets the drawing below
  // use the same 24 by 24 rectangle.
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(materialFont(pixelSize));
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, material(name));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QFont Icons::brandFont(int pixelSize) { return pixelFont(brandFamily(), pixelSize); }

QString Icons::brand(const QString& name) {
  static const QHash<QString, char16_t> glyphs = {
      {"instagram", 0xf16d}, {"facebook", 0xf09a}, {"twitter", 0xf099}, {"whatsapp", 0xf232}, {"music", 0xf001}};
  auto it = glyphs.find(name);
  return it == glyphs.end() ? QString() : QString(QChar(it.value()));
}

IconView::IconView(const QString& name, int size, const QColor& colour, QWidget* parent) : QLabel(parent) {
  setFont(Icons::materialFont(size));
  setAlignment(Qt::AlignCenter);
  setFixedSize(size, size);
  setGlyph(name);
  setColour(colour);
}

void IconView::setGlyph(const QString& name) {
  name_ = name;
  setText(Icons::material(name));
}

void IconView::setColour(const QColor& colour) {
  QPalette p = palette();
  // QLabel draws its text in WindowText, so this role is the glyph's colour.
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

}  // namespace wf
