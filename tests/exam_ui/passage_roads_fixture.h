// The sample bank's English session 2021 (session 101: one passage over questions 1-5 and
// five instructions) on the roads that show a stored or received question again: a fresh exam
// of it, the same exam saved and resumed, and its saved result reviewed; what is stored, read
// back as stored; and the bank with that session gone. Shared by the road test and the
// screenshots.
#pragma once

#include "content_fixture.h"
#include "exam_ui_fixture.h"
#include "reload_stored_exam.h"
#include "settle.h"

#include "database/db_connection.h"
#include "database/sql/table_def.h"
#include "pages/exam/exam_course_preview_page.h"
#include "support/file_reader/content_files.h"
#include "support/html/html_display.h"
#include "util/core/asset_bundle.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QObject>
#include <QTest>

#include <functional>
#include <optional>

namespace wf::test {

constexpr int kEnglishId = 1;
constexpr int kEnglishSession = 101;
constexpr int kOlderWomen = 10102;  // "Why did the older women oppose leaving the village...", question 2

// Runs events until the condition holds or the deadline passes; whether it holds.
inline bool waitUntil(const std::function<bool()>& done, int ms = kWaitMs) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A fresh exam mode sitting of the whole English session, prepared.
inline std::shared_ptr<Exam> freshEnglishExam() {
  auto exam = std::make_shared<Exam>(120, std::vector<ExamCoursePtr>{sampleSubject(kEnglishId, kEnglishSession)},
                                     QStringLiteral("Ada"));
  exam->prepareForStart();
  return exam;
}

inline int indexOfQuestion(const ExamCourse& subject, int questionId) {
  const auto& questions = *subject.questions;
  for (std::size_t i = 0; i < questions.size(); ++i)
    if (questions[i].id == questionId) return int(i);
  return -1;
}

// The saved-exam form of an exam, with the reference (new on every copy) set to `reference`.
inline QString savedForm(const Exam& exam, const Json& reference) {
  Json saved = exam.cloneForSave().toJson();
  saved["reference"] = reference;
  return dumpJson(saved);
}

// Reads the stored exam back as "Yes, Start Now" does (the exam page stores it with
// PrefsHandler::saveExamJson(exam.cloneForSave().toJson())); null when the reload did not end in
// time or failed.
inline std::shared_ptr<Exam> resumeStored() {
  ExamPtr resumed = reloadStoredExam().exam;
  if (resumed) resumed->prepareForStart();
  return resumed;
}

// Shows the question on its subject's page; false when it is not among the subject's questions.
inline bool showQuestion(ExamPage* page, int subject, int questionId) {
  const int index = indexOfQuestion(*page->exam()->exam_courses[size_t(subject)], questionId);
  if (index < 0) return false;
  page->selectSubject(subject);
  page->tabHandler()->setQuestionIndex(subject, index, {}, true);
  QCoreApplication::processEvents();
  return true;
}

// The card of the question in the preview of a subject result (cards follow its activities).
inline QWidget* previewCard(const ExamCoursePreviewPage& page, const ExamCourseResult& subject, int questionId) {
  if (!page.fragment()) return nullptr;
  const QList<QWidget*> cards = page.fragment()->findChildren<QWidget*>(QStringLiteral("QuestionCard"));
  int index = 0;
  for (const auto& [id, activity] : *subject.question_activities) {
    if (id == questionId) return cards.value(index);
    ++index;
  }
  return nullptr;
}

namespace stored_detail {

inline QStringList tableNames(db::Database& d) {
  QStringList tables;
  db::Statement st = d.sqlite().prepare(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name;");
  while (st.step()) tables << std::get<QString>(st.column(0));
  return tables;
}

}  // namespace stored_detail

// Every row of every table of the run's database as stored, table by table.
inline QString storedRows() {
  auto dump = db::DbConnection::instance().run([](db::Database& d) {
    QStringList out;
    for (const QString& table : stored_detail::tableNames(d)) {
      QStringList columns;
      {
        db::Statement st = d.sqlite().prepare("PRAGMA table_info(" + db::quoteIdentifier(table) + ");");
        while (st.step()) columns << db::quoteIdentifier(std::get<QString>(st.column(1)));
      }
      out << table + QLatin1Char(':');
      db::Statement st = d.sqlite().prepare("SELECT " + columns.join(", ") + " FROM " + db::quoteIdentifier(table) +
                                            " ORDER BY rowid;");
      while (st.step()) {
        QStringList cells;
        for (int i = 0; i < int(columns.size()); ++i) cells << db::sqlValueText(st.column(i));
        out << cells.join(QStringLiteral(" | "));
      }
    }
    return out.join(QLatin1Char('\n'));
  });
  return settle(dump) ? dump.result() : QStringLiteral("(the database did not answer)");
}

// Empties every table of the run's database.
inline void clearStoredRows() {
  WF_FINISH(db::DbConnection::instance().run([](db::Database& d) {
    for (const QString& table : stored_detail::tableNames(d))
      d.sqlite().exec("DELETE FROM " + db::quoteIdentifier(table) + ";");
  }));
}

// The stored unfinished exam as stored, "" when there is none. What every save gives anew is
// made fixed: the reference (new on each save of an exam not of an event) and the seconds left
// (the clock runs while a page is open).
inline QString storedExamForm() {
  std::optional<Json> stored = PrefsHandler::getExamJson();
  if (!stored) return {};
  Json form = *stored;
  form["reference"] = "fixed";
  form["timeRemaining"] = 0;
  return dumpJson(form);
}

// The English sessions of the staged bank as its file holds them, without session `without`.
inline Json englishSessionsWithout(int without) {
  const auto bytes =
      ContentFiles::loadFileBytes(QStringLiteral("assets/content/main/questions/course_1_sessions.json"));
  Json kept = Json::array();
  if (!bytes) return kept;
  for (const Json& session : parseJson(*bytes))
    if (session.value("id", 0) != without) kept.push_back(session);
  return kept;
}

// While it lives, the staged bank with the English sessions file replaced by `sessions`, or
// without that file when none; every other asset is the staged one (linked, not copied).
class EnglishSessionsChanged {
 public:
  explicit EnglishSessionsChanged(const std::optional<Json>& sessions) {
    const QString changed = QStringLiteral("assets/content/main/questions/course_1_sessions.json");
    QString from = AssetBundle::root(), to = fixture_.assetRoot();
    for (const QString& step : changed.split(QLatin1Char('/'))) {
      QDir().mkpath(to);
      for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.fileName() != step) QFile::link(entry.absoluteFilePath(), to + QLatin1Char('/') + entry.fileName());
      from += QLatin1Char('/') + step;
      to += QLatin1Char('/') + step;
    }
    if (sessions) fixture_.writeSource(changed.mid(int(ContentFiles::kBaseFolder.size())), *sessions);
    fixture_.pack();
  }

 private:
  ContentFixture fixture_;
};

}  // namespace wf::test
