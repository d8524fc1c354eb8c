// The printing plugin's work, in a library of its own that the plugin loads on the first print
// so that Qt Pdf and Qt Print Support are not loaded at start.
#include "plugin_support.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Renders every page of the document onto the printer, each scaled to the printable area.
bool printDocument(QPdfDocument& document, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0 && !printer.newPage()) return false;
    const QSizeF points = document.pagePointSize(page);
    const QSize target = points.scaled(area.size(), Qt::KeepAspectRatio).toSize();
    const QImage image = document.render(page, target);
    painter.drawImage(QPoint(0, 0), image);
  }
  return painter.end();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void PrintingBackendHandle(const char* method, const char* args,
                                                                             EngineMethodReplyRef reply, void* user) {
  if (std::string(method) != WF_METHOD_PRINT_PDF) {
    EngineMethodReplyError(reply, "Unknown method");
    return;
  }
  const auto parsed = plugin::parseArguments(args);
  auto document = std::make_shared<QPdfDocument>();
  if (document->load(QString::fromStdString(plugin::textArgument(parsed, "path"))) != QPdfDocument::Error::None) {
    EngineMethodReplyError(reply, "The document cannot be read");
    return;
  }
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(QString::fromStdString(plugin::textArgument(parsed, "name")));
  auto* dialog = new QPrintDialog(printer.get(), plugin::topLevelWindow(static_cast<EnginePluginRegistrarRef>(user)));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, [dialog, document, printer, reply](int result) {
    (void)dialog;
    plugin::reply(reply, result == QDialog::Accepted && printDocument(*document, *printer));
  });
  dialog->open();
}
