// The web service out of reach: while it lives, requests go to a port of this machine where
// nothing listens, so every connection is refused. What it replaced comes back when it goes.
// Beside it, the ways a service answers badly that the list pages' pictures show.
#pragma once

#include "fake_web_service.h"

#include <QByteArray>
#include <QHostAddress>
#include <QSize>
#include <QTcpServer>
#include <QTest>
#include <QtGlobal>

#include <optional>

namespace wf::test {

struct ServiceDown {
  QByteArray previous = qgetenv("WF_API_BASE_URL");
  ServiceDown() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    qputenv("WF_API_BASE_URL", QByteArray("http://127.0.0.1:") + QByteArray::number(port));
  }
  ~ServiceDown() {
    if (previous.isEmpty()) qunsetenv("WF_API_BASE_URL");
    else qputenv("WF_API_BASE_URL", previous);
  }
  ServiceDown(const ServiceDown&) = delete;
  ServiceDown& operator=(const ServiceDown&) = delete;
};

// Out of reach, a status 500 page, or a reply cut short in its JSON.
enum class BadService { Down, Status500, Malformed };

inline const char* badServiceName(BadService bad) {
  return bad == BadService::Down ? "down" : bad == BadService::Status500 ? "500" : "malformed";
}

// Rows "size" and "bad" for every bad service at the two extreme window sizes.
inline void addBadServiceRows() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<BadService>("bad");
  for (QSize size : {QSize(1280, 720), QSize(400, 800)})
    for (BadService bad : {BadService::Down, BadService::Status500, BadService::Malformed})
      QTest::addRow("%dx%d %s", size.width(), size.height(), badServiceName(bad)) << size << bad;
}

// Serves `path` badly; for Down, `down` takes the service out of reach while it lives. A
// malformed reply stops inside `cutShort`: by default, inside a page of a list.
inline void serveBadly(FakeWebService& service, const QString& path, BadService bad, std::optional<ServiceDown>& down,
                       const QByteArray& method = "GET",
                       const QByteArray& cutShort = R"({"success":true,"data":{"total":)") {
  if (bad == BadService::Down) down.emplace();
  service.setReply(
      method, path,
      bad == BadService::Status500 ? FakeReply::html(500, "<h1>Server Error</h1>") : FakeReply::json(cutShort));
}

}  // namespace wf::test

Q_DECLARE_METATYPE(wf::test::BadService)
