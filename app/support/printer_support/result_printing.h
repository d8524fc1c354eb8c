// Printing a scored exam: the summary goes to the system print dialog and to the documents folder.
#pragma once

#include "support/printer_support/pdf_summary_api.h"
#include "util/core/platform_channels.h"

namespace wf {

struct ResultPrinting {
  static inline const QString kChannel = QStringLiteral(WF_CHANNEL_PRINTING);
  // Builds the summary, hands it to the print dialog and saves it; the outcome (the saved file
  // or the error) is returned and logged.
  static PdfSaveOutcome openPdf(const Exam& exam);
  // The edition's logo as an image; none when it cannot be loaded.
  static std::optional<QImage> loadLogo();
};

}  // namespace wf
