// `K`: the app's shared text and button colours. Score rounding is the exam engine's
// (support/exam/exam_numbers.h); the word helpers are Helpers' (util/helpers/helpers.h).
#pragma once

#include "components/fixed_colours.h"

#include <QColor>
#include <QString>

namespace wf {

class K {
 public:
  // The secondary grey, in the shade that reads on the page grey and on white.
  static QColor textColour();
  static QColor forumTextColour() { return fixed::grey800(); }
  // primary 200 while pressed, else primary 500.
  static QColor buttonBg(bool pressed);
  static QColor buttonForegroundColour() { return Qt::white; }
};

}  // namespace wf
