/*
 * Shrinks a cover to a small sample, lets its coloured pixels vote for a hue, and turns the
 * winning colour into a light tile colour. A lookup is answered from a process-wide cache, or else
 * a pool thread reads, decodes and analyses the picture and stores the result before its future
 * finishes. Calling threads and pool threads share that cache, so it is touched only under its
 * mutex.
 */
#include "pages/study/literature/cover_colour.h"

#include "util/core/asset_bundle.h"

#include <QHash>
#include <QtConcurrent>

#include <array>
#include <mutex>

namespace wf {
namespace {

constexpr int kHueBuckets = 36;
constexpr int kSampleSide = 64;

std::mutex& cacheMutex() {
  static std::mutex m;
  return m;
}
QHash<QString, std::optional<QColor>>& cache() {
  static QHash<QString, std::optional<QColor>> c;
  return c;
}

}  // namespace

std::optional<QColor> CoverColour::dominantColour(const QImage& image) {
  if (image.isNull() || image.width() == 0 || image.height() == 0) return std::nullopt;
  // The fixed size caps the work at 4096 pixels, and RGB32 is what makes the QRgb cast of each
  // scan line valid.
  const QImage small = image.scaled(kSampleSide, kSampleSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
  struct Bucket {
    double weight = 0, r = 0, g = 0, b = 0;
  };
  std::array<Bucket, kHueBuckets> buckets{};
  double sumR = 0, sumG = 0, sumB = 0;
  const int pixels = small.width() * small.height();
  for (int y = 0; y < small.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
    for (int x = 0; x < small.width(); ++x) {
      const QColor c = QColor::fromRgb(line[x]);
      sumR += c.red();
      sumG += c.green();
      sumB += c.blue();
      // Chroma weighs a pixel: greys, near-black and near-white carry no hue.
      const double chroma =
          (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()})) / 255.0;
      // A hue of -1 (no hue) must not reach the bucket index below.
      if (chroma < 0.12 || c.hsvHue() < 0) continue;
      // Hues run from 0 to 359, ten degrees to a bucket: 359 * 36 / 360 gives 35, the last index.
      Bucket& bucket = buckets[std::size_t(c.hsvHue() * kHueBuckets / 360)];
      // Squared, so a chroma of 0.8 counts sixteen times as much as one of 0.2.
      const double w = chroma * chroma;
      bucket.weight += w;
      bucket.r += w * c.red();
      bucket.g += w * c.green();
      bucket.b += w * c.blue();
    }
  }
  const Bucket* best = nullptr;
  // On a tie the lower hue wins. The winner must then reach 4096 * 0.002 = 8.192, or nine fully
  // saturated pixels.
  for (const Bucket& bucket : buckets)
    if (bucket.weight > 0 && (!best || bucket.weight > best->weight)) best = &bucket;
  // A picture with hardly any colour is seeded by its average.
  if (!best || best->weight < pixels * 0.002)
    return QColor(int(sumR / pixels + 0.5), int(sumG / pixels + 0.5), int(sumB / pixels + 0.5));
  return QColor(int(best->r / best->weight + 0.5), int(best->g / best->weight + 0.5),
                int(best->b / best->weight + 0.5));
}

QColor CoverColour::containerColour(const QColor& seed) {
  const QColor hsl = seed.toHsl();
  const int hue = std::max(hsl.hslHue(), 0);
  // A grey seed stays grey; the lower bound of 0.45 would tint it red, as its hue became 0.
  const double saturation = hsl.hslHue() < 0 ? 0.0 : std::clamp(double(hsl.hslSaturationF()), 0.45, 0.85);
  return QColor::fromHslF(hue / 360.0, saturation, 0.76).toRgb();
}

// The outer optional is empty for a cover not yet worked out, the inner one for a cover known to
// give no colour.
std::optional<std::optional<QColor>> CoverColour::cached(const QString& assetPath) {
  std::lock_guard lock(cacheMutex());
  const auto it = cache().constFind(assetPath);
  if (it == cache().constEnd()) return std::nullopt;
  return *it;
}

QFuture<std::optional<QColor>> CoverColour::forCover(const QString& assetPath) {
  if (auto known = cached(assetPath)) return QtFuture::makeReadyFuture(*known);
  return QtConcurrent::run([assetPath]() -> std::optional<QColor> {
    std::optional<QColor> colour;
    if (const auto bytes = AssetBundle::readBytes(assetPath)) {
      const QImage image = QImage::fromData(*bytes);
      if (auto seed = dominantColour(image)) colour = containerColour(*seed);
    }
    // Locked only after decoding, so lookups never wait for it. Failures are stored too and not
    // retried.
    std::lock_guard lock(cacheMutex());
    cache().insert(assetPath, colour);
    return colour;
  });
}

void CoverColour::clearCacheForTests() {
  std::lock_guard lock(cacheMutex());
  cache().clear();
}

}  // namespace wf
