/*
 * Runs a small HTTP server on the event loop of whoever creates it, so nothing is answered until
 * that loop turns. The constructor opens the port, points WF_API_BASE_URL at it and loads the
 * default routes. From then on, bytes gather per connection until a request is whole, which is
 * then recorded, matched against the routes and answered. The FakeReply and FakeForum builders
 * only make values for setReply(); how a reply goes out (whole, chunked, late, dropped or not at
 * all) is decided from its fields in answer().
 */
#include "fake_web_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace wf::test {
namespace {

const QByteArray kThread = R"({"id":1,"title":"Welcome","content":"Hello","posts_count":2,"favourites_count":0,)"
                           R"("created_at":"2026-01-01 10:00:00","updated_at":"2026-01-01 10:00:00"})";
const QByteArray kPost =
    R"({"id":5,"thread_id":1,"content":"Reply","created_at":"2026-01-01 10:00:00","updated_at":"2026-01-01 10:00:00"})";
const QByteArray kEvent =
    R"({"id":9,"code":"ABC","title":"Mock","status":"active","num_of_subjects":1,"duration":60,"event_courses":[]})";

// One leader-board entry: a candidate's challenge exam with one subject and its session.
const QByteArray kBoardEntry =
    R"({"username":"ada","name":"Ada","exam_no":"A1","event_id":9,"duration":60,"score":12,"num_of_questions":20,)"
    R"("exam_courses":[{"id":1,"exam_id":1,"num_of_questions":20,"score":12,"course_session":{"id":201,"course_id":2,)"
    R"("session":"2021","questions_count":20,"course":{"id":2,"course_code":"MATHEMATICS","topics_count":0,)"
    R"("sessions_count":2}}}]})";

// The item is pasted in as text, so it must be one complete JSON value; the counts are fixed for
// exactly one item on one page.
QByteArray page(const QByteArray& item) {
  return R"({"total":1,"per_page":20,"current_page":1,"last_page":1,"first_page_url":"/?page=1",)"
         R"("last_page_url":"/?page=1","next_page_url":null,"prev_page_url":null,"path":"/","from":1,"to":1,"data":[)" +
         item + "]}";
}

// A code not listed still gets a non-empty phrase, which keeps the status line well formed.
QByteArray reasonFor(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

FakeReply FakeReply::json(const QByteArray& body, int status) {
  FakeReply r;
  r.status = status;
  r.body = body;
  return r;
}

// Both texts are pasted in unescaped: the message must hold nothing JSON would need to escape, and
// dataJson must be a whole JSON value, "null" when there is no data. The HTTP status stays 200
// even when success is false.
FakeReply FakeReply::envelope(bool success, const QString& message, const QByteArray& dataJson) {
  return json(QByteArray(R"({"success":)") + (success ? "true" : "false") + R"(,"message":")" + message.toUtf8() +
              R"(","time":"2026-01-01 10:00:00","data":)" + dataJson + "}");
}

FakeReply FakeReply::html(int status, const QByteArray& body) {
  FakeReply r;
  r.status = status;
  r.contentType = "text/html; charset=utf-8";
  r.body = body;
  return r;
}

// The other fields no longer matter, except delayMs: the connection is cut only after that wait.
FakeReply FakeReply::dropped() {
  FakeReply r;
  r.drop = true;
  return r;
}

FakeReply FakeReply::hanging() {
  FakeReply r;
  r.hang = true;
  return r;
}

// A chunkBytes of 0 or less sends the body in one piece with a Content-Length instead.
FakeReply FakeReply::chunked(const QByteArray& body, int chunkBytes) {
  FakeReply r = json(body);
  r.chunkBytes = chunkBytes;
  return r;
}

namespace {

// gzip of `size` bytes, each made by `fill` in pieces (so a large inflated size is never held).
QByteArray gzip(qint64 size, const std::function<QByteArray(qint64 offset, qint64 length)>& fill) {
  z_stream z{};
  // 15 window bits + 16: a gzip header and trailer.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) qFatal("deflateInit2");
  QByteArray out;
  QByteArray buffer(256 * 1024, Qt::Uninitialized);
  constexpr qint64 kPiece = 1024 * 1024;
  qint64 offset = 0;
  int flush = Z_NO_FLUSH;
  do {
    // With a size of 0 the first piece is empty and the loop runs once with Z_FINISH, giving a
    // valid gzip of nothing. While offset is below size, fill must return at least one byte, or
    // the loop never ends.
    const QByteArray piece = offset < size ? fill(offset, std::min(kPiece, size - offset)) : QByteArray();
    offset += piece.size();
    // The last piece must carry Z_FINISH so that the trailer is written. For 2.5 MiB the pieces
    // are 1, 1 and 0.5 MiB, and the third one brings offset up to size.
    flush = offset >= size ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    z.avail_in = uInt(piece.size());
    // A completely filled buffer may mean that deflate holds more output, so it is called again
    // until it leaves room; only then may next_in move on to another piece.
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = uInt(buffer.size());
      deflate(&z, flush);
      out.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
  return out;
}

}  // namespace

FakeReply FakeReply::gzipped(const QByteArray& inflated) {
  FakeReply r = json(gzip(inflated.size(), [&](qint64 offset, qint64 length) { return inflated.mid(offset, length); }));
  r.contentEncoding = "gzip";
  return r;
}

FakeReply FakeReply::gzipBomb(qint64 inflatedBytes) {
  // As long as the largest piece gzip() asks for, so one block serves every call and only the
  // compressed bytes pile up.
  const QByteArray spaces(1024 * 1024, ' ');
  FakeReply r = json(gzip(inflatedBytes, [&](qint64, qint64 length) { return spaces.left(length); }));
  r.contentEncoding = "gzip";
  return r;
}

FakeReply FakeReply::redirect(const QByteArray& location) {
  FakeReply r;
  r.status = 302;
  r.contentType = "text/html";
  r.location = location;
  return r;
}

namespace {

// The text is wrapped in an array so that a bare "null" parses whatever the parser accepts at top
// level. Text that does not parse gives an undefined value, and a QJsonObject leaves out a key
// given one.
QJsonValue parsed(const QByteArray& json) {
  const QJsonDocument doc = QJsonDocument::fromJson("[" + json + "]");
  return doc.array().at(0);
}

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

}  // namespace

// Every author has id 40, the same number thread() and post() put in userable_id, so authors
// differ by name only.
QByteArray FakeForum::author(const QString& username, bool withPhone) {
  QJsonObject o{{"id", 40}, {"username", username}, {"name", username + " Obi"}};
  if (withPhone) o["phone"] = "08030000000";
  return compact(o);
}

// The author is JSON text, and exactly "null" makes userable_id null too, so the two keys agree.
// The day of created_at is 1 + id % 9, which keeps it to one digit: id 7 gives 2026-01-08, id 9
// gives 2026-01-01.
QByteArray FakeForum::thread(int id, const QString& title, const QString& content, const QByteArray& author,
                             int postsCount, int favouritesCount) {
  return compact(QJsonObject{{"id", id},
                             {"forum_category_id", 1},
                             {"userable_id", author == "null" ? QJsonValue() : QJsonValue(40)},
                             {"userable_type", "app-user"},
                             {"title", title},
                             {"content", content},
                             {"posts_count", postsCount},
                             {"favourites_count", favouritesCount},
                             {"created_at", "2026-01-0" + QString::number(1 + id % 9) + " 10:00:00"},
                             {"updated_at", "2026-01-01 10:00:00"},
                             {"userable", parsed(author)}});
}

// The last digit of the id sets the minute of created_at, so neighbouring posts differ: id 70
// gives 09:30 and id 71 gives 09:31.
QByteArray FakeForum::post(int id, int threadId, const QString& content, const QByteArray& author, int likesCount,
                           int dislikesCount) {
  return compact(QJsonObject{{"id", id},
                             {"thread_id", threadId},
                             {"userable_id", author == "null" ? QJsonValue() : QJsonValue(40)},
                             {"userable_type", "app-user"},
                             {"content", content},
                             {"likes_count", likesCount},
                             {"dislikes_count", dislikesCount},
                             {"parent_id", QJsonValue()},
                             {"created_at", "2026-01-02 09:3" + QString::number(id % 10) + ":00"},
                             {"updated_at", "2026-01-02 09:30:00"},
                             {"userable", parsed(author)}});
}

// Pages count from 1, and the total takes every page before the last as full. Two items on page 2
// of 2 give from 16, to 17 and total 17. The items are not cut to per_page, and an empty list
// makes from and to null.
QByteArray FakeForum::page(const QList<QByteArray>& items, int current, int last) {
  QJsonArray data;
  for (const QByteArray& item : items) data.append(parsed(item));
  const int perPage = 15;
  const int from = (current - 1) * perPage + 1;
  auto pageUrl = [](int n) { return QString("/forum/api/threads?page=%1").arg(n); };
  return compact(QJsonObject{{"total", (last - 1) * perPage + int(items.size())},
                             {"per_page", perPage},
                             {"current_page", current},
                             {"last_page", last},
                             {"first_page_url", pageUrl(1)},
                             {"last_page_url", pageUrl(last)},
                             {"next_page_url", current < last ? QJsonValue(pageUrl(current + 1)) : QJsonValue()},
                             {"prev_page_url", current > 1 ? QJsonValue(pageUrl(current - 1)) : QJsonValue()},
                             {"path", "/forum/api/threads"},
                             {"from", items.isEmpty() ? QJsonValue() : QJsonValue(from)},
                             {"to", items.isEmpty() ? QJsonValue() : QJsonValue(from + int(items.size()) - 1)},
                             {"data", data}});
}

FakeReply FakeForum::ok(const QByteArray& data, const QString& message) {
  return FakeReply::envelope(true, message, data);
}

FakeWebService::FakeWebService() {
  // Port 0 lets the system pick a free port, so listening has to come before baseUrl(), which
  // reads the port back.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &FakeWebService::onConnection);
  // Saved before it is overwritten, for the destructor. The variable belongs to the whole process,
  // so services whose lives overlap must go in reverse order of creation.
  previousBaseUrl_ = qgetenv("WF_API_BASE_URL");
  qputenv("WF_API_BASE_URL", baseUrl().toUtf8());
  resetReplies();
}

FakeWebService::~FakeWebService() {
  // An empty value and an unset variable look alike here; both end up unset.
  if (previousBaseUrl_.isEmpty()) qunsetenv("WF_API_BASE_URL");
  else qputenv("WF_API_BASE_URL", previousBaseUrl_);
}

QString FakeWebService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

// Drops the routes a test has set as well, but keeps the recorded requests; clearRequests() is for
// those.
void FakeWebService::resetReplies() {
  routes_.clear();
  auto ok = [](const QByteArray& data) { return FakeReply::envelope(true, "Done", data); };
  setReply("GET", "/forum/api/threads", ok(page(kThread)));
  setReply("POST", "/forum/api/threads/store", ok(kThread));
  setReply("GET", "/forum/api/threads/{thread}/posts", ok(page(kPost)));
  setReply("POST", "/forum/api/threads/{thread}/posts", ok(kPost));
  setReply("POST", "/forum/api/threads/{thread}/favourite", ok(kThread));
  setReply("POST", "/forum/api/posts/{post}/likes", ok(kPost));
  setReply("POST", "/forum/api/posts/{post}/dislikes", ok(kPost));
  setReply("POST", "/api/announcements/{lastId}",
           ok(R"([{"id":3,"title":"News","message":"Read this","thumbnail":null,"payload":null}])"));
  setReply("GET", "/api/offline-app/challenge/events", ok("[" + kEvent + "]"));
  setReply("GET", "/api/offline-app/challenge/leader-board/{event}", ok(page(kBoardEntry)));
  setReply("POST", "/api/events/show", ok(kEvent));
  setReply("POST", "/api/offline-app/upload-exam-result", ok("null"));
  setReply("POST", "/api/offline-app/register", ok(R"({"id":57})"));
  setReply("POST", "/api/feedback/store", FakeReply::envelope(true, "Thank you for your feedback"));
  setReply("POST", "/api/report-error", FakeReply::envelope(true, "Error reported"));
}

// Paths are compared as written, not as patterns. To replace a default, repeat its text, such as
// "/forum/api/threads/{thread}/posts"; a path with a real id becomes a new route at the end, and
// the earlier pattern still wins in find().
void FakeWebService::setReply(const QByteArray& method, const QString& path, const FakeReply& reply) {
  for (Route& r : routes_) {
    if (r.method == method && r.path == path) {
      r.reply = reply;
      return;
    }
  }
  routes_.push_back({method, path, reply});
}

// The first matching route wins. The pointer leads into routes_, so it holds only until the routes
// change.
const FakeReply* FakeWebService::find(const QByteArray& method, const QString& path) const {
  for (const Route& r : routes_) {
    if (r.method != method) continue;
    // Escaping turns "{post}" into "\{post\}", which is why the next pattern looks for
    // backslashes; placeholder names may hold letters only. The path still has its query string,
    // so a route for a second page has to spell out "?page=2".
    QString pattern = QRegularExpression::escape(r.path);
    pattern.replace(QRegularExpression(R"(\\\{[a-zA-Z]+\\\})"), "[^/]+");
    if (QRegularExpression("^" + pattern + "$").match(path).hasMatch()) return &r.reply;
  }
  return nullptr;
}

void FakeWebService::onConnection() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // A request may arrive in several reads; the handler below shares this buffer across them, one
    // for each connection.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      const int end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      RecordedRequest request;
      // Splitting at the line feed leaves a carriage return at the end of each line, which
      // trimmed() takes off.
      const QList<QByteArray> lines = buffer->left(end).split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.path = QString::fromUtf8(first.value(1));
      for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        // Only the first colon divides name from value, so a Host value keeps its port. A repeated
        // header keeps its last value.
        if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
      }
      const int length = request.headers.value("content-length", "0").toInt();
      // The 4 is the blank line's "\r\n\r\n". With end at 100 and a length of 20, nothing happens
      // until 124 bytes are in; the headers are simply parsed again on the next read.
      if (buffer->size() < end + 4 + length) return;
      request.body = buffer->mid(end + 4, length);
      buffer->clear();
      // Recorded before it is answered, so requests that are dropped, left hanging or met with a
      // 404 are listed too.
      requests_.push_back(request);
      answer(socket, request);
    });
  }
}

void FakeWebService::answer(QTcpSocket* socket, const RecordedRequest& request) {
  const FakeReply* found = find(request.method, request.path);
  // A copy, because a delayed send may run after the test has replaced the route.
  const FakeReply reply = found ? *found : FakeReply::html(404, "<html><body>Not Found</body></html>");
  QPointer<QTcpSocket> target(socket);
  if (reply.hang) return;  // the connection stays open, unanswered, until the client gives up
  auto send = [target, reply] {
    if (!target) return;
    if (reply.drop) {
      target->abort();
      return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + reasonFor(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) out += "Content-Type: " + reply.contentType + "\r\n";
    if (!reply.location.isEmpty()) out += "Location: " + reply.location + "\r\n";
    if (!reply.contentEncoding.isEmpty()) out += "Content-Encoding: " + reply.contentEncoding + "\r\n";
    if (reply.chunkBytes > 0) {
      target->write(out + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
      sendChunked(target, reply);
      return;
    }
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    target->write(out);
    // Closes only once the queued bytes are written, unlike the abort() above.
    target->disconnectFromHost();
  };
  // With the socket as context, the timer is dropped if the socket is deleted during the wait.
  if (reply.delayMs > 0) QTimer::singleShot(reply.delayMs, socket, send);
  else send();
}

void FakeWebService::sendChunked(QTcpSocket* socket, const FakeReply& reply) {
  // Written as the connection drains, a few chunks ahead, as a real service streams.
  constexpr qint64 kAhead = 256 * 1024;
  // The next body byte to send, or -1 once the end is written. It is shared because connect()
  // keeps its own copy of pump, and both copies must advance the same position.
  auto offset = std::make_shared<qint64>(0);
  auto pump = [socket, offset, body = reply.body, size = qint64(reply.chunkBytes)] {
    // bytesWritten keeps firing while the tail drains; the negative offset stops a second end
    // marker.
    if (socket->state() != QAbstractSocket::ConnectedState || *offset < 0) return;
    // With chunks of 64 KiB, the fourth takes the queue past 256 KiB and the loop waits for
    // bytesWritten.
    while (socket->bytesToWrite() < kAhead && *offset < body.size()) {
      const QByteArray chunk = body.mid(*offset, size);
      *offset += chunk.size();
      // Chunk sizes are written in hexadecimal: 65536 bytes go out as "10000".
      socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
    }
    if (*offset >= body.size()) {
      *offset = -1;
      // A chunk of length zero ends the body; an empty body sends just this.
      socket->write("0\r\n\r\n");
      socket->disconnectFromHost();
    }
  };
  connect(socket, &QTcpSocket::bytesWritten, socket, pump);
  pump();
}

}  // namespace wf::test
