/*
 * Puts text on the system clipboard, and does nothing without a GUI application object.
 */
#include "components/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace wf {

void Clipboard::copyToClipboard(const QString& text) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) app->clipboard()->setText(text);
}

}  // namespace wf
