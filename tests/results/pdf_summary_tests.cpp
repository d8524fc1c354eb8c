/*
 * Checks a result's summary as texts, as a PDF, as a print job and as an on-screen preview. A
 * scored exam from the fixture becomes an ExamResultSummary, then PDF bytes, which are written to
 * a temporary folder and read back with the command line tools pdfinfo, pdftotext and pdftoppm, so
 * those must be installed. The printing slots put their own handler in place of the platform's
 * print channel and take it away again before they check what it saw. The preview slots build the
 * dialogue itself and compare its labels, or its place on the screen, with what is expected.
 */
#include "result_fixture.h"
#include "screenshots.h"
#include "root_navigator.h"
#include "settle.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/printer_support/result_printing.h"
#include "test_registry.h"
#include "util/core/platform_channels.h"
#include "util/partners/partner_params.h"

#include <QFile>
#include <QLabel>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

using namespace wf;

namespace {

// Page numbers start at 1, and 0 stands for the whole document. The "-layout" option keeps a table
// row on one line of text, which the row and header patterns below depend on. If the tool is
// absent or too slow the result is empty or cut short, so a check that some text is missing needs
// a check beside it that other text is present.
QString pdfText(const QString& path, int page = 0) {
  QStringList args;
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  args << "-layout" << path << "-";
  QProcess p;
  p.start("pdftotext", args);
  p.waitForFinished(test::kWaitMs);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the tool's "Name: value" lines, which callers match for the title, the page count and
// the page size. As with pdfText, a tool that did not run shows up as an empty string and fails
// the caller's match.
QString pdfInfo(const QString& path) {
  QProcess p;
  p.start("pdfinfo", {path});
  p.waitForFinished(test::kWaitMs);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The file is closed, and so flushed, when f goes out of scope on return, before a tool opens the
// path. The name is fixed, so a second call with the same folder overwrites the first document.
QString writeTemp(const QTemporaryDir& dir, const QByteArray& bytes) {
  const QString path = dir.filePath("summary.pdf");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

// Scores repeat every ten subjects: number 37 gets 7 of 10, which is 70 percent. The percentage
// can therefore be worked out from the number in the title, and the tests below use that to check
// each row.
QList<test::SubjectSpec> manySubjects(int n) {
  QList<test::SubjectSpec> specs;
  for (int i = 0; i < n; ++i) specs.append({QString("S%1").arg(i), QString("Subject number %1").arg(i), i % 10, 10});
  return specs;
}

}  // namespace

// A failed QVERIFY or QCOMPARE returns from its slot at once. Anything that outlives the slot but
// refers to its locals, such as the print channel handler, has to be taken down before the checks.
class PdfSummaryTest : public QObject {
  Q_OBJECT
 private slots:
  void summaryTexts() {
    auto exam = test::scoredExam({{"ENG", "Use of English", 25, 40},
                                  {"MTH", std::nullopt, 5, 10},
                                  {"PHY", "Physics", 3, 10},
                                  {"CHM", "Chemistry", 4, 10}});
    // Replaces the sum the fixture worked out (62.5 + 50 + 30 + 40 = 182.5) with one just below a
    // whole number. The expected "245" shows that the total is cut, not rounded, which would give
    // 246. The 400 beside it is 100 for each of the four subjects.
    exam->examResult->score_percent = 245.95;
    const ExamResultSummary summary = ExamResultSummary::fromExam(*exam);
    QCOMPARE(summary.info.score, QString("245"));
    QCOMPARE(summary.total, QString("245 / 400"));
    QCOMPARE(summary.title, QString("UTME Practice Result"));
    // The second subject was given no title, and its place in the list reads "null" instead of
    // being left out.
    QCOMPARE(summary.info.subjects, QString("Use of English, null, Physics, Chemistry"));
    QCOMPARE(summary.info.user, QString("Ada Obi"));
  }

  void roundedPercent_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A half goes up even when the whole part is even; rounding halves to the even number would
    // give 62 here.
    QTest::newRow("half up") << 62.5 << "63";
    // Guards against rounding in two steps: 62.45 taken first to one decimal is 62.5, which would
    // then become 63.
    QTest::newRow("below half") << 62.45 << "62";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("zero") << 0.0 << "0";
  }
  void roundedPercent() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(result_text::roundedPercent(value), text);
  }

  void hexColour_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("hex");
    // The 0x0c part needs its leading zero, or the text would be a digit short.
    QTest::newRow("upper digits") << QColor(0xab, 0x0c, 0xff) << "#AB0CFF";
    QTest::newRow("alpha dropped") << QColor(1, 2, 3, 4) << "#010203";
  }
  void hexColour() {
    QFETCH(QColor, colour);
    QFETCH(QString, hex);
    QCOMPARE(HexColour::toHex(colour), hex);
  }

  // Forty subjects run past one page: every page carries the header band's title and the table
  // header, and every subject appears once.
  void fortySubjectsSpanPagesWithHeaders() {
    auto exam = test::scoredExam(manySubjects(40));
    const auto document = PdfSummaryApi::generate(ExamResultSummary::fromExam(*exam));
    // Without a second page the loop below would say nothing about headers being repeated.
    QVERIFY(document.pageCount >= 2);
    QVERIFY(!document.truncated);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, document.bytes);
    const QString info = pdfInfo(path);
    // The line break in the pattern ends the number, so a count of 3 does not match a document of
    // 30 pages.
    QVERIFY2(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(document.pageCount))), qPrintable(info));
    // A4 is about 595.28 by 841.89 points. The pattern takes the size whether it is printed whole,
    // as 842, or with decimals, as 841.89.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595[.0-9]* x 84[12][.0-9]* pts \\(A4\\)")),
             qPrintable(info));
    for (int page = 1; page <= document.pageCount; ++page) {
      const QString text = pdfText(path, page);
      QVERIFY2(text.contains("UTME Practice Result"), qPrintable(QString("page %1").arg(page)));
      QVERIFY2(text.contains(QRegularExpression("Subject\\s+Score")), qPrintable(QString("page %1").arg(page)));
    }
    const QString all = pdfText(path);
    // Table rows: the course title and its rounded percentage, each subject once, in order.
    QList<int> rows;
    // The pattern wants a whole line with nothing after the percentage, so a title that wraps or a
    // row that shares its line with other text is not counted and the list comparison below fails.
    QRegularExpression row("^\\s*Subject number (\\d+)\\s+(\\d+)\\s*$", QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(all); it.hasNext();) {
      const auto m = it.next();
      rows << m.captured(1).toInt();
      // Subject 37 scored 7 of 10, so its row must read 70.
      QCOMPARE(m.captured(2).toInt(), (m.captured(1).toInt() % 10) * 10);
    }
    QList<int> expected;
    for (int i = 0; i < 40; ++i) expected << i;
    // Comparing the whole list finds a row lost or repeated at a page break as well as one out of
    // order.
    QCOMPARE(rows, expected);
    // Each run of ten subjects adds 0 + 10 + ... + 90 = 450 percent, and four runs make 1800, out
    // of 40 times 100.
    QVERIFY(all.contains(QRegularExpression("Total\\s+1800 / 4000")));
  }

  // Every page, rendered as a printer would get it, keeps the outer 10 mm free of ink.
  void noInkNearTheEdges() {
    auto exam = test::scoredExam(manySubjects(40));
    const auto document = PdfSummaryApi::generate(ExamResultSummary::fromExam(*exam));
    QTemporaryDir dir;
    const QString path = writeTemp(dir, document.bytes);
    QProcess p;
    // At 72 dots per inch one pixel is one point, so page measures in millimetres turn into pixels
    // with 72 / 25.4. The tool writes one numbered PNG for each page.
    p.start("pdftoppm", {"-r", "72", "-png", path, dir.filePath("page")});
    QVERIFY(p.waitForFinished(test::kWaitMs));
    QCOMPARE(p.exitCode(), 0);
    const QStringList pages = QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), document.pageCount);
    // 28.35 is cut to 28, so the strip checked is never wider than the 10 mm that must stay clear.
    const int margin = int(10 / 25.4 * 72);  // 10 mm at 72 dpi
    // Copies are kept, when shotPath gives a place for them, before the pixels are looked at: a
    // failure below leaves the slot at once and the temporary folder goes with it.
    for (const QString& name : pages)
      if (const QString kept = test::shotPath("pdf_summary_" + QFileInfo(name).completeBaseName()); !kept.isEmpty())
        QFile::copy(dir.filePath(name), kept);
    for (const QString& name : pages) {
      const QImage page(dir.filePath(name));
      QVERIFY(!page.isNull());
      bool inked = false;
      for (int y = 0; y < page.height() && !inked; ++y)
        for (int x = 0; x < page.width(); ++x) {
          const bool edge = x < margin || y < margin || x >= page.width() - margin || y >= page.height() - margin;
          if (edge && page.pixelColor(x, y) != QColor(Qt::white)) {
            inked = true;
            QFAIL(qPrintable(QString("%1: ink at %2,%3").arg(name).arg(x).arg(y)));
            break;
          }
          // Jumps over the middle of a row that lies between the top and bottom strips. On a page
          // 595 wide, x goes from 28 to 566 and the loop's ++x makes it 567, the first column of
          // the right strip. Rows inside the top or bottom strip are edge all along and are
          // scanned whole.
          if (!edge && x == margin) x = page.width() - margin - 1;
        }
    }
  }

  // The document carries its title, and the logo stands clear of the band's left edge.
  void titleAndLogoInsideTheBand() {
    auto exam = test::scoredExam({{"ENG", "Use of English", 25, 40}});
    // A plain red square stands in for the logo, so its pixels can be told from the band by colour
    // alone.
    QImage logo(100, 100, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    const auto document = PdfSummaryApi::generate(ExamResultSummary::fromExam(*exam, logo));
    QTemporaryDir dir;
    const QString path = writeTemp(dir, document.bytes);
    const QString info = pdfInfo(path);
    QVERIFY2(info.contains(QRegularExpression("Title:\\s+UTME Practice Result\\n")), qPrintable(info));
    QProcess p;
    // With "-singlefile" the image is named page.png, without a page number.
    p.start("pdftoppm", {"-r", "72", "-png", "-singlefile", path, dir.filePath("page")});
    QVERIFY(p.waitForFinished(test::kWaitMs));
    const QImage page(dir.filePath("page.png"));
    QVERIFY(!page.isNull());
    // The band's left edge: the first column of its colour on the band's middle row.
    const int y = int(11 / 25.4 * 72) + 50;
    // Passing through toHex drops any alpha, leaving the plain colour to compare with the opaque
    // pixels of the page.
    const QColor band(HexColour::toHex(PartnerParams::instance().primary50()));
    int bandLeft = -1, logoLeft = -1;
    for (int x = 0; x < page.width() / 2; ++x) {
      const QColor c = page.pixelColor(x, y);
      // The three channel differences are added and may reach 11, which leaves room for small
      // shifts in colour when the page is rendered.
      if (bandLeft < 0 &&
          qAbs(c.red() - band.red()) + qAbs(c.green() - band.green()) + qAbs(c.blue() - band.blue()) < 12)
        bandLeft = x;
      if (logoLeft < 0 && c.red() > 200 && c.green() < 80 && c.blue() < 80) logoLeft = x;
    }
    // Needed before the subtraction: with no band found, bandLeft stays -1 and a logo at 40 would
    // pass with a gap of 41.
    QVERIFY(bandLeft >= 0 && logoLeft >= 0);
    // Eight pixels are eight points at this resolution, a little under 3 mm.
    QVERIFY2(logoLeft - bandLeft >= 8, qPrintable(QString("band at %1, logo at %2").arg(bandLeft).arg(logoLeft)));
    if (const QString kept = test::shotPath("pdf_summary_logo"); !kept.isEmpty())
      QFile::copy(dir.filePath("page.png"), kept);
  }

  // A thousand subjects need more pages than are allowed: the document stops at kMaxPages and says
  // so through truncated, where the forty subjects above leave that flag unset.
  void pageLimit() {
    auto exam = test::scoredExam(manySubjects(1000));
    const auto document = PdfSummaryApi::generate(ExamResultSummary::fromExam(*exam));
    QCOMPARE(document.pageCount, PdfSummaryApi::kMaxPages);
    QVERIFY(document.truncated);
  }

  // Printing saves the one summary file, hands that file to the print channel, and reports the path.
  void openPdfSavesAndPrints() {
    qputenv("WF_DOCUMENTS_DIR", test::freshDataDir("pdf-docs").toUtf8());
    QList<Json> calls;
    // The handler keeps a reference to calls. Its own QCOMPARE returns from the lambda only, so a
    // call on the wrong channel is not recorded and the count below is wrong as well.
    PlatformChannels::setHandlerForTests(
        [&](const QString& channel, const QString& method, const Json& args, PlatformChannels::Reply reply) {
          QCOMPARE(channel, QString(WF_CHANNEL_PRINTING));
          QCOMPARE(method, QString(WF_METHOD_PRINT_PDF));
          calls.append(args);
          if (reply) reply(true, Json());
        });
    auto first = test::scoredExam({{"ENG", "Use of English", 5, 10}}, {.username = "First Candidate"});
    auto second = test::scoredExam({{"BIO", "Biology", 7, 10}}, {.username = "Second Candidate"});
    const PdfSaveOutcome one = ResultPrinting::openPdf(*first);
    const PdfSaveOutcome two = ResultPrinting::openPdf(*second);
    // Taken down before the first check, because a failed check would leave the slot and the
    // handler would then refer to a list that is gone.
    PlatformChannels::setHandlerForTests({});
    QVERIFY(one.ok());
    // Both exams save to the same path, so the second replaces the first. The text of the file and
    // the count of one file in its folder confirm it below.
    QCOMPARE(two.path, one.path);
    QCOMPARE(QFileInfo(two.path).fileName(), QString("UTME Practice Result.pdf"));
    QCOMPARE(calls.size(), 2);
    QCOMPARE(QString::fromStdString(calls[1]["name"].get<std::string>()), QString("UTME Practice Result.pdf"));
    QCOMPARE(QString::fromStdString(calls[1]["path"].get<std::string>()), two.path);
    const QString text = pdfText(two.path);
    // The two texts that must be present come first: they prove that the PDF could be read,
    // without which the missing "First Candidate" would mean nothing.
    QVERIFY(text.contains("Second Candidate"));
    QVERIFY(text.contains("Biology"));
    QVERIFY(!text.contains("First Candidate"));
    QCOMPARE(QDir(QFileInfo(two.path).path()).entryList(QDir::Files).size(), 1);
  }

  void openPdfReportsWriteError() {
    QTemporaryDir dir;
    // An ordinary file stands where the documents folder should be, so nothing can be created
    // beneath it.
    const QString blocker = dir.filePath("not-a-folder");
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("WF_DOCUMENTS_DIR", blocker.toUtf8());
    int printed = 0;
    PlatformChannels::setHandlerForTests(
        [&](const QString&, const QString&, const Json&, PlatformChannels::Reply) { ++printed; });
    const PdfSaveOutcome outcome = ResultPrinting::openPdf(*test::scoredExam({{"ENG", "English", 1, 2}}));
    PlatformChannels::setHandlerForTests({});
    QVERIFY(!outcome.ok());
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(printed, 1);  // the print dialog is not affected
  }

  // The preview fits inside the window it opens over at every width, opened from a window or
  // from nowhere (the result dialog that opened it has just closed): "Print" is on screen.
  void previewFitsTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fromWindow");
    // Each size is tried with and without a window to open from. The second case passes a null
    // parent, yet the preview must still be placed inside the same window.
    for (const QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
      QTest::addRow("%dx%d from the window", size.width(), size.height()) << size << true;
      QTest::addRow("%dx%d from nowhere", size.width(), size.height()) << size << false;
    }
  }
  void previewFitsTheWindow() {
    QFETCH(QSize, size);
    QFETCH(bool, fromWindow);
    test::RootNavigator root(size);
    auto exam = test::scoredExam({{"ENGLISH", "Use of English", 25, 40},
                                  {"MATHEMATICS", "Mathematics", 5, 8},
                                  {"CHEMISTRY", "Chemistry", 3, 8},
                                  {"LITERATURE-IN-ENGLISH", "Literature", 9, 10}});
    // A QPointer turns null when the dialogue is destroyed, which is how the end of the slot sees
    // that closing also deletes it.
    QPointer<PrintPreviewDialogue> dialog =
        PrintPreviewDialogue::generalPop(exam, fromWindow ? root.nav.get() : nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), test::kWaitMs);
    // Lets events still waiting after the dialogue is shown, such as layout and moves, take effect
    // before positions are measured.
    QCoreApplication::processEvents();
    // Positions are compared in screen coordinates, because the dialogue is a window of its own
    // and the button sits several widgets deep.
    const QRect window(root.nav->mapToGlobal(QPoint(0, 0)), root.nav->size());
    // The whole window of the preview, its title bar and close button with it, inside the window.
    const QRect frame = dialog->frameGeometry();
    QVERIFY2(window.contains(frame), qPrintable(QString("preview's frame at %1,%2 %3x%4 in %5x%6")
                                                    .arg(frame.x() - window.x())
                                                    .arg(frame.y() - window.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(window.width())
                                                    .arg(window.height())));
    QVERIFY(frame.contains(dialog->geometry()));
    // "Print" is whole where it can be seen: not cut by the preview's edge or its scroll area.
    auto* print = dialog->findChild<QPushButton*>("Print");
    QVERIFY(print && print->isVisible());
    const QRect printBox(print->mapToGlobal(QPoint(0, 0)), print->size());
    QVERIFY2(
        QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()).contains(printBox),
        qPrintable(
            QString("Print at %1,%2 in a %3 wide preview").arg(printBox.x()).arg(printBox.y()).arg(dialog->width())));
    auto* area = dialog->findChild<QScrollArea*>();
    QVERIFY(area);
    // The viewport is the part of the scroll area that shows content. A button scrolled out of it
    // would still report itself visible.
    const QRect seen(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    QVERIFY2(seen.contains(printBox), qPrintable(QString("Print at %1,%2 %3x%4, the preview shows %5,%6 %7x%8")
                                                     .arg(printBox.x())
                                                     .arg(printBox.y())
                                                     .arg(printBox.width())
                                                     .arg(printBox.height())
                                                     .arg(seen.x())
                                                     .arg(seen.y())
                                                     .arg(seen.width())
                                                     .arg(seen.height())));
    // The rectangles above cannot tell whether another widget lies over the button; its visible
    // region is the whole button only when nothing in the preview clips or covers it.
    QCOMPARE(print->visibleRegion(), QRegion(print->rect()));
    // The page behind is dimmed while the preview is open.
    QVERIFY(dialog->veil() && dialog->veil()->isVisible() && dialog->veil()->geometry() == root.nav->rect());
    dialog->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, test::kWaitMs);
    // Closing must also remove the dimming layer, or the page behind would stay covered.
    QVERIFY(!root.nav->findChild<Veil*>());
  }

  void previewShowsTitlesAndTotal() {
    auto exam = test::scoredExam({{"ENG", "Use of English", 25, 40}, {"PHY", "Physics", 5, 8}});
    // Both rows are 62.5 percent and round to 63, but the total is cut from the stored score:
    // 125.05 gives 125, not the 126 that the shown rows add up to.
    exam->examResult->score_percent = 125.05;
    PrintPreviewDialogue dialog(exam);
    QStringList titles, percents;
    for (auto* l : dialog.findChildren<QLabel*>("RowTitle")) titles << l->text();
    for (auto* l : dialog.findChildren<QLabel*>("RowPercent")) percents << l->text();
    // The rows carry the course code and session, not the course title, and the two spaces before
    // the dash are part of the text.
    QCOMPARE(titles, (QStringList{"ENG  - 2010", "PHY  - 2010"}));
    QCOMPARE(percents, (QStringList{"63", "63"}));
    QCOMPARE(dialog.findChild<QLabel*>("TotalValue")->text(), QString("125 / 200"));
  }
};

WF_REGISTER_TEST(PdfSummaryTest)
#include "pdf_summary_tests.moc"
