/*
 * Draws one subject line as an icon, a bold course code and an end icon that can be changed later.
 * The first icon is looked up from the course code when the widget is built, through iconFor(),
 * which adds a default to the plain table lookup in tableIcon(). The end icon belongs to the
 * caller, which sets it at construction and swaps it through setEndIcon().
 */
#include "pages/select_exam_course/course_row_display.h"

#include "components/icons.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>

namespace wf {

std::optional<QString> CourseRowDisplay::tableIcon(const QString& courseCode) {
  // Built on the first call and kept. The keys must be in lower case, because the code is lowered
  // before the lookup: "Physics" finds "construction", while a key written "Physics" would never
  // match.
  static const QHash<QString, QString> icons{
      {"mathematics", "calculate"},
      {"english", "language"},
      {"chemistry", "science"},
      {"biology", "biotech"},
      {"physics", "construction"},
      {"economics", "stacked_bar_chart"},
      {"literature", "menu"},
      {"government", "account_balance"},
      {"commerce", "shopping_cart"},
      {"crk", "church"},
      {"irk", "mosque"},
      {"irs", "mosque"},
      {"history", "history"},
      {"fine arts", "photo_library"},
      {"french", "language"},
      {"account", "euro"},
      {"igbo", "local_library"},
      {"arabic", "emoji_symbols"},
      {"hausa", "assignment"},
      {"yoruba", "newspaper"},
      {"agric sc", "agriculture"},
      {"computer studies", "computer"},
      {"phe", "sports_kabaddi"},
      {"geography", "language"},
      {"home economics", "food_bank"},
      {"the life changer", "library_books"},
  };
  // The whole code must match, spaces included; "maths" finds nothing and iconFor() then gives
  // "auto_stories".
  const auto it = icons.constFind(courseCode.toLower());
  if (it == icons.constEnd()) return std::nullopt;
  return *it;
}

QString CourseRowDisplay::iconFor(const QString& courseCode) {
  return tableIcon(courseCode).value_or(QStringLiteral("auto_stories"));
}

CourseRowDisplay::CourseRowDisplay(const Course& course, const QString& endIcon, QWidget* parent) : QWidget(parent) {
  // The study list's rows are primary 50; the shade that reads there reads on white too.
  const QColor primary = pairs::kPrimaryIconOnLight.textColour();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  auto* icon = new IconView(iconFor(course.course_code), 26, primary, this);
  icon->setObjectName("CourseIcon");
  QLabel* code = textLabel(course.course_code, {.px = 15, .weight = QFont::Bold, .name = "CourseCode"}, this);
  end_ = new IconView(endIcon, 24, primary, this);
  end_->setObjectName("CourseEndIcon");
  row->addWidget(icon);
  // The stretch pushes the end icon to the right edge.
  row->addWidget(code, 1);
  row->addWidget(end_);
}

void CourseRowDisplay::setEndIcon(const QString& glyph) { end_->setGlyph(glyph); }
QString CourseRowDisplay::endIcon() const { return end_->glyphName(); }

}  // namespace wf
