/*
 * Draws an exam result summary as an A4 PDF in memory and, as a separate step, saves bytes to the
 * documents folder. generate() sets up the writer and runs a SummaryPainter, which moves the
 * cursor y_ down the sheet block by block. Before drawing, a block asks ensure() for room; that
 * may start a new page, or set truncated_ at the page limit, after which the remaining blocks draw
 * nothing.
 */
#include "support/printer_support/pdf_summary_api.h"

#include "components/fixed_colours.h"
#include "util/core/app_paths.h"
#include "util/partners/partner_params.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

namespace wf {

namespace {

// One centimetre in points: 72 / 2.54 is about 28.35.
constexpr qreal kCm = 28.35;
constexpr qreal kHeaderHeight = 100;
constexpr qreal kBandHeight = 50;
constexpr qreal kRowHeight = 30;
constexpr qreal kCellMargin = 10;
constexpr qreal kLogoInset = 10;  // between the band's left edge and the logo
// Printers cut what lies within a few millimetres of the sheet's edge: nothing is drawn in the
// outer 10 mm (and a little more).
constexpr qreal kPageMargin = 11 / 25.4 * 72;

QFont font(qreal size, bool bold) {
  QFont f;
  f.setPointSizeF(size);
  f.setBold(bold);
  return f;
}

// Lays the summary out page by page; units are points (the writer runs at 72 dpi).
class SummaryPainter {
 public:
  // Painting begins on the writer here, so its resolution and page layout must be set before. The
  // summary is held by reference and has to outlive this object.
  SummaryPainter(QPdfWriter& writer, const ExamResultSummary& summary)
      : writer_(writer), summary_(summary), painter_(&writer) {
    const QRectF page = writer.pageLayout().fullRect(QPageLayout::Point);
    // The margin of 11 mm is about 31.2 points, so A4's 595 by 842 points leave about 533 by 780
    // to draw on.
    width_ = page.width() - 2 * kPageMargin;
    height_ = page.height() - 2 * kPageMargin;
    const PartnerParams& params = PartnerParams::instance();
    light_ = QColor(HexColour::toHex(params.primary50()));
    dark_ = QColor(HexColour::toHex(params.primary900()));
  }

  PdfSummaryApi::Document run() {
    startPage();
    y_ += kCm;
    info();
    y_ += kCm;
    separator(QStringLiteral("Result Details"), dark_, Qt::white);
    subjects();
    y_ += 5;
    separator(QStringLiteral("Total    ") + summary_.total, light_, Qt::black);
    painter_.end();
    // The bytes stay empty here; generate() fills them in once the writer is gone.
    return {{}, pages_, truncated_};
  }

 private:
  bool active() const { return !truncated_; }

  void startPage() {
    // The writer starts with a page of its own, so the first call must not add one.
    if (pages_ > 0) writer_.newPage();
    ++pages_;
    // The painter carries its transform over to the new page; without the reset the margins would
    // add up, 31.2 points on the first page and 62.4 on the second.
    painter_.resetTransform();
    painter_.translate(kPageMargin, kPageMargin);
    header();
    y_ = kHeaderHeight;
  }

  // Makes room for `height` points; false once the page limit is reached.
  bool ensure(qreal height) {
    if (truncated_) return false;
    // With about 780 points of height, a 50 point band at y_ = 740 would end at 790, so it moves
    // to a new page, where y_ is kHeaderHeight.
    if (y_ + height <= height_) return true;
    if (pages_ >= PdfSummaryApi::kMaxPages) {
      truncated_ = true;
      return false;
    }
    startPage();
    return true;
  }

  void header() {
    painter_.fillRect(QRectF(0, 0, width_, kHeaderHeight), light_);
    if (summary_.logo && !summary_.logo->isNull()) {
      const QRectF box(kLogoInset, 0, kHeaderHeight, kHeaderHeight);
      // The logo is fitted whole into the 100 point square and centred: an image of 200 by 100
      // becomes 100 by 50 and starts 25 points down. The oval clip then cuts its corners.
      QSizeF fitted = QSizeF(summary_.logo->size()).scaled(box.size(), Qt::KeepAspectRatio);
      QRectF target(QPointF(), fitted);
      target.moveCenter(box.center());
      painter_.save();
      QPainterPath oval;
      oval.addEllipse(box);
      painter_.setClipPath(oval);
      painter_.drawImage(target, *summary_.logo);
      // Lifts the clip, which would otherwise cut the title to the oval as well.
      painter_.restore();
    }
    painter_.setPen(Qt::black);
    painter_.setFont(font(18, true));
    // Spread apart: logo at the start, title between, a 15 pt box at the end.
    const qreal left = summary_.logo ? kLogoInset + kHeaderHeight : 0;
    // With a logo the title is centred between 110 points and 15 points short of the right edge.
    painter_.drawText(QRectF(left, 0, width_ - left - 15, kHeaderHeight), Qt::AlignCenter, summary_.title);
  }

  void infoLine(const QString& label, const QString& value) {
    const QFont labelFont = font(12, true), valueFont = font(12, false);
    const qreal x = 10;
    // Measured against the writer, so the widths are those of its 72 dpi and not the screen's.
    const qreal labelWidth = QFontMetricsF(labelFont, &writer_).horizontalAdvance(label);
    const qreal valueX = x + labelWidth + 10;
    // The width sets where the value wraps; the height is just a generous limit for measuring.
    const QRectF valueBox(valueX, 0, width_ - 10 - valueX, height_);
    const QRectF needed = QFontMetricsF(valueFont, &writer_).boundingRect(valueBox, Qt::TextWordWrap, value);
    // An empty value still takes the height of its label.
    const qreal lineHeight = std::max(needed.height(), QFontMetricsF(labelFont, &writer_).height());
    // This may turn the page and move y_, so the drawing below reads y_ only afterwards.
    if (!ensure(lineHeight)) return;
    painter_.setPen(Qt::black);
    painter_.setFont(labelFont);
    painter_.drawText(QRectF(x, y_, labelWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignTop, label);
    painter_.setFont(valueFont);
    painter_.drawText(QRectF(valueX, y_, valueBox.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      value);
    y_ += lineHeight;
  }

  void info() {
    infoLine(QStringLiteral("User:"), summary_.info.user);
    y_ += 10;
    infoLine(QStringLiteral("Subjects:"), summary_.info.subjects);
    y_ += 10;
    infoLine(QStringLiteral("Score:"), summary_.info.score);
  }

  void separator(const QString& text, const QColor& background, const QColor& foreground) {
    if (!ensure(kBandHeight)) return;
    painter_.fillRect(QRectF(0, y_, width_, kBandHeight), background);
    painter_.setPen(foreground);
    painter_.setFont(font(14, true));
    painter_.drawText(QRectF(10, y_, width_ - 10, kBandHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      text + QLatin1Char(' '));
    y_ += kBandHeight;
  }

  // Draws at y_ and moves it on by the row's height. It does not ask for room itself; subjects()
  // does so before the call.
  void tableRow(const QString& subject, const QString& score, bool isHeader) {
    const QFont f = font(10, isHeader);
    const qreal subjectWidth = width_ * 0.7;
    const QRectF subjectText(kCellMargin, 0, subjectWidth - 2 * kCellMargin, height_);
    const qreal textHeight = QFontMetricsF(f, &writer_).boundingRect(subjectText, Qt::TextWordWrap, subject).height();
    // A subject that wraps makes its row taller: a text 36 points high gives a row of 40, while a
    // single short line keeps the 30.
    const qreal rowHeight = std::max(kRowHeight, textHeight + 4);
    const QRectF row(0, y_, width_, rowHeight);
    if (isHeader) {
      QPainterPath rounded;
      // The shape reaches 5 points below the row and the clip cuts that part off, so only the top
      // corners look round.
      rounded.addRoundedRect(row.adjusted(0, 0, 0, 5), 5, 5);
      painter_.save();
      painter_.setClipRect(row);
      painter_.fillPath(rounded, Qt::white);
      painter_.restore();
    }
    painter_.setPen(Qt::black);
    painter_.setFont(f);
    painter_.drawText(QRectF(kCellMargin, y_, subjectText.width(), rowHeight),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, subject);
    painter_.drawText(QRectF(subjectWidth + kCellMargin, y_, width_ - subjectWidth - 2 * kCellMargin, rowHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, score);
    painter_.setPen(QPen(fixed::grey200(), 1.5));
    // Half the pen's 1.5 points, so the whole stroke lies within the table's width. The 0.5 under
    // the row does the same for the 1 point line.
    painter_.drawLine(QPointF(0.75, row.top()), QPointF(0.75, row.bottom()));
    painter_.drawLine(QPointF(width_ - 0.75, row.top()), QPointF(width_ - 0.75, row.bottom()));
    painter_.setPen(QPen(Qt::black, 1));
    painter_.drawLine(QPointF(0, row.bottom() - 0.5), QPointF(width_, row.bottom() - 0.5));
    y_ += rowHeight;
  }

  void subjects() {
    // Room for the heading and one plain row together, so the heading does not stand alone at the
    // foot of a page.
    if (!ensure(2 * kRowHeight)) return;
    tableRow(QStringLiteral("Subject"), QStringLiteral("Score"), true);
    for (const auto& course : summary_.examCourses) {
      // A course without a result is listed with 0 percent.
      const double percent = course->examCourseResult ? course->examCourseResult->scorePercent() : 0.0;
      const int before = pages_;
      if (!ensure(kRowHeight)) return;
      // The page count changed, so ensure() started a page and the column headings are repeated
      // there.
      if (pages_ != before) tableRow(QStringLiteral("Subject"), QStringLiteral("Score"), true);
      tableRow(result_text::courseTitle(*course), result_text::roundedPercent(percent), false);
    }
  }

  QPdfWriter& writer_;
  const ExamResultSummary& summary_;
  QPainter painter_;
  // The drawing area inside the margins, and the cursor: where the next block's top goes.
  qreal width_ = 0, height_ = 0, y_ = 0;
  int pages_ = 0;
  // Stays set once the page limit has stopped a block, and is passed on in the Document.
  bool truncated_ = false;
  QColor light_, dark_;
};

}  // namespace

PdfSummaryApi::Document PdfSummaryApi::generate(const ExamResultSummary& summary) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // Declared outside the block below, whose end destroys the painter and the writer. The buffer is
  // read after that, when the PDF is complete.
  Document document;
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(summary.title);  // what viewers and print queues show for the file
    // At 72 dpi one unit is one point, so the sizes above apply without scaling.
    writer.setResolution(72);
    // The layout has no margins because startPage() shifts the origin by kPageMargin itself;
    // margins here would be added to that.
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    SummaryPainter painter(writer, summary);
    document = painter.run();
  }
  document.bytes = buffer.data();
  return document;
}

// The second field of the outcome is the error, empty on success. The bytes go to a temporary file
// that takes the final name at commit(), so a return before that leaves an earlier file of this
// name as it was.
PdfSaveOutcome PdfApi::saveDocument(const QString& name, const QByteArray& bytes) {
  const QString folder = AppPaths::documentsDir();
  const QString path = folder + QLatin1Char('/') + name;
  if (!QDir().mkpath(folder)) return {path, QStringLiteral("Cannot create the folder ") + folder};
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {path, file.errorString()};
  if (file.write(bytes) != bytes.size()) return {path, file.errorString()};
  if (!file.commit()) return {path, file.errorString()};
  return {path, {}};
}

}  // namespace wf
