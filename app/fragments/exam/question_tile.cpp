#include "fragments/exam/question_tile.h"

#include "components/cached_drawing.h"
#include "components/icons.h"
#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

#include <QPainter>

namespace wf {

QuestionTile::QuestionTile(int number, bool current, bool answered, Mark mark, QWidget* parent)
    : QAbstractButton(parent) {
  setText(QString::number(number));
  setObjectName(QStringLiteral("Tile%1").arg(number));
  setFixedSize(60, 60);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setState(current, answered, mark);
}

void QuestionTile::setState(bool current, bool answered, Mark mark) {
  const PartnerParams& params = PartnerParams::instance();
  const QColor border = current ? params.accent500() : answered ? params.primary500() : QColor::fromRgba(0x73000000);
  const QColor background = answered ? params.primary50() : QColor(Qt::white);
  if (border == border_ && background == background_ && mark == mark_) return;
  border_ = border;
  background_ = background;
  mark_ = mark;
  update();
}

// The antialiased rounded box and the glyphs cost more than copying a pixmap: each look of
// each number is drawn once, onto a copy of its look's box, which is drawn once itself (a page's
// first tiles are mostly numbers not drawn before, in one or two looks).
void QuestionTile::paintEvent(QPaintEvent*) {
  const qreal dpr = devicePixelRatioF();
  const QString look =
      QStringLiteral("%1:%2:%3x%4@%5").arg(border_.rgba()).arg(background_.rgba()).arg(width()).arg(height()).arg(dpr);
  const QString key = QStringLiteral("wf-tile:%1:%2:%3:%4").arg(text(), look).arg(int(mark_)).arg(font().family());
  const QPixmap pixmap = cachedDrawing(
      key, [&] { return box(QStringLiteral("wf-tile-box:") + look, dpr); },
      [this](QPainter& p) { paintNumberAndMark(p); });
  QPainter(this).drawPixmap(0, 0, pixmap);
}

QPixmap QuestionTile::box(const QString& key, qreal dpr) const {
  return cachedDrawing(key, size(), dpr, [this](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, 2));
    p.setBrush(background_);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
  });
}

void QuestionTile::paintNumberAndMark(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor::fromRgba(0xDD000000));
  QFont f = font();
  f.setPixelSize(16);
  p.setFont(f);
  p.drawText(rect(), Qt::AlignCenter, text());
  if (mark_ == Mark::None) return;
  p.setFont(Icons::materialFont(18));
  // The tiles that carry a mark are answered ones, primary 50.
  p.setPen((mark_ == Mark::Correct ? pairs::kCorrectOnLight : pairs::kWrongOnLight).textColour());
  p.drawText(QRect(width() - 22, 2, 20, 20), Qt::AlignCenter,
             Icons::material(mark_ == Mark::Correct ? QStringLiteral("check") : QStringLiteral("close")));
}

}  // namespace wf
