// Turns the "src" and "alt" of an image in a question or study note into the name of a
// packaged image file. The content's sources are URLs of the site the bank was written on;
// only their last path part (or a "filename=" parameter) names the file.
#pragma once

#include <QString>

namespace wf {

class QuestionImageHandler {
 public:
  // getUrlLastPath(source) when that is a valid image name, else the alternative text.
  static QString getImageUrl(const QString& source, const QString& alt);
  // At least 4 characters, and a data: text or a name ending in .jpg, .gif, .png or jpeg.
  static bool isValidImage(const QString& text);
  // The candidate image name in a source text.
  static QString getUrlLastPath(const QString& text);
};

}  // namespace wf
