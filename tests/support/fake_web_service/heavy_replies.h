// Replies that once held the window for seconds or minutes: a title of 3,000,000 characters and
// a forum page of 1,000 threads. Kept for the tests and the list-page bench.
#pragma once

#include "fake_web_service.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace wf::test::HeavyReplies {

constexpr int kHugeChars = 3000000;
constexpr int kManyThreads = 1000;

inline QString hugeText(QChar fill = QChar('w')) { return QString(kHugeChars, fill); }

// One thread whose title is 3,000,000 characters, and whose content is long too (the reply
// stays under the request layer's size limit).
inline FakeReply hugeTitleForum() {
  return FakeForum::ok(
      FakeForum::page({FakeForum::thread(1, hugeText(), QString(500000, QChar('c')), FakeForum::author("tolu"))}));
}

// 1,000 threads of ordinary length, each with an author.
inline FakeReply thousandThreadForum() {
  QList<QByteArray> threads;
  for (int i = 1; i <= kManyThreads; ++i)
    threads << FakeForum::thread(i, QStringLiteral("Thread %1 about the coming mock exam").arg(i),
                                 QStringLiteral("Who has the past questions for this subject? ").repeated(4),
                                 FakeForum::author(QStringLiteral("user%1").arg(i)), i % 7, i % 3);
  return FakeForum::ok(FakeForum::page(threads));
}

// An announcement item, as the service lists it, whose title is 3,000,000 characters.
inline QJsonObject hugeTitleAnnouncement(int id) {
  return QJsonObject{{"id", id}, {"title", hugeText()}, {"message", hugeText('m')}, {"payload", QJsonValue()}};
}

}  // namespace wf::test::HeavyReplies
