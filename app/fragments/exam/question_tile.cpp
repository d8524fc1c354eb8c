#include "fragments/exam/question_tile.h"

#include "components/icons.h"
#include "fragments/exam/question_display_rules.h"
#include "util/partners/partner_params.h"

#include <QPainter>

namespace wf {

QuestionTile::QuestionTile(int number, bool current, bool answered, Mark mark, QWidget* parent)
    : QAbstractButton(parent), mark_(mark) {
  const PartnerParams& params = PartnerParams::instance();
  setText(QString::number(number));
  setObjectName(QStringLiteral("Tile%1").arg(number));
  setFixedSize(60, 60);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  border_ = current ? params.accent500() : answered ? params.primary500() : QColor::fromRgba(0x73000000);
  background_ = answered ? params.primary50() : QColor(Qt::white);
}

void QuestionTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(border_, 2));
  p.setBrush(background_);
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
  p.setPen(QColor::fromRgba(0xDD000000));
  QFont f = font();
  f.setPixelSize(16);
  p.setFont(f);
  p.drawText(rect(), Qt::AlignCenter, text());
  if (mark_ == Mark::None) return;
  p.setFont(Icons::materialFont(18));
  p.setPen(QColor::fromRgba(mark_ == Mark::Correct ? exam_display::kCorrectMark : exam_display::kWrongMark));
  p.drawText(QRect(width() - 22, 2, 20, 20), Qt::AlignCenter,
             Icons::material(mark_ == Mark::Correct ? QStringLiteral("check") : QStringLiteral("close")));
}

}  // namespace wf
