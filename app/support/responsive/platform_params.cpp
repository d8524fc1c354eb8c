#include "support/responsive/platform_params.h"

#include "components/text_label.h"
#include "components/text_pairs.h"
#include "support/responsive/window_metrics.h"
#include "util/core/clock.h"
#include "util/core/platform_channels.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace wf {

int PlatformParams::WindowMetricsWidth() { return WindowMetrics::width(); }

QSizeF PlatformParams::gridParameters(bool isRad) {
  if (isRad) return QSizeF(22, 0);
  const int width = WindowMetrics::width();
  return QSizeF(width >= 800 ? 182.0 : 0.4 * width, 150);
}

QWidget* PlatformParams::imageAndTextComponents(QSizeF size, QWidget* image, const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedHeight(int(std::lround(size.height())));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  if (image) column->addWidget(image, 0, Qt::AlignHCenter);
  if (!text.isEmpty()) {
    // A plain label: the box's fixed height holds the text as a wrapped QLabel measures it.
    auto* label = new QLabel(text, box);
    applyTextStyle(label, {.colour = pairs::kPrimaryOnWhite.textColour(), .wrap = true, .align = Qt::AlignCenter});
    column->addWidget(label);
  }
  return box;
}

QColor PlatformParams::getPlatformOtherColour(std::optional<QColor> colour, bool hasColour, bool isTransparent) {
  if (hasColour) return colour.value_or(QColor());
  if (isTransparent) return QColor(Qt::transparent);
  return colour.value_or(PartnerParams::instance().primary500());
}

void PlatformParams::setDesktopToFixedSize() {
  // Counted from the set-up itself, not from the window manager's answer: the splash's own
  // 2-second wait starts after a stored read, so the window grows while the splash is up and the
  // home page is built once, at its full size. The channel keeps its calls in order, so the
  // maximise still follows the initialisation.
  Clock::singleShot(2000, nullptr, [] { setFullScreen(); });
  PlatformChannels::invoke(WF_CHANNEL_WINDOW_MANAGER, WF_METHOD_ENSURE_INITIALIZED, Json(), [](bool, const Json&) {
    const QSize present = WindowMetrics::size();
    // The minimum may not exceed the monitor's available area, or a small or highly scaled
    // screen could not hold the window at all.
    PlatformChannels::invoke(
        WF_CHANNEL_SCREEN, WF_METHOD_GET_PRIMARY_DISPLAY, Json(), [present](bool ok, const Json& d) {
          int width = present.width(), height = present.height();
          if (ok && d.is_object()) {
            auto number = [&d](const char* key, int fallback) {
              return d.contains(key) && d[key].is_number() ? int(d[key].get<double>()) : fallback;
            };
            const int visibleWidth = number("visibleWidth", width), visibleHeight = number("visibleHeight", height);
            if (visibleWidth > 0) width = std::min(width, visibleWidth);
            if (visibleHeight > 0) height = std::min(height, visibleHeight);
          }
          PlatformChannels::invoke(WF_CHANNEL_WINDOW_MANAGER, WF_METHOD_SET_MINIMUM_SIZE,
                                   Json{{"width", width}, {"height", height}});
        });
    PlatformChannels::invoke(WF_CHANNEL_WINDOW_MANAGER, WF_METHOD_SET_TITLE,
                             Json{{"title", PartnerParams::instance().title()}});
  });
}

void PlatformParams::setFullScreen() {
  PlatformChannels::invoke(WF_CHANNEL_WINDOW_MANAGER, WF_METHOD_MAXIMIZE, Json());
}

}  // namespace wf
