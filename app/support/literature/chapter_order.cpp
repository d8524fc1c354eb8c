/*
 * Sorts file names by cutting each into alternating digit and non-digit runs and comparing the
 * runs pair by pair, where the first unequal pair decides. The sort works on its own copy of the
 * list, so the caller's order stays as it was.
 */
#include "support/literature/chapter_order.h"

#include <algorithm>

namespace wf {
namespace {

// The text split into runs of digits and runs of anything else.
QStringList runs(const QString& text) {
  QStringList out;
  QString current;
  bool digits = false;
  for (const QChar c : text) {
    const bool d = c.isDigit();
    if (!current.isEmpty() && d != digits) {
      out << current;
      current.clear();
    }
    digits = d;
    current += c;
  }
  if (!current.isEmpty()) out << current;
  return out;
}

int compareNumbers(const QString& a, const QString& b) {
  // Leading zeros do not count; a longer number is a larger one.
  QString x = a, y = b;
  while (x.size() > 1 && x.front() == '0') x.remove(0, 1);
  while (y.size() > 1 && y.front() == '0') y.remove(0, 1);
  // With the zeros stripped, length decides before text, so "10" follows "9" though it sorts lower
  // as text. Nothing is converted to an integer, so a very long digit run cannot overflow.
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return x.compare(y);
}

}  // namespace

bool ChapterOrder::before(const QString& a, const QString& b) {
  const QStringList ra = runs(a), rb = runs(b);
  for (int i = 0; i < std::min(ra.size(), rb.size()); ++i) {
    const bool na = ra[i].front().isDigit(), nb = rb[i].front().isDigit();
    int c = 0;
    if (na && nb) c = compareNumbers(ra[i], rb[i]);
    else c = ra[i].compare(rb[i], Qt::CaseInsensitive);
    if (c != 0) return c < 0;
  }
  // Reached when all shared runs are equal. The last comparison separates names differing only in
  // case or leading zeros: "ch_01" goes before "ch_1".
  if (ra.size() != rb.size()) return ra.size() < rb.size();
  return a < b;
}

QStringList ChapterOrder::readingOrder(QStringList fileNames) {
  std::stable_sort(fileNames.begin(), fileNames.end(), [](const QString& a, const QString& b) { return before(a, b); });
  return fileNames;
}

QString ChapterOrder::chapterName(const QString& fileName) {
  const int dot = fileName.lastIndexOf('.');
  // A leading dot is not taken as an extension: ".notes" stays whole, while "part.1.txt" gives
  // "part.1".
  return dot > 0 ? fileName.left(dot) : fileName;
}

}  // namespace wf
