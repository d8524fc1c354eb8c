/*
 * Builds the escaped heading of a thread and draws the forum's two flat buttons. ForumIconButton
 * leaves icon, spinner and count to child widgets in a row layout, and its own painting adds only
 * the hover or pressed tint behind them. ForumTextButton has no such children and paints its label
 * itself. Both take their size from their content, raised to the smallest tap target.
 */
#include "fragments/forum/forum_controls.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/spinner.h"
#include "components/tap_target.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace wf {

QString threadHeadingHtml(const Thread& thread) {
  QString html = QStringLiteral("<b>") + thread.title.toHtmlEscaped() + QStringLiteral("</b>");
  if (thread.userable) {
    // Both values go in through one arg call, so a username holding "%1" is not taken for a
    // placeholder.
    html += QStringLiteral("<span style=\"font-weight: normal;\"> by </span><span style=\"color: %1;\">%2</span>")
                .arg(pairs::kPrimaryOnPale.textColour().name(), thread.userable->username.toHtmlEscaped());
  }
  return html;
}

ForumIconButton::ForumIconButton(const QString& glyph, int iconSize, const QColor& colour, QWidget* parent)
    : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Makes Qt repaint when the pointer enters or leaves, which paintEvent needs because it reads
  // underMouse().
  setAttribute(Qt::WA_Hover);
  FocusRing::attach(this, {.radius = 4});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 8, 4);
  row->setSpacing(6);
  icon_ = new IconView(glyph, iconSize, colour, this);
  // A page's style sheet would otherwise paint the glyph in its own text colour.
  icon_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
  spinner_ = new LoadingIcon(this, colour);
  spinner_->setFixedSize(iconSize + 4, iconSize + 4);
  spinner_->hide();
  // The count is text beside an icon: the icon's hue in the shade that reads as text on the page.
  label_ = textLabel(QStringLiteral("0"),
                     {.colour = ReadableColour::readable(colour, fixed::page()),
                      .name = QStringLiteral("ForumCount"),
                      .box = QStringLiteral("background: transparent;")},
                     this);
  row->addWidget(icon_);
  row->addWidget(spinner_);
  row->addWidget(label_);
  // Presses must reach the button and not its parts. This covers the children present now; one
  // added later needs the attribute too.
  for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ForumIconButton::setCount(int count) {
  count_ = count;
  // A label hidden by hideCount stays hidden: the number is still kept, but not shown.
  label_->setText(QString::number(count));
  updateGeometry();
}

void ForumIconButton::hideCount() {
  label_->hide();
  updateGeometry();
}

void ForumIconButton::setBusy(bool busy) {
  busy_ = busy;
  // Icon and spinner take turns in the row, so one of them is visible at a time while the count
  // stays as it was.
  icon_->setVisible(!busy);
  spinner_->setVisible(busy);
}

QString ForumIconButton::glyphName() const { return icon_->glyphName(); }

QSize ForumIconButton::sizeHint() const {
  // Hidden children take no room in the layout's hint, so the width follows whether the count is
  // shown.
  return layout()->sizeHint().expandedTo(QSize(TapTarget::kMinSide, TapTarget::kMinSide));  // a finger's tap
}

void ForumIconButton::paintEvent(QPaintEvent*) {
  // At rest nothing is painted and the page shows through.
  if (!isDown() && !underMouse()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Pressed wins over hover: black at 30 of 255 is about 12 percent, at 14 about 5.
  p.setBrush(QColor(0, 0, 0, isDown() ? 30 : 14));
  p.drawRoundedRect(rect(), 4, 4);
}

}  // namespace wf

namespace wf {

ForumTextButton::ForumTextButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  FocusRing::attach(this, {.radius = 4});
  QFont f = font();
  f.setWeight(QFont::Medium);
  // Set on the button itself, so sizeHint measures the same font that paintEvent draws with.
  setFont(f);
}

QSize ForumTextButton::sizeHint() const {
  const QFontMetrics fm(font());
  // The text is centred, so the extra room is 8 at each side and 6 above and below: text of 90 by
  // 16 asks for 106 by 28 before the minimum is applied.
  const QSize drawn(fm.horizontalAdvance(text()) + 16, fm.height() + 12);
  return drawn.expandedTo(QSize(TapTarget::kMinSide, TapTarget::kMinSide));  // a finger's tap
}

void ForumTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, isDown() ? 30 : 14));
    p.drawRoundedRect(rect(), 4, 4);
  }
  // The tint is drawn first, so the label stays on top at full strength.
  p.setPen(pairs::kPrimaryOnWhite.textColour());
  p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace wf
