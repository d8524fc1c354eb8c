/*
 * Builds a two-part HTML heading from plain text, escaping both parts.
 */
#include "support/study_pages/choice_heading.h"

namespace wf {

QString choiceHeadingText(const QString& lead, const QString& rest) {
  // Escaping comes before the space replacement, or the & of each &nbsp; would be escaped too.
  // Both values go into one arg() call, so a "%2" inside `lead` stays text.
  return QStringLiteral(
             "<span style=\"font-size:25px; font-weight:700;\">%1</span>"
             "<span style=\"font-size:14px; font-weight:600;\">%2</span>")
      .arg(lead.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;")), rest.toHtmlEscaped());
}

}  // namespace wf
