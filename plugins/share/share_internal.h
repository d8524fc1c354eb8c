// Kept apart from the registration header so that hosts need no Qt headers.
#pragma once

#include <QString>
#include <QUrl>

namespace share {
// A new e-mail with the text as its body.
QUrl mailUrl(const QString& text, const QString& subject);
}  // namespace share
