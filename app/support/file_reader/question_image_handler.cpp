#include "support/file_reader/question_image_handler.h"

#include <QStringList>

namespace wf {
namespace {

// The text from `from` up to the first "&" after it, or to the end.
QString upToAmpersand(const QString& text, qsizetype from) {
  const qsizetype amp = text.indexOf('&', from);
  return amp < 0 ? text.mid(from) : text.mid(from, amp - from);
}

}  // namespace

QString QuestionImageHandler::getImageUrl(const QString& source, const QString& alt) {
  const QString name = getUrlLastPath(source);
  return isValidImage(name) ? name : alt;
}

bool QuestionImageHandler::isValidImage(const QString& text) {
  if (text.size() < 4) return false;
  if (text.startsWith("data:")) return true;
  static const QStringList endings = {".jpg", ".gif", ".png", "jpeg"};
  return endings.contains(text.right(4));
}

QString QuestionImageHandler::getUrlLastPath(const QString& text) {
  const QString last = text.mid(text.lastIndexOf('/') + 1);
  const qsizetype data = text.indexOf("data:");
  if (data >= 0) return upToAmpersand(text, data);
  if (last.size() <= 4) return last;
  if (isValidImage(last)) return last;
  static const QString kFilename = QStringLiteral("filename=");
  const qsizetype param = text.lastIndexOf(kFilename);
  // The part after "filename=" is shorter than the text, so this ends.
  if (param >= 0) return getUrlLastPath(upToAmpersand(text, param + kFilename.size()));
  return last;
}

}  // namespace wf
