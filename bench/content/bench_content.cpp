// Content library figures on a large synthetic bank (20 subjects x 40 sessions x 60 questions),
// generated and packed into a temporary folder on each run:
//   1. the subject list for "main" (no cache anywhere)
//   2. the questions of four sessions, loaded together as an exam start does
//   3. decryption MB/s beside a raw EVP AES-128-CBC loop over the same bytes, the two timed in
//      turns, first one then the other going first (the median of the per-pass ratios counts)
//   4. JSON parse MB/s of the decrypted files
// and, on banks of their own (--scale runs only these):
//   5. the subject list at 5,000 sessions (20 subjects x 250), what the subject page reads
//   6. an exam start as the prepare page runs it (four subjects, 40 questions each, the sessions
//      as the subject list gave them) at 60 and at 600 questions a session, the second beside
//      the first: a start that reads only what it starts stays near 1x
#include "bench_timing.h"
#include "content_packer.h"
#include "large_bank.h"
#include "support/exam_prepare/load_questions.h"
#include "support/file_reader/file_reader_json.h"
#include "support/file_reader/mcrypt.h"
#include "util/core/asset_bundle.h"
#include "util/core/json.h"

#include <openssl/evp.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace wf;

namespace {

using wf::bench::median;

template <class F>
double timeMs(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return double(t.nsecsElapsed()) / 1e6;
}

// The plainest decrypt loop: one context, reused, no checks beyond the result code.
qsizetype rawEvpDecrypt(EVP_CIPHER_CTX* ctx, const QByteArray& key, const QByteArray& iv, const QByteArray& cipher,
                        QByteArray& out) {
  int n = 0, tail = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                     reinterpret_cast<const unsigned char*>(iv.constData()));
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  EVP_DecryptUpdate(ctx, o, &n, reinterpret_cast<const unsigned char*>(cipher.constData()), int(cipher.size()));
  EVP_DecryptFinal_ex(ctx, o + n, &tail);
  return n + tail;
}

double loadAverage() {
  QFile f("/proc/loadavg");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return f.readAll().split(' ').value(0).toDouble();
}

// Generates and packs a bank of the given shape and points the asset bundle at it.
void useBank(const QString& folder, const bench::LargeBankShape& shape, const QByteArray& key, const QByteArray& iv) {
  const auto stats = bench::writeLargeBank(folder + "/src", shape);
  const auto packed = pack::packTree(folder + "/src", folder + "/bundle/assets/content", key, iv);
  std::printf("   bank: %d subjects x %d sessions x %d questions, %lld files, %.1f MB plain\n", shape.subjects,
              shape.sessionsPerSubject, shape.questionsPerSession, (long long)packed.encrypted.size(),
              double(stats.bytes) / 1e6);
  AssetBundle::setRoot(folder + "/bundle");
  AssetBundle::reload();
}

// 5. The subject list, as the subject page reads it when nothing is cached.
void subjectListAtScale(const QByteArray& key, const QByteArray& iv) {
  QTemporaryDir dir;
  bench::LargeBankShape shape;
  shape.sessionsPerSubject = 250;
  shape.sessionIdStride = 1000;
  shape.questionIdStride = 1000;
  shape.questionFiles = false;  // the list reads none of them
  std::printf("5. subject list at 5,000 sessions (load average %.2f)\n", loadAverage());
  useBank(dir.path(), shape, key, iv);
  const auto reader = FileReader::forMain();
  std::vector<double> times;
  std::size_t sessions = 0;
  for (int run = 0; run < 5; ++run)
    times.push_back(timeMs([&] {
      sessions = 0;
      for (const Course& c : reader.listCoursesWithSessions().result().courses)
        sessions += c.course_sessions ? c.course_sessions->size() : 0;
    }));
  std::printf("   subject list (%zu sessions): first %.1f ms, median of 5 %.1f ms\n", sessions, times.front(),
              median(times));
}

// One exam start: the first session of subjects 1-4 as the list gives it, 40 questions each.
double examStartMs(const std::vector<Course>& courses) {
  std::vector<ExamCoursePtr> subjects;
  for (int i = 0; i < 4; ++i)
    subjects.push_back(ExamCourse::make(courses[std::size_t(i)], courses[std::size_t(i)].course_sessions->front(),
                                        std::nullopt, std::nullopt, 40));
  QObject context;
  QEventLoop loop;
  QString failure;
  QElapsedTimer t;
  t.start();
  LoadQuestions(FileReader::forMain())
      .applyToExamCourses(&context, subjects, [&loop] { loop.quit(); },
                          {QStringLiteral("An exam start failed"), [&](const QString& message) {
                             failure = message;
                             loop.quit();
                           }});
  loop.exec();  // the outcome always comes on a later turn
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
  for (const ExamCoursePtr& s : subjects)
    if (!s->questions || s->questions->size() != 40) throw std::runtime_error("an exam start gave the wrong questions");
  return ms;
}

// 6. Exam start at 1x and 10x questions a session.
void examStartAtScale(const QByteArray& key, const QByteArray& iv) {
  std::printf("6. exam start, 4 subjects x 40 questions (load average %.2f)\n", loadAverage());
  std::vector<double> medians;
  for (int perSession : {60, 600}) {
    QTemporaryDir dir;
    bench::LargeBankShape shape;
    shape.subjects = 4;
    shape.sessionsPerSubject = 40;
    shape.questionsPerSession = perSession;
    shape.questionIdStride = 1000;
    useBank(dir.path(), shape, key, iv);
    const std::vector<Course> courses = FileReader::forMain().listCoursesWithSessions().result().courses;
    std::vector<double> times;
    for (int run = 0; run < 21; ++run) times.push_back(examStartMs(courses));
    medians.push_back(median(times));
    std::printf("   %4d questions a session: median of 21 %.2f ms, worst %.2f ms\n", perSession, medians.back(),
                *std::max_element(times.begin(), times.end()));
  }
  std::printf("   10x questions a session: %.2fx the time of 1x\n", medians[1] / medians[0]);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray key(WF_CONTENT_KEY), iv(WF_CONTENT_IV);
  if (app.arguments().contains("--scale")) {
    subjectListAtScale(key, iv);
    examStartAtScale(key, iv);
    return 0;
  }
  QTemporaryDir dir;
  const QString src = dir.path() + "/src", bundle = dir.path() + "/bundle";

  QElapsedTimer setup;
  setup.start();
  const auto stats = bench::writeLargeBank(src);
  const auto packed = pack::packTree(src, bundle + "/assets/content", key, iv);
  std::printf("large bank: %lld files, %.1f MB plain, %lld encrypted, generated and packed in %.1f s\n", stats.files,
              double(stats.bytes) / 1e6, (long long)packed.encrypted.size(), double(setup.elapsed()) / 1e3);
  AssetBundle::setRoot(bundle);
  const auto reader = FileReader::forMain();

  // 1. subject list with sessions and topics.
  std::vector<double> listing;
  std::size_t courseCount = 0;
  for (int run = 0; run < 5; ++run)
    listing.push_back(timeMs([&] { courseCount = reader.listCoursesWithSessions().result().courses.size(); }));
  std::printf("1. subject list (%zu subjects): first %.1f ms, median of 5 %.1f ms\n", courseCount, listing.front(),
              median(listing));

  // 2. four sessions of different subjects, started together and awaited together.
  std::vector<double> starts;
  for (int run = 0; run < 40; ++run) {
    const int s = run % 40 + 1;
    starts.push_back(timeMs([&] {
      std::vector<QFuture<std::vector<Question>>> futures;
      for (int subject = 1; subject <= 4; ++subject) futures.push_back(reader.listQuestions(subject * 100 + s));
      for (auto& f : futures) f.waitForFinished();
    }));
  }
  std::printf("2. exam start, 4 x %d questions: median %.2f ms, worst %.2f ms (target < 20 ms)\n", 60, median(starts),
              *std::max_element(starts.begin(), starts.end()));

  // 3. decryption over every question file.
  QList<QByteArray> files, ciphers, plains;
  qint64 cipherBytes = 0, textBytes = 0;
  for (const auto& rel : packed.encrypted) {
    if (!rel.contains("_questions.json")) continue;
    QFile f(bundle + "/assets/content/" + rel);
    f.open(QIODevice::ReadOnly);
    files << f.readAll();
    ciphers << QByteArray::fromBase64(files.back());
    textBytes += files.back().size();
    cipherBytes += ciphers.back().size();
  }
  const MCrypt& crypt = MCrypt::instance();
  QByteArray scratch(1 << 22, Qt::Uninitialized);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  std::vector<double> raw, ours, ourFile, ourText, passRatios;
  qint64 sink = 0;
  auto timeRaw = [&] {
    raw.push_back(timeMs([&] {
      for (const auto& c : ciphers) {
        if (scratch.size() < c.size() + 16) scratch.resize(c.size() + 16);
        sink += rawEvpDecrypt(ctx, key, iv, c, scratch);
      }
    }));
  };
  auto timeOurs = [&] {
    ours.push_back(timeMs([&] {
      for (const auto& c : ciphers) sink += crypt.decryptCipher(c).size();
    }));
  };
  for (int run = 0; run < 7; ++run) {
    // The two loops take turns going first, so neither always runs on the caches (and the clock)
    // the other left; each pass's own ratio counts, not a ratio of two unrelated medians.
    if (run % 2 == 0) {
      timeRaw();
      timeOurs();
    } else {
      timeOurs();
      timeRaw();
    }
    passRatios.push_back(raw.back() / ours.back());  // ours' rate over the raw loop's
    ourFile.push_back(timeMs([&] {
      for (const auto& f : files) sink += crypt.decryptFileBytes(f).size();
    }));
    ourText.push_back(timeMs([&] {
      for (const auto& f : files) sink += crypt.decryptData(QString::fromLatin1(f)).size();
    }));
  }
  EVP_CIPHER_CTX_free(ctx);
  auto mbps = [](qint64 bytes, double ms) { return double(bytes) / 1e6 / (ms / 1e3); };
  const double rawRate = mbps(cipherBytes, median(raw));
  const double ourRate = mbps(cipherBytes, median(ours));
  std::printf("3. decrypt %lld files, %.1f MB ciphertext:\n", (long long)ciphers.size(), double(cipherBytes) / 1e6);
  std::printf("   raw EVP loop             %8.0f MB/s\n", rawRate);
  std::printf(
      "   MCrypt::decryptCipher    %8.0f MB/s   ratio %.2f (median of per-pass ratios, order alternating; "
      "target >= 0.7); ratio of medians %.2f\n",
      ourRate, median(passRatios), ourRate / rawRate);
  std::printf("   MCrypt::decryptFileBytes %8.0f MB/s of Base64 text (Base64 + AES)\n",
              mbps(textBytes, median(ourFile)));
  std::printf("   MCrypt::decryptData      %8.0f MB/s of Base64 text (Base64 + AES + UTF-16 text)\n",
              mbps(textBytes, median(ourText)));

  // 4. JSON parse of the decrypted question files, and parse plus records.
  qint64 plainBytes = 0;
  for (const auto& f : files) {
    plains << crypt.decryptFileBytes(f);
    plainBytes += plains.back().size();
  }
  std::vector<double> parse, records;
  for (int run = 0; run < 5; ++run) {
    parse.push_back(timeMs([&] {
      for (const auto& p : plains) sink += qint64(parseJson(p).size());
    }));
    records.push_back(timeMs([&] {
      for (const auto& p : plains)
        for (const auto& element : parseJson(p)) sink += Question::fromJson(element).id;
    }));
  }
  std::printf("4. JSON parse of %.1f MB: %.0f MB/s; parse + Question records: %.0f MB/s\n", double(plainBytes) / 1e6,
              mbps(plainBytes, median(parse)), mbps(plainBytes, median(records)));
  std::printf("(checksum %lld)\n", (long long)sink);
  subjectListAtScale(key, iv);
  examStartAtScale(key, iv);
  return 0;
}
