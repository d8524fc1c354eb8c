// The kind of page that an HTML page file opens; it decides which streak the page records.
#pragma once

#include <QString>

namespace wf {

enum class HtmlPageType { novel, study_note };

QString name(HtmlPageType type);

}  // namespace wf
