// What a failed save says is what the files hold afterwards: for each fault of the folder, the
// exam's "Not saved" says it is kept as an unfinished exam only when the file holds it, a failed
// write of the running exam is told once, the reminder page and the profile say they did not
// save and the file holds what it held, and every reason names the cause.
#include "robustness_fixture.h"

#include "exam_ui_fixture.h"
#include "messages.h"
#include "root_navigator.h"
#include "settle.h"

#include "components/brand_buttons.h"
#include "components/outlined_text_field.h"
#include "database/db_connection.h"
#include "pages/exam/exam_page.h"
#include "pages/reminders/practice_reminder_settings_page.h"
#include "pages/user_details/user_details_page.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/app_paths.h"
#include "util/core/json.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace wf;
using namespace wf::test;

namespace {

const QString kNotKeptDuringExam = QStringLiteral("Your answers could not be kept for later");
const QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A fault of the application-support folder, from its start to its end.
class FolderFault {
 public:
  FolderFault(const QString& fault, const QString& tag) : fault_(fault) {
    const QString dir = freshDataDir(tag);
    support_ = dir + "/support";
    if (fault == "cannot be created") {
      // Its parent takes no new folder.
      locked_ = dir + "/locked";
      QDir().mkpath(locked_);
      support_ = locked_ + "/support";
      qputenv("WF_APP_SUPPORT_DIR", support_.toUtf8());
    }
    db::DbConnection::instance().restartForTests();
    PrefsHandler::closeForTests();
    WF_FINISH(PrefsHandler::init());
  }
  ~FolderFault() { end(); }

  // From here on the fault holds (the exam may have started before).
  void begin() {
    if (fault_ == "full disk") {
      full_ = std::make_unique<FileSizeLimit>(0);
    } else {
      // Made at the start while it could be; gone now, and it cannot be made again.
      if (!locked_.isEmpty()) QDir(support_).removeRecursively();
      QFile::setPermissions(fault_ == "read-only folder" ? support_ : locked_, kReadOnly);
      ordinary_.emplace(fault_ == "read-only folder" ? support_ : locked_);
    }
  }
  bool active() const { return full_ ? full_->active() : ordinary_ && ordinary_->active(); }
  void end() {
    full_.reset();
    ordinary_.reset();
    const QFileDevice::Permissions all = kReadOnly | QFileDevice::WriteOwner;
    if (!locked_.isEmpty()) QFile::setPermissions(locked_, all);
    if (QFileInfo::exists(support_)) QFile::setPermissions(support_, all);
  }

  // The preference file's values as the disk holds them.
  Json storedPrefs() const {
    const QByteArray bytes = fileBytes(support_ + "/" + PrefsHandler::kFileName);
    return bytes.isEmpty() ? Json::object() : parseJson(bytes);
  }

 private:
  QString fault_, support_, locked_;
  std::unique_ptr<FileSizeLimit> full_;
  std::optional<OrdinaryUser> ordinary_;
};

}  // namespace

class FailureWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    closeDialogs();
    db::DbConnection::instance().restartForTests();
  }

  void theWordsShownMatchTheFiles_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("cause");  // the system's words the message must carry
    const QStringList saves{"Submit", "reminder Save", "profile Save"};
    for (const QString& save : saves) {
      QTest::addRow("read-only folder, %s", qPrintable(save)) << "read-only folder" << save << "Permission denied";
      // A file limit refuses the bytes as a full disk does.
      QTest::addRow("full disk, %s", qPrintable(save)) << "full disk" << save << "File too large";
      QTest::addRow("folder that cannot be created, %s", qPrintable(save))
          << "cannot be created" << save << "cannot be created: Permission denied";
    }
    // The exam was kept before the disk filled: what is kept is its state as last kept.
    QTest::addRow("disk full at Submit") << "full disk"
                                         << "Submit, kept before"
                                         << "File too large";
  }
  void theWordsShownMatchTheFiles() {
    QFETCH(QString, fault);
    QFETCH(QString, save);
    QFETCH(QString, cause);
    FolderFault folder(fault, "words");
    Messages messages;
    RootNavigator root(QSize(1280, 720));
    QString shown;
    if (save.startsWith("Submit")) {
      const bool keptBefore = save.endsWith("kept before");
      if (!keptBefore) {
        folder.begin();
        QVERIFY2(folder.active(), "the fault could not be made");
      }
      ExamPage::setTools({.recordExamStreak = [] {}});
      auto exam = sampleExam();
      auto* page = new ExamPage(exam);
      root.nav->push(page);
      QCoreApplication::processEvents();
      if (keptBefore) {
        QVERIFY(PrefsHandler::hasPendingExam());
        folder.begin();
        QVERIFY2(folder.active(), "the fault could not be made");
      }
      page->saveExamProgress();
      page->saveExamProgress();
      // A failed write of the running exam: told once, in the cause's words.
      const QStringList told = messages.texts.filter(kNotKeptDuringExam);
      QCOMPARE(told.size(), 1);
      QVERIFY2(told[0].contains(cause), qPrintable(told[0]));
      QSignalSpy failed(page, &ExamPage::saveFailed);
      page->submitNow();
      QVERIFY(failed.wait(kWaitMs));
      shown = failed.first().first().toString();
      folder.end();
      const Json prefs = folder.storedPrefs();
      const bool kept =
          prefs.contains("active_exam") &&
          parseJson(prefs["active_exam"].get<std::string>())["reference"] == exam->reference.toStdString();
      QCOMPARE(kept, keptBefore);
      if (kept) {
        QVERIFY2(shown.contains("It is kept as an unfinished exam as it was last kept, without your latest answers"),
                 qPrintable(shown));
      } else {
        QVERIFY2(shown.contains("It could not be kept as an unfinished exam either"), qPrintable(shown));
        QVERIFY2(!shown.contains("It is kept"), qPrintable(shown));
      }
      QVERIFY2(shown.startsWith("Your exam could not be saved: The database file"), qPrintable(shown));
      // The database's part names its cause too.
      const QString dbCause = fault == "read-only folder" ? "this program may not change it or its folder"
                              : fault == "full disk"      ? "it may not grow any larger"
                                                          : "its folder cannot be created";
      QVERIFY2(shown.contains("cannot be used: " + dbCause), qPrintable(shown));
      ExamPage::setTools({});
    } else if (save == "reminder Save") {
      auto* page = new PracticeReminderSettingsPage;
      root.nav->push(new QWidget);
      root.nav->push(page);
      QCoreApplication::processEvents();
      folder.begin();
      QVERIFY2(folder.active(), "the fault could not be made");
      QTest::mouseClick(page->saveButton(), Qt::LeftButton);
      folder.end();
      QCOMPARE(messages.texts.size(), 1);
      shown = messages.texts[0];
      QVERIFY2(shown.startsWith(PracticeReminderSettingsPage::kNotSaved), qPrintable(shown));
      QVERIFY(!folder.storedPrefs().contains("reminders"));
      QCOMPARE(root.nav->currentPage(), static_cast<QWidget*>(page));
    } else {
      auto* page = new UserDetailsPage(std::nullopt);
      root.nav->push(page);
      QCoreApplication::processEvents();
      page->nameField()->setText("Ada Obi");
      page->usernameField()->setText("ada");
      page->phoneField()->setText("08031234567");
      folder.begin();
      QVERIFY2(folder.active(), "the fault could not be made");
      QTest::mouseClick(page->submitButton(), Qt::LeftButton);
      folder.end();
      QCOMPARE(messages.texts.size(), 1);
      shown = messages.texts[0];
      QVERIFY2(shown.startsWith(UserDetailsPage::kNotSaved), qPrintable(shown));
      QVERIFY(!folder.storedPrefs().contains("user"));
      QVERIFY(!PrefsHandler::getUser());
    }
    qInfo("%s", qPrintable(shown));
    QVERIFY2(shown.contains(cause), qPrintable(shown));
    QVERIFY2(!shown.contains("No such file or directory"), qPrintable(shown));
  }
};

WF_REGISTER_TEST(FailureWordsTest)
#include "failure_words_tests.moc"
