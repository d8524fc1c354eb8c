/*
 * Remembers label sizes so that repeated layout passes need not measure the text again. A query
 * first checks whether the label's look has changed, then tries its own sizes, then the table
 * shared by labels of the same look, and only then asks QLabel. What is found is copied back into
 * the label.
 */
#include "components/wrap_label.h"

#include <QEvent>
#include <QGuiApplication>

namespace wf {
namespace {

// Sizes by what they were measured with, for every label of the process (the UI thread's).
// A font added or removed can change what a family draws with, so it starts anew then.
QHash<MeasuredLabel::Measured, MeasuredLabel::Sizes>& everyLabel() {
  static QHash<MeasuredLabel::Measured, MeasuredLabel::Sizes> sizes;
  // The static makes the connection once, on the first use of the table.
  static const bool watched = [] {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { sizes.clear(); });
    return true;
  }();
  Q_UNUSED(watched);
  return sizes;
}

constexpr int kHeightsKept = 16;

}  // namespace

// Has to stay in step with the comparison of Measured: equal keys must give equal hashes.
size_t qHash(const MeasuredLabel::Measured& m, size_t seed) noexcept {
  return qHashMulti(seed, m.text, m.font, m.margins.left(), m.margins.top(), m.margins.right(), m.margins.bottom(),
                    m.minimumSize.width(), m.minimumSize.height(), m.margin, m.indent, int(m.alignment), int(m.format),
                    int(m.direction), m.wrap);
}

int MeasuredLabel::sharedCount() { return int(everyLabel().size()); }

void MeasuredLabel::forget() const { own_ = Sizes(); }

// Must run before own_ or shared() is used, because shared() looks up by measured_.
void MeasuredLabel::forgetIfChanged() const {
  const Measured now{text(),   font(),      contentsMargins(), minimumSize(),     margin(),
                     indent(), alignment(), textFormat(),      layoutDirection(), wordWrap()};
  if (now == measured_) return;
  forget();
  measured_ = now;
}

MeasuredLabel::Sizes& MeasuredLabel::shared() const {
  auto& sizes = everyLabel();
  // A full table is emptied only when a new key needs room. The reference returned holds until the
  // table next changes, so callers use it at once.
  if (sizes.size() >= kSharedLimit && !sizes.contains(measured_)) sizes.clear();
  return sizes[measured_];
}

int MeasuredLabel::heightForWidth(int width) const {
  forgetIfChanged();
  if (const auto known = own_.heights.constFind(width); known != own_.heights.cend()) return *known;
  Sizes& kept = shared();
  auto known = kept.heights.constFind(width);
  if (known == kept.heights.cend()) {
    // Heights are kept for 16 widths; the next new width empties the list and starts again.
    if (kept.heights.size() >= kHeightsKept) kept.heights.clear();
    known = kept.heights.insert(width, QLabel::heightForWidth(width));
  }
  if (own_.heights.size() >= kHeightsKept) own_.heights.clear();
  own_.heights.insert(width, *known);
  return *known;
}

QSize MeasuredLabel::keptHint(QSize Sizes::*which, const std::function<QSize()>& measure) const {
  forgetIfChanged();
  QSize& own = own_.*which;
  // A default QSize is -1 x -1 and so invalid, which here means not measured yet.
  if (!own.isValid()) {
    QSize& kept = shared().*which;
    if (!kept.isValid()) kept = measure();
    own = kept;
  }
  return own;
}

QSize MeasuredLabel::sizeHint() const {
  // Names QLabel's version outright, since a plain sizeHint() would come back here without end.
  return keptHint(&Sizes::hint, [this] { return QLabel::sizeHint(); });
}

QSize MeasuredLabel::minimumSizeHint() const {
  return keptHint(&Sizes::minimumHint, [this] { return QLabel::minimumSizeHint(); });
}

void MeasuredLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) forget();
  QLabel::changeEvent(event);
}

}  // namespace wf
