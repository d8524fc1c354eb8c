// The printed result summary: A4 pages in points, the header band on every page, the subject
// table's header repeated on each page it reaches, at most 20 pages.
#pragma once

#include "support/printer_support/result_summary.h"

#include <QByteArray>
#include <QString>

namespace wf {

struct PdfSummaryApi {
  static constexpr int kMaxPages = 20;
  struct Document {
    QByteArray bytes;
    int pageCount = 0;
    bool truncated = false;  // content beyond the last allowed page was left out
  };
  static Document generate(const ExamResultSummary& summary);
};

// Where a written document went: the file's path, or why it could not be written.
struct PdfSaveOutcome {
  QString path;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

struct PdfApi {
  // Writes the bytes to `name` in the documents folder, replacing a file of that name.
  static PdfSaveOutcome saveDocument(const QString& name, const QByteArray& bytes);
};

}  // namespace wf
