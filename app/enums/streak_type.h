// The kind of practice a streak day records; stored by name in the streak row.
#pragma once

#include <QString>

namespace wf {

enum class StreakType { exam, flash_card, read_novel_summary, study_note };

QString name(StreakType type);

}  // namespace wf
