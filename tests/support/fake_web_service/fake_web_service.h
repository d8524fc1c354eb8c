// A stand-in for the maker's web service in tests: HTTP/1.1 on 127.0.0.1 at a free port,
// canned replies for every endpoint, and a record of each request it received.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QList>
#include <QTcpServer>

#include <vector>

namespace wf::test {

struct FakeReply {
  int status = 200;
  QByteArray contentType = "application/json; charset=utf-8";  // empty: no header
  QByteArray body;
  int delayMs = 0;      // wait before answering
  bool drop = false;    // close the connection without answering
  bool hang = false;    // keep the connection open and never answer
  QByteArray location;  // a Location header (redirects)
  // Sent with "Transfer-Encoding: chunked" (no length) in chunks of this many bytes, each
  // written as the connection takes it; 0: in one piece with a Content-Length.
  int chunkBytes = 0;
  QByteArray contentEncoding;  // a Content-Encoding header; `body` is then already encoded

  static FakeReply json(const QByteArray& body, int status = 200);
  static FakeReply envelope(bool success, const QString& message, const QByteArray& dataJson = "null");
  static FakeReply html(int status, const QByteArray& body);
  static FakeReply dropped();
  static FakeReply hanging();
  static FakeReply redirect(const QByteArray& location);
  // `body` sent chunked, in chunks of `chunkBytes`.
  static FakeReply chunked(const QByteArray& body, int chunkBytes = 64 * 1024);
  // A JSON reply sent gzip-compressed: `inflated` is what it inflates to.
  static FakeReply gzipped(const QByteArray& inflated);
  // A gzip body that inflates to `inflatedBytes` of JSON white space (a compression bomb: about
  // a thousandth of that on the wire).
  static FakeReply gzipBomb(qint64 inflatedBytes);
};

// Canned forum records and pages (JSON texts) for the forum's replies.
struct FakeForum {
  // An embedded author; without a phone when withPhone is false.
  static QByteArray author(const QString& username, bool withPhone = true);
  static QByteArray thread(int id, const QString& title, const QString& content, const QByteArray& author = "null",
                           int postsCount = 0, int favouritesCount = 0);
  static QByteArray post(int id, int threadId, const QString& content, const QByteArray& author = "null",
                         int likesCount = 0, int dislikesCount = 0);
  // A page object holding the items, with paging keys for page `current` of `last`.
  static QByteArray page(const QList<QByteArray>& items, int current = 1, int last = 1);
  // A success envelope around the data.
  static FakeReply ok(const QByteArray& data, const QString& message = "Done");
};

struct RecordedRequest {
  QByteArray method;
  QString path;
  QMap<QByteArray, QByteArray> headers;  // lower-case names
  QByteArray body;
};

class FakeWebService : public QObject {
  Q_OBJECT
 public:
  FakeWebService();
  ~FakeWebService() override;

  // The base address ("http://127.0.0.1:<port>"), also put in WF_API_BASE_URL while it lives.
  QString baseUrl() const;
  // Replaces the reply for a method and path; "{x}" in the path matches one segment.
  void setReply(const QByteArray& method, const QString& path, const FakeReply& reply);
  void resetReplies();
  const std::vector<RecordedRequest>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

 private:
  struct Route {
    QByteArray method;
    QString path;
    FakeReply reply;
  };
  void onConnection();
  void answer(class QTcpSocket* socket, const RecordedRequest& request);
  static void sendChunked(class QTcpSocket* socket, const FakeReply& reply);
  const FakeReply* find(const QByteArray& method, const QString& path) const;

  QTcpServer server_;
  std::vector<Route> routes_;
  std::vector<RecordedRequest> requests_;
  QByteArray previousBaseUrl_;
};

}  // namespace wf::test
