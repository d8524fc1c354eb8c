// The chapter files of the set novel in the order a reader expects: numbers inside the names
// compare by value, so chapter_2 comes before chapter_10, whatever order the asset manifest
// lists them in.
#pragma once

#include <QString>
#include <QStringList>

namespace wf {

struct ChapterOrder {
  static QStringList readingOrder(QStringList fileNames);
  // True when a comes before b.
  static bool before(const QString& a, const QString& b);
  // The name shown for a chapter file: the file name without its extension.
  static QString chapterName(const QString& fileName);
};

}  // namespace wf
