/*
 * Draws two push buttons by hand on top of QAbstractButton: a filled one with a shadow, an
 * optional icon and a loading spinner, and an outlined one. The layout places the child widgets,
 * while paintEvent draws the shape behind them. In the filled button, the action and the loading
 * flag decide the look, and refresh() carries a change of either to the children, the gaps and the
 * enabled state. The outlined button takes its enabled state from the action once, at
 * construction.
 */
#include "components/brand_buttons.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "components/icons.h"
#include "components/readable_colour.h"
#include "components/spinner.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace wf {
namespace {

// A caller's fill, in the shade of its swatch under which the label reads.
QColor readableFill(const QColor& fill, const QColor& label) { return ReadableColour::readable(fill, label); }

// Shared by both button classes, so their labels match when they stand side by side.
constexpr int kLabelPx = 14;
constexpr QFont::Weight kLabelWeight = QFont::Medium;

// The toolkit's disabled look: a faint fill and faint text.
const QColor kDisabledFill = QColor(0, 0, 0, 31);
const QColor kDisabledText = QColor(0, 0, 0, 97);

}  // namespace

BrandElevatedButton::BrandElevatedButton(const QString& label, Action onPressed, QWidget* parent)
    : BrandElevatedButton(label, std::move(onPressed), Options{}, parent) {}

BrandElevatedButton::BrandElevatedButton(const QString& label, Action onPressed, const Options& options,
                                         QWidget* parent)
    : QAbstractButton(parent), onPressed_(std::move(onPressed)) {
  setObjectName("BrandElevatedButton");
  setCursor(Qt::PointingHandCursor);
  // Set before the background, because a caller's fill is adjusted against this colour. The
  // default fill is taken from its colour pair as it is.
  foreground_ = options.foregroundColour.value_or(QColor(Qt::white));
  background_ =
      options.backgroundColour ? readableFill(*options.backgroundColour, foreground_) : pairs::kButton.fillColour();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  row->addStretch(1);
  spinnerBox_ = new QWidget(this);
  // The box is 24 px with margins of 2 on each side, which leaves 20 px for the spinner.
  spinnerBox_->setFixedSize(24, 24);
  auto* sb = new QHBoxLayout(spinnerBox_);
  sb->setContentsMargins(2, 2, 2, 2);
  spinner_ = new Spinner(foreground_, 3, 20, spinnerBox_);
  sb->addWidget(spinner_);
  row->addWidget(spinnerBox_);
  // refresh() finds this spacer as the layout item right after the spinner box, and the icon's
  // spacer likewise. An item inserted between them would break the gap handling.
  row->addSpacing(10);
  if (!options.icon.isEmpty()) {
    icon_ = new IconView(options.icon, 18, foreground_, this);
    row->addWidget(icon_);
    row->addSpacing(10);
  }
  label_ = textLabel(label, {.px = kLabelPx, .weight = kLabelWeight, .name = "ButtonLabel"}, this);
  row->addWidget(label_);
  row->addStretch(1);
  // Children let mouse events through, so a press or hover over the label or icon counts for the
  // button itself. The call has to come after they are all created.
  for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);

  connect(this, &QAbstractButton::clicked, this, [this] {
    // The loading flag is tested as well, since a focused button stays enabled while it loads and
    // can still be clicked.
    if (!loading_ && onPressed_) onPressed_();
  });
  if (options.size) setFixedSize(*options.size);
  if (options.upTo) {
    upTo_ = options.upTo;
    // The height is fixed to the given one, while the width may shrink to what the content needs;
    // see the two size hints.
    setFixedHeight(upTo_->height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // narrower than the hint where it must
  }
  // Inside the fill, in a shade that stands out from it.
  FocusRing::attach(this, {.radius = 8, .inset = QMargins(3, 3, 3, 4), .under = background_});
  // Set directly and followed by one refresh(), which needs the label, the spinner box and the
  // icon to exist already.
  loading_ = options.isLoading;
  refresh();
}

BrandElevatedButton* BrandElevatedButton::accent(const QString& label, Action onPressed, bool isLoading,
                                                 std::optional<QSize> size, QWidget* parent) {
  Options o;
  o.isLoading = isLoading;
  // Passes through the same readability adjustment as any caller's fill, here against the default
  // white label.
  o.backgroundColour = pairs::kAccentButton.fillColour();
  o.size = size;
  return new BrandElevatedButton(label, std::move(onPressed), o, parent);
}

BrandElevatedButton* BrandElevatedButton::dark(Action onPressed, QWidget* parent) {
  Options o;
  o.backgroundColour = fixed::grey400();
  o.foregroundColour = QColor(Qt::black);
  return new BrandElevatedButton("Cancel", std::move(onPressed), o, parent);
}

QString BrandElevatedButton::label() const { return label_->text(); }
void BrandElevatedButton::setOnPressed(Action onPressed) {
  onPressed_ = std::move(onPressed);
  // The enabled state depends on the action, so giving an empty one disables the button, and
  // giving one later enables it again.
  refresh();
}

void BrandElevatedButton::setLoading(bool loading) {
  loading_ = loading;
  refresh();
}

void BrandElevatedButton::refresh() {
  // Without an action, or while loading, the button is disabled. A focused button that starts
  // loading keeps the focus until it leaves: disabling it would hand the focus to the next control
  // as if Tab had been pressed, lighting that control's ring. Presses are ignored meanwhile.
  setEnabled(usable() || (loading_ && hasFocus()));
  // The cast holds because the constructor installs a QHBoxLayout; replacing the layout type means
  // changing this too.
  auto* row = static_cast<QHBoxLayout*>(layout());
  spinnerBox_->setVisible(loading_);
  // The gap after the spinner or the icon: the spacer right after each.
  if (QSpacerItem* gap = row->itemAt(row->indexOf(spinnerBox_) + 1)->spacerItem())
    gap->changeSize(loading_ ? 10 : 0, 0);
  // The spinner takes the icon's place. While loading, the spinner's gap is 10 and the icon's 0;
  // otherwise it is the other way round, so a hidden widget leaves no empty space.
  if (icon_) {
    icon_->setVisible(!loading_);
    if (QSpacerItem* gap = row->itemAt(row->indexOf(icon_) + 1)->spacerItem()) gap->changeSize(loading_ ? 0 : 10, 0);
    icon_->setColour(usable() ? foreground_ : kDisabledText);
  }
  setTextColour(label_, usable() ? foreground_ : kDisabledText);
  // Qt does not notice a spacer's changeSize() by itself. The layout has to be invalidated for the
  // new gaps to take effect.
  row->invalidate();
  updateGeometry();
  update();
}

void BrandElevatedButton::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // Also reached when the enabled state changes outside refresh(), for example through a disabled
  // parent, so the text and icon colours follow there too.
  if (event->type() == QEvent::EnabledChange) {
    setTextColour(label_, usable() && isEnabled() ? foreground_ : kDisabledText);
    if (icon_) icon_->setColour(usable() && isEnabled() ? foreground_ : kDisabledText);
  }
}

void BrandElevatedButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  // Now that the focus has left, refresh() can disable the loading button, which it put off while
  // the button was focused.
  if (loading_) refresh();
}

QSize BrandElevatedButton::sizeHint() const {
  const QSize least = minimumSizeHint();
  // With an upTo size of 200 by 48 and content 120 wide, the hint is 200 by 48 and the minimum 120
  // by 48. Content 260 wide raises both widths to 260, so the label is not cut by the preferred
  // width.
  return upTo_ ? QSize(std::max(upTo_->width(), least.width()), least.height()) : least;
}

QSize BrandElevatedButton::minimumSizeHint() const {
  const QSize s = layout()->sizeHint().expandedTo(QSize(64, kLeastHeight));
  return upTo_ ? QSize(s.width(), upTo_->height()) : s;
}

void BrandElevatedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The uneven margins leave room for the shadow. In a 100 by 40 button the shape ends at y 38 and
  // the shadow, moved down by 1.5, at 39.5, still inside the widget.
  const QRectF box = QRectF(rect()).adjusted(1, 0.5, -1, -2);
  QPainterPath shape;
  shape.addRoundedRect(box, 10, 10);
  // Both tests are needed: a focused button that is loading is enabled but not usable, and is
  // painted with the disabled fill.
  if (usable() && isEnabled()) {
    QPainterPath shadow;
    shadow.addRoundedRect(box.translated(0, 1.5), 10, 10);
    p.fillPath(shadow, QColor(0, 0, 0, 40));
    QColor fill = background_;
    // Pressed wins over hovered, as the mouse is usually over the button during a press.
    if (isDown()) fill = fill.darker(115);
    else if (underMouse()) fill = fill.lighter(106);
    p.fillPath(shape, fill);
  } else {
    p.fillPath(shape, kDisabledFill);
  }
}

BrandOutlinedButton::BrandOutlinedButton(const QString& label, std::function<void()> onPressed,
                                         std::optional<QSize> size, QWidget* parent)
    : QAbstractButton(parent), onPressed_(std::move(onPressed)) {
  setObjectName("BrandOutlinedButton");
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  row->addStretch(1);
  label_ = textLabel(label, {.px = kLabelPx, .weight = kLabelWeight, .passClicks = true}, this);
  setTextColour(label_, pairs::kPrimaryOnWhite.textColour());
  row->addWidget(label_);
  row->addSpacing(5);
  row->addStretch(1);
  setEnabled(onPressed_ != nullptr);
  // The label got its normal colour above; without an action it is replaced by the faint one.
  if (!isEnabled()) setTextColour(label_, kDisabledText);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onPressed_) onPressed_();
  });
  if (size) setFixedSize(*size);
  FocusRing::attach(this, {.radius = 10});
}

QString BrandOutlinedButton::label() const { return label_->text(); }

void BrandOutlinedButton::setBackdrop(const QColor& under) {
  // A disabled button keeps its faint text whatever lies under it.
  if (!isEnabled()) return;
  // Starts from the pair's own colour and not the label's present one, so repeated calls do not
  // build on each other.
  setTextColour(label_, ReadableColour::readable(pairs::kPrimaryOnWhite.textColour(), under));
}

QSize BrandOutlinedButton::sizeHint() const {
  return layout()->sizeHint().expandedTo(QSize(64, BrandElevatedButton::kLeastHeight));
}

void BrandOutlinedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards, so the 1 px outline covers whole pixels and is not cut at the widget's
  // edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (isDown() || underMouse()) {
    QColor ripple = PartnerParams::instance().primary500();
    // The tint is stronger while pressed (40 of 255) than on hover (16), and the background shows
    // through both.
    ripple.setAlpha(isDown() ? 40 : 16);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    p.fillPath(shape, ripple);
  }
  p.setPen(QPen(QColor(0, 0, 0, 31), 1));
  p.drawRoundedRect(box, 10, 10);
}

}  // namespace wf
