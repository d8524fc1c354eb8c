/*
 * Watches the size of one root widget and calls followers when its width moves into another band.
 * A resize reaches eventFilter, which emits sizeChanged each time but calls changeBand only when
 * the band differs from lastBand_; setting another root runs a round whatever the band. Followers
 * wait in one shared list, and entries whose owner has become null are dropped from it. A form
 * given to discardForm is marked, so followers inside it are skipped until it is deleted.
 */
#include "support/responsive/window_metrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace wf {
namespace {

constexpr char kDiscarded[] = "wfDiscardedForm";
constexpr int kAfter = 1 << 20;  // ranks the followers that come after their parts behind the rest

bool insideDiscarded(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w->property(kDiscarded).toBool()) return true;
  return false;
}

int depthOf(const QWidget* w) {
  int depth = 0;
  for (; w; w = w->parentWidget()) ++depth;
  return depth;
}

}  // namespace

void discardForm(QWidget* form) {
  if (!form) return;
  form->setProperty(kDiscarded, true);
  form->hide();
  form->deleteLater();
}

void WindowMetrics::followBand(QWidget* owner, std::function<void()> onChange, BandOrder order) {
  if (!owner || !onChange) return;
  WindowMetrics& m = instance();
  // Dead entries are cleared when the list reaches pruneAt_, which then moves to twice what is
  // left, at least 64: with 100 left, the next clearing comes at 200.
  if (m.followers_.size() >= m.pruneAt_) {
    std::erase_if(m.followers_, [](const Follower& f) { return !f.owner; });
    m.pruneAt_ = std::max<std::size_t>(64, 2 * m.followers_.size());
  }
  m.followers_.push_back({owner, std::move(onChange), order});
}

void WindowMetrics::changeBand(WidthBand band) {
  lastBand_ = band;
  std::erase_if(followers_, [](const Follower& f) { return !f.owner; });
  // Those that follow from now on were made at the new band: they are not in this round.
  // Outermost first, then those that follow after their parts, innermost first.
  std::vector<std::pair<int, Follower>> round;
  round.reserve(followers_.size());
  // BeforeParts owners at depths 1 and 2 rank 1 and 2, outer first; the others at depths 3 and 5
  // rank 1048573 and 1048571, inner first.
  for (const Follower& f : followers_)
    round.emplace_back(f.order == BandOrder::BeforeParts ? depthOf(f.owner) : kAfter - depthOf(f.owner), f);
  std::stable_sort(round.begin(), round.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, f] : round) {
    // Asked just before each call, since a follower called earlier in this round may have
    // discarded the form this one is in.
    if (!f.owner || insideDiscarded(f.owner)) continue;
    f.onChange();
  }
}

WindowMetrics& WindowMetrics::instance() {
  static WindowMetrics* metrics = new WindowMetrics;  // kept to the end of the run
  return *metrics;
}

void WindowMetrics::setRoot(QWidget* root) {
  WindowMetrics& m = instance();
  if (m.root_ == root) return;
  if (m.root_) m.root_->removeEventFilter(&m);
  m.root_ = root;
  if (root) root->installEventFilter(&m);
  emit m.sizeChanged(size());
  m.changeBand(bandOf(width()));
}

QWidget* WindowMetrics::root() { return instance().root_; }

QSize WindowMetrics::size() {
  if (QWidget* r = instance().root_) return r->size();
  if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableSize();
  return QSize(1280, 720);
}

WidthBand WindowMetrics::bandOf(double width) {
  if (width >= kDesktopBreakpoint) return WidthBand::Desktop;
  if (width >= kMobileBreakpoint) return WidthBand::Middle;
  return WidthBand::Mobile;
}

bool WindowMetrics::eventFilter(QObject* watched, QEvent* event) {
  if (watched == root_ && event->type() == QEvent::Resize) {
    emit sizeChanged(root_->size());
    const WidthBand now = bandOf(root_->width());
    if (now != lastBand_) changeBand(now);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace wf
