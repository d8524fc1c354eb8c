// The colour a literature tile takes from its cover: the cover's dominant colour (the most
// weighted hue among its coloured pixels; the average colour for a grey picture) turned into
// the container tone of a colour scheme seeded by it. Worked out once per cover, off the UI
// thread, and kept for the run.
#pragma once

#include <QColor>
#include <QFuture>
#include <QImage>
#include <QString>

#include <optional>

namespace wf {

class CoverColour {
 public:
  // The seed colour of a picture; none for an empty picture.
  static std::optional<QColor> dominantColour(const QImage& image);
  // The light container tone of the scheme a seed colour gives: its hue, a moderate
  // saturation and a high lightness.
  static QColor containerColour(const QColor& seed);
  // The container colour of the cover at an asset path; none when the picture cannot be read.
  // A cover already worked out gives a finished future.
  static QFuture<std::optional<QColor>> forCover(const QString& assetPath);
  static std::optional<std::optional<QColor>> cached(const QString& assetPath);
  static void clearCacheForTests();
};

}  // namespace wf
