// The rules of the subject tiles, apart from their views: which of the two tile colours a tile
// takes, which icon a subject shows, and which subjects the grid lets through.
#pragma once

#include "models/course.h"

#include <QColor>
#include <QString>

#include <optional>

namespace wf {

struct SubjectTiles {
  static inline const QString kNoTopicsMessage = QStringLiteral("No topics available yet.");

  // Narrow wrap: the first colour when the nearest whole number to i/2 (halves up) is even,
  // so two tiles to a run make a checkerboard: first, second, second, first, first, ...
  static bool narrowUsesFirstColour(int index) { return ((index + 1) / 2) % 2 == 0; }
  // Wide grid: the first colour for even positions.
  static bool wideUsesFirstColour(int index) { return index % 2 == 0; }

  // The subject's glyph from the subject icon table; none when its code is not in the table.
  static std::optional<QString> icon(const Course& course);
  // The glyph of a topic row: the subject's, else the menu book.
  static QString topicRowIcon(const Course& course);

  // The grid opens only subjects that have topics.
  static bool opensFromGrid(const Course& course) { return course.topics_count > 0; }
};

}  // namespace wf
