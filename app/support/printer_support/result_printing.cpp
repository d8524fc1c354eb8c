/*
 * Carries a scored exam from logo to summary to PDF bytes, then to a file whose path goes over the
 * platform channel for printing. Saving comes first because the print request carries a path, not
 * the bytes. A logo that cannot be loaded or a failed save does not stop the run.
 */
#include "support/printer_support/result_printing.h"

#include "util/core/asset_bundle.h"
#include "util/core/log.h"
#include "util/partners/partner_params.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

namespace wf {

std::optional<QImage> ResultPrinting::loadLogo() {
  const QString path = PartnerParams::instance().logo();
  const auto bytes = AssetBundle::readBytes(path);
  if (!bytes) return std::nullopt;
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer renderer(*bytes);
    if (!renderer.isValid()) return std::nullopt;
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and keeping the aspect ratio leaves some undrawn: a
    // logo twice as wide as high covers only 200 by 100.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    return image;
  }
  QImage image;
  if (!image.loadFromData(*bytes)) return std::nullopt;
  return image;
}

PdfSaveOutcome ResultPrinting::openPdf(const Exam& exam) {
  const ExamResultSummary summary = ExamResultSummary::fromExam(exam, loadLogo());
  const PdfSummaryApi::Document document = PdfSummaryApi::generate(summary);
  const QString name = summary.title + QStringLiteral(".pdf");
  const PdfSaveOutcome outcome = PdfApi::saveDocument(name, document.bytes);

  // The print dialog reads a file: the saved one, or a scratch copy when saving failed.
  QString printPath = outcome.path;
  if (!outcome.ok()) {
    printPath = QDir::tempPath() + QLatin1Char('/') + name;
    // The file closes at the end of this block, which flushes the bytes before the path is sent. A
    // failed open or short write clears the path, and printing is skipped.
    QFile scratch(printPath);
    if (!scratch.open(QIODevice::WriteOnly) || scratch.write(document.bytes) != document.bytes.size())
      printPath.clear();
  }
  if (!printPath.isEmpty()) {
    PlatformChannels::invoke(kChannel, QStringLiteral(WF_METHOD_PRINT_PDF),
                             Json{{"path", printPath.toStdString()}, {"name", name.toStdString()}});
  }
  if (outcome.ok()) log(QStringLiteral("Result summary saved to ") + outcome.path);
  else log(QStringLiteral("Result summary not saved: ") + outcome.error);
  // Reports the save alone: it holds an error even when the scratch copy went to print.
  return outcome;
}

}  // namespace wf
