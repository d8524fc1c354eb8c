#include "fragments/forum/forum_controls.h"

#include "components/icons.h"
#include "components/spinner.h"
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
    html += QStringLiteral("<span style=\"font-weight: normal;\"> by </span><span style=\"color: %1;\">%2</span>")
                .arg(PartnerParams::instance().primary500().name(), thread.userable->username.toHtmlEscaped());
  }
  return html;
}

ForumIconButton::ForumIconButton(const QString& glyph, int iconSize, const QColor& color, QWidget* parent)
    : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 8, 4);
  row->setSpacing(6);
  icon_ = new IconView(glyph, iconSize, color, this);
  // A page's style sheet would otherwise paint the glyph in its own text colour.
  icon_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
  spinner_ = new LoadingIcon(this, color);
  spinner_->setFixedSize(iconSize + 4, iconSize + 4);
  spinner_->hide();
  label_ = new QLabel(QStringLiteral("0"), this);
  label_->setObjectName(QStringLiteral("ForumCount"));
  label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
  row->addWidget(icon_);
  row->addWidget(spinner_);
  row->addWidget(label_);
  for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ForumIconButton::setCount(int count) {
  count_ = count;
  label_->setText(QString::number(count));
  updateGeometry();
}

void ForumIconButton::hideCount() {
  label_->hide();
  updateGeometry();
}

void ForumIconButton::setBusy(bool busy) {
  busy_ = busy;
  icon_->setVisible(!busy);
  spinner_->setVisible(busy);
  setEnabled(!busy);
}

QString ForumIconButton::glyphName() const { return icon_->glyphName(); }

QSize ForumIconButton::sizeHint() const { return layout()->sizeHint(); }

void ForumIconButton::paintEvent(QPaintEvent*) {
  if (!isDown() && !underMouse()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, isDown() ? 30 : 14));
  p.drawRoundedRect(rect(), 4, 4);
}

}  // namespace wf

namespace wf {

ClampedText::ClampedText(const QString& text, int maxLines, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(maxLines), color_(color) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QStringList ClampedText::linesFor(int width) const {
  QStringList out;
  if (width <= 0) return out;
  const QFontMetrics fm(font());
  QString flat = text_;
  flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(flat, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (out.size() < maxLines_) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    QString piece = flat.mid(line.textStart(), line.textLength());
    const bool last = out.size() == maxLines_ - 1;
    const bool more = line.textStart() + line.textLength() < flat.size();
    if (last && more) piece = fm.elidedText(flat.mid(line.textStart()).simplified(), Qt::ElideRight, width);
    piece.remove(QChar::LineSeparator);
    out << piece.trimmed();
  }
  layout.endLayout();
  return out;
}

QStringList ClampedText::visibleLines() const { return linesFor(width()); }

int ClampedText::heightForWidth(int width) const {
  const int lines = std::max<int>(1, int(linesFor(width).size()));
  return lines * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const {
  const QFontMetrics fm(font());
  return {std::min(fm.horizontalAdvance(text_), 400), heightForWidth(400)};
}

QSize ClampedText::minimumSizeHint() const { return {40, QFontMetrics(font()).lineSpacing()}; }

void ClampedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(color_);
  p.setFont(font());
  const QFontMetrics fm(font());
  int y = fm.ascent();
  for (const QString& line : linesFor(width())) {
    p.drawText(0, y, line);
    y += fm.lineSpacing();
  }
}

ForumTextButton::ForumTextButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  QFont f = font();
  f.setWeight(QFont::Medium);
  setFont(f);
}

QSize ForumTextButton::sizeHint() const {
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(text()) + 16, fm.height() + 12};
}

void ForumTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (isDown() || underMouse()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, isDown() ? 30 : 14));
    p.drawRoundedRect(rect(), 4, 4);
  }
  p.setPen(PartnerParams::instance().primary500());
  p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace wf
