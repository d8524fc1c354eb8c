/*
 * Maps enumerators of three enums to fixed texts spelled like them. Streak rows are stored by
 * these names, so a changed spelling would stop matching saved rows.
 */
#include "enums/event_status.h"
#include "enums/html_page_type.h"
#include "enums/streak_type.h"

namespace wf {

QString name(EventStatus status) {
  switch (status) {
    case EventStatus::pending: return QStringLiteral("pending");
    case EventStatus::active: return QStringLiteral("active");
    case EventStatus::ended: return QStringLiteral("ended");
  }
  // Reached only by a value outside the enum, such as a bad cast; the result is then a null
  // string.
  return {};
}

QString name(HtmlPageType type) {
  switch (type) {
    case HtmlPageType::novel: return QStringLiteral("novel");
    case HtmlPageType::study_note: return QStringLiteral("study_note");
  }
  return {};
}

QString name(StreakType type) {
  switch (type) {
    case StreakType::exam: return QStringLiteral("exam");
    case StreakType::flash_card: return QStringLiteral("flash_card");
    case StreakType::read_novel_summary: return QStringLiteral("read_novel_summary");
    case StreakType::study_note: return QStringLiteral("study_note");
  }
  return {};
}

}  // namespace wf
