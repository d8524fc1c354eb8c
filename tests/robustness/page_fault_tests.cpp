// Pages over a database that cannot be used: the saved-results list says what is wrong and
// where the file is (never "Loading..." for ever), and a submitted exam that cannot be stored
// stays as the unfinished exam and can be saved again.
#include "robustness_fixture.h"

#include "exam_ui_fixture.h"
#include "screenshots.h"

#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/status_blocks.h"
#include "database/db_connection.h"
#include "database/exam_result_db.h"
#include "database/sql/sqlite_db.h"
#include "dialogs/message_dialog.h"
#include "pages/exam/exam_page.h"
#include "pages/results/list_saved_results_page.h"
#include "settle.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <optional>
#include <utility>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

using namespace wf;
using namespace wf::test;

namespace {

QString dbPath() { return AppPaths::appSupportFile("drift_app.db"); }

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A database with enough results to span many pages.
QByteArray wholeDatabase(const QString& scratch) {
  {
    db::DbConnection conn([scratch] { return scratch; });
    for (int i = 0; i < 300; ++i)
      ExamResultDb(&conn).createExamResultAndChildren(faultResult(QString("r%1").arg(i), 1));
    WF_FINISH(conn.run([](db::Database& db) { db.sqlite().exec("PRAGMA wal_checkpoint(TRUNCATE);"); }));
  }
  return fileBytes(scratch);
}

MessageDialog* visibleDialogWithOk(const QString& okText) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<MessageDialog*>(w);
    if (d && d->isVisible() && d->okButton() && d->okButton()->label() == okText) return d;
  }
  return nullptr;
}

// The run's connection reads its path again at its next job.
void freshConnection(const QString& tag) {
  freshDataDir(tag);
  db::DbConnection::instance().restartForTests();
  PrefsHandler::closeForTests();
  WF_FINISH(PrefsHandler::init());
}

}  // namespace

class PageFaultTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    closeDialogs();
    db::DbConnection::instance().restartForTests();
  }

  void savedResultsShowWhatIsWrongWithTheDatabase_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");  // part of the text shown
    QTest::newRow("random bytes") << "random"
                                  << "file is not a database";
    QTest::newRow("truncated") << "truncated"
                               << "malformed";
    QTest::newRow("a folder in the way") << "folder"
                                         << "unable to open database file";
    // A file limit refuses the write as a full disk does, with EFBIG, told as what it is (a disk
    // out of room, ENOSPC, reads "the disk is full").
    QTest::newRow("full disk") << "full"
                               << "cannot be used: it may not grow any larger (a limit on the size of files).";
    // The file cannot be made in a folder the program may not write to: the system's reason,
    // not SQLite's "cannot be opened", which it says of a missing folder too.
    QTest::newRow("read-only folder") << "readonly"
                                      << "cannot be used: this program may not change it or its folder.";
    QTest::newRow("read-only file") << "readonly file"
                                    << "cannot be used: this program may not change it.";
    // Tables of another program under this program's version number: plain words, and
    // SQLite's own text only on the Details line.
    QTest::newRow("foreign schema") << "foreign"
                                    << "its tables are not the ones this program keeps";
  }
  void savedResultsShowWhatIsWrongWithTheDatabase() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    freshConnection("damaged_results_" + QString(damage).replace(' ', '_'));
    const QString path = dbPath();
    QByteArray bytes;
    if (damage == "random") {
      for (int i = 0; i < 8192; ++i) bytes.append(char((i * 7919 + 13) & 0xff));
      writeFile(path, bytes);
    } else if (damage == "truncated") {
      bytes = wholeDatabase(AppPaths::appSupportDir() + "/scratch.db").left(8192);
      writeFile(path, bytes);
    } else if (damage == "folder") {
      QVERIFY(QDir().mkpath(path));
    } else if (damage == "readonly") {
      QFile::setPermissions(AppPaths::appSupportDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (damage == "readonly file") {
      // A database that reads, in a folder and a file the program may read but not write.
      writeFile(path, wholeDatabase(AppPaths::appSupportDir() + "/scratch.db"));
      const QFileDevice::Permissions readable =
          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
      QFile::setPermissions(path, readable);
      QFile::setPermissions(AppPaths::appSupportDir(),
                            readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    } else if (damage == "foreign") {
      db::SqliteDb other(path);
      other.exec("CREATE TABLE exam_result (name TEXT, mark REAL);");
      other.exec("INSERT INTO exam_result VALUES ('kept', 1.5);");
      other.setUserVersion(2);
    }
    wf::LogCapture logs;

    QWidget root;
    root.resize(400, 800);
    WindowMetrics::setRoot(&root);
    struct Unset {
      ~Unset() { WindowMetrics::setRoot(nullptr); }
    } unset;
    ListSavedResultsPage* page = nullptr;
    {
      std::unique_ptr<FileSizeLimit> full;  // from before the page asks for its list
      if (damage == "full") full = std::make_unique<FileSizeLimit>(0);
      std::optional<OrdinaryUser> ordinary;  // so that permissions bind
      if (damage.startsWith("readonly")) {
        ordinary.emplace(AppPaths::appSupportDir());
        QVERIFY2(ordinary->active(), "could not act as an ordinary user");
      }
      page = new ListSavedResultsPage(&root);
      page->resize(400, 800);
      root.show();
      QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
      QVERIFY(loaded.wait(kWaitMs));
    }
    if (damage.startsWith("readonly"))
      QFile::setPermissions(AppPaths::appSupportDir(),
                            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!qobject_cast<Loading*>(page->bodyContent()));
    const QString text = page->loadErrorText();
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    // SQLite's text on a last line of its own; the statement only in the log.
    QVERIFY2(text.contains("\nDetails: "), qPrintable(text));
    for (const char* sql : {"SELECT", "INSERT", "CREATE", "PRAGMA", " FROM "})
      QVERIFY2(!text.contains(sql), qPrintable(text));
    if (damage == "foreign") {
      QVERIFY2(text.endsWith("\nDetails: no such column: id"), qPrintable(text));
      QVERIFY(logs.contains("SELECT"));
      QVERIFY(logs.contains("no such column: id"));
    }
    auto* alert = page->bodyContent()->findChild<AlertMessage*>();
    QVERIFY(alert);
    QTRY_VERIFY_WITH_TIMEOUT(alert->isVisible(), kWaitMs);
    if (!bytes.isEmpty()) QCOMPARE(fileBytes(path), bytes);  // left as it was
    if (!screenshotFolder().isEmpty() && (damage == "random" || damage == "foreign")) {
      for (QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
        root.resize(size);
        page->resize(size);
        QCoreApplication::processEvents();
        keepShot(&root, QString("saved_results_%1_").arg(damage == "random" ? "damaged" : damage) + sizeTag(size));
      }
    }
  }

  void submissionThatCannotBeStoredKeepsTheExamAndRetries() {
    freshConnection("blocked_submission");
    QVERIFY(QDir().mkpath(dbPath()));  // the database cannot be opened
    ExamPage::setTools({.recordExamStreak = [] {}});
    auto exam = sampleExam();
    Host host(QSize(1280, 720));
    auto* page = new ExamPage(exam, host.window.get());
    page->setGeometry(0, 0, 1280, 720);
    page->show();
    QCoreApplication::processEvents();
    page->saveExamProgress();
    QVERIFY(PrefsHandler::hasPendingExam());

    QSignalSpy failed(page, &ExamPage::saveFailed);
    page->submitNow();
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY2(failed.first().first().toString().contains("cannot be used"),
             qPrintable(failed.first().first().toString()));
    QVERIFY(PrefsHandler::hasPendingExam());  // nothing lost: it can be resumed and saved again
    MessageDialog* retry = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((retry = visibleDialogWithOk("Try again")) != nullptr, kWaitMs);
    QCOMPARE(retry->windowTitle(), QString("Not saved"));
    keepShot(retry, "exam_not_saved_dialog");

    QVERIFY(QDir().rmdir(dbPath()));  // the cause is gone
    QTest::mouseClick(retry->okButton(), Qt::LeftButton);
    const QString reference = exam->examResult->reference;
    QTRY_VERIFY_WITH_TIMEOUT(!PrefsHandler::hasPendingExam(), kWaitMs);
    auto stored = ExamResultDb().fetchByReference(reference);
    WF_FINISH(stored);
    QVERIFY(stored.result().has_value());
    QCOMPARE(int(stored.result()->examCourseResults.size()), 2);
    QVERIFY(!visibleDialogWithOk("Try again"));
    delete page;
    ExamPage::setTools({});
  }
};

WF_REGISTER_TEST(PageFaultTest)
#include "page_fault_tests.moc"
