// Kept apart from the registration header so that hosts need no Qt headers.
#pragma once

#include <QString>
#include <QUrl>

namespace url_launcher {
// Schemes the system can hand to an application.
bool canLaunch(const QUrl& url);
}  // namespace url_launcher
