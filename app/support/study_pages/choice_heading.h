// The heading of a study page that asks for a choice: the page's name large and bold on one line,
// then what to choose smaller ("UTME Study Materials   - Kindly select a subject").
#pragma once

#include <QString>

namespace wf {

// Rich text for a textLabel: only sizes and weights, the colour is the label's.
QString choiceHeadingText(const QString& lead, const QString& rest);

}  // namespace wf
