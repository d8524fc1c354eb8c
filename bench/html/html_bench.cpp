// The HTML view on the sample bank, in four sections: question screens (build and lay out every
// view of a screen, instruction, passage, question, options, explanation, at 700 px); every
// distinct formula of the questions and study notes through the converter and the typesetter;
// nesting far deeper than any formula's; and one row of thousands of tokens. Prints its figures.
// Usage: bench_html [screens|formulas|nesting|rows] [content folder]; a section's name runs it alone.
#include "bench_timing.h"
#include "support/html/html_display.h"
#include "support/html/rules/html_cleaner.h"
#include "support/html/rules/mathml_to_tex.h"
#include "texmath/texmath.h"
#include "util/core/asset_bundle.h"
#include "util/core/json.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QVBoxLayout>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>

namespace {

struct Screen {
  int sessionId = 0;
  QStringList texts;  // instruction, passage, question, options, explanation (non-empty ones)
};

QString text(const wf::Json& obj, const char* key) {
  const auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The texts of the session's ranges that cover the question, each followed by "<br>".
QString covering(const wf::Json& session, const char* list, const char* key, int number) {
  QString out;
  const auto it = session.find(list);
  if (it == session.end() || !it->is_array()) return out;
  for (const auto& r : *it) {
    const int from = r.value("from_", 0), to = r.value("to_", 0);
    if (number >= from && number <= to) out += text(r, key) + "<br>";
  }
  return out;
}

std::vector<Screen> loadScreens(const QString& folder) {
  std::vector<Screen> screens;
  QDir dir(folder);
  for (const QString& name : dir.entryList({"course_*_sessions.json"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const wf::Json sessions = wf::parseJson(f.readAll());
    for (const auto& session : sessions) {
      const int id = session.value("id", 0);
      QFile qf(dir.filePath(QString("course_session_%1_questions.json").arg(id)));
      if (!qf.open(QIODevice::ReadOnly)) continue;
      for (const auto& q : wf::parseJson(qf.readAll())) {
        Screen s;
        s.sessionId = id;
        const int number = q.value("question_no", 0);
        for (const QString& t : {covering(session, "instructions", "instruction", number),
                                 covering(session, "passages", "passage", number), text(q, "question"),
                                 text(q, "option_a"), text(q, "option_b"), text(q, "option_c"), text(q, "option_d"),
                                 text(q, "option_e"), text(q, "answer_meta")})
          if (!t.isEmpty()) s.texts << t;
        screens.push_back(std::move(s));
      }
    }
  }
  return screens;
}

using wf::bench::median;
using wf::bench::percentile;

double buildScreen(const Screen& s) {
  const QString prefix = QString("assets/content/main/images/session%1_").arg(s.sessionId);
  const wf::html::ImageResolver images = [&](const QString& src, const QString&) {
    return prefix + src.section('/', -1);
  };
  QElapsedTimer t;
  t.start();
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  for (const QString& html : s.texts) column->addWidget(new wf::html::HtmlDisplay(html, images));
  page.resize(700, column->totalHeightForWidth(700));
  column->activate();
  return double(t.nsecsElapsed()) / 1e6;
}

// Every screen built three times: the first showing of each (cold caches), then the others.
void screenFigures(const std::vector<Screen>& screens) {
  std::vector<double> times;
  double worstFirst = 0;
  size_t worstAt = 0;
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < screens.size(); ++i) {
      const double ms = buildScreen(screens[i]);
      if (round == 0) {
        worstFirst = std::max(worstFirst, ms);
        if (ms == worstFirst) worstAt = i;
      } else {
        times.push_back(ms);
      }
    }
  std::printf("question screens: %zu (x3 rounds), views per screen: %.1f\n", screens.size(),
              double(std::accumulate(screens.begin(), screens.end(), size_t(0),
                                     [](size_t n, const Screen& s) { return n + size_t(s.texts.size()); })) /
                  double(screens.size()));
  std::printf(
      "build + layout at 700 px: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms (targets 4 ms / 16 ms)\n",
      median(times), percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
  std::printf("first showing of each screen (cold caches): worst %.2f ms (session %d, %lld views)\n", worstFirst,
              screens[worstAt].sessionId, qlonglong(screens[worstAt].texts.size()));
}

// The study notes of the content folder: each topic's "content".
QStringList loadNotes(const QString& folder) {
  QStringList notes;
  QDir dir(folder);
  for (const QString& name : dir.entryList({"course_*_topics.json"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const auto& topic : wf::parseJson(f.readAll())) {
      const QString note = text(topic, "content");
      if (!note.isEmpty()) notes << note;
    }
  }
  return notes;
}

// Microseconds of one run of work.
template <typename F>
double usOf(F&& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e3;
}

// Every distinct formula of the content (question screens and study notes), converted and
// typeset at the text's maths size, each timed on its own as the HTML view does it: the median
// of a formula's runs, then the median and the 90th percentile over the formulas.
void formulaFigures(const QString& folder) {
  QStringList texts;
  for (const Screen& s : loadScreens(folder)) texts << s.texts;
  texts << loadNotes(folder);
  std::vector<std::unique_ptr<wf::html::Node>> docs;
  std::vector<const wf::html::Node*> formulas;
  QSet<QString> seen;
  for (const QString& html : texts) {
    docs.push_back(wf::html::HtmlCleaner::purify(html));
    for (wf::html::Node* n : docs.back()->descendantElements())
      if (n->isElement("math") && !seen.contains(n->innerHtml())) {
        seen.insert(n->innerHtml());
        formulas.push_back(n);
      }
  }
  constexpr int kRuns = 15;
  constexpr qreal kPx = 21;  // the maths size of the 19 px text
  std::vector<double> converter, typesetter, both;
  int errors = 0;
  for (const wf::html::Node* n : formulas) {
    std::vector<double> c, t, b;
    QString tex;
    for (int i = 0; i < kRuns; ++i) {
      c.push_back(usOf([&] { tex = wf::html::MathmlToTex::convert(*n); }));
      t.push_back(usOf([&] { (void)texmath::Formula::typeset(tex, kPx, true); }));
      b.push_back(usOf([&] { (void)texmath::Formula::typeset(wf::html::MathmlToTex::convert(*n), kPx, true); }));
    }
    if (!texmath::Formula::typeset(tex, kPx, true).ok()) ++errors;
    converter.push_back(median(c));
    typesetter.push_back(median(t));
    both.push_back(median(b));
  }
  std::printf("content formulas: %zu distinct (questions and study notes), %d typeset errors; load average %s\n",
              formulas.size(), errors, qPrintable(wf::bench::loadAverage()));
  std::printf("  converter:              median %6.2f us, 90th percentile %6.2f us per formula\n", median(converter),
              percentile(converter, 0.9));
  std::printf("  typesetter:             median %6.2f us, 90th percentile %6.2f us per formula\n", median(typesetter),
              percentile(typesetter, 0.9));
  std::printf("  converter + typesetter: median %6.2f us, 90th percentile %6.2f us per formula\n", median(both),
              percentile(both, 0.9));
}

// A formula in a text as the HTML view takes it: cleaned, converted and typeset, then the whole
// view built and laid out; what the view shows.
struct Outcome {
  double cleanMs = 0, convertMs = 0, typesetMs = 0, viewMs = 0;
  qsizetype texLength = 0;
  QString shown;
};

Outcome throughTheViewOnce(const QString& html) {
  Outcome o;
  std::unique_ptr<wf::html::Node> doc;
  o.cleanMs = usOf([&] { doc = wf::html::HtmlCleaner::purify(html); }) / 1e3;
  const wf::html::Node* math = nullptr;
  for (wf::html::Node* n : doc->descendantElements())
    if (!math && n->isElement("math")) math = n;
  if (math) {
    QString tex;
    o.convertMs = usOf([&] { tex = wf::html::MathmlToTex::convert(*math); }) / 1e3;
    o.texLength = tex.size();
    o.typesetMs = usOf([&] { (void)texmath::Formula::typeset(tex, 21, true); }) / 1e3;
  }
  o.viewMs = usOf([&] {
               wf::html::HtmlDisplay view(html);
               (void)view.heightForWidth(700);
               o.shown = view.plainText();
             }) /
             1e3;
  return o;
}

// Each figure the least of seven runs: what the work costs when the machine's other programs
// leave the core alone (a busy machine spreads single runs of milliseconds widely).
Outcome throughTheView(const QString& html) {
  std::vector<Outcome> runs;
  for (int i = 0; i < 7; ++i) runs.push_back(throughTheViewOnce(html));
  Outcome o = runs.front();
  const auto leastOf = [&](double Outcome::*figure) {
    double least = runs.front().*figure;
    for (const Outcome& r : runs) least = std::min(least, r.*figure);
    return least;
  };
  o.cleanMs = leastOf(&Outcome::cleanMs);
  o.convertMs = leastOf(&Outcome::convertMs);
  o.typesetMs = leastOf(&Outcome::typesetMs);
  o.viewMs = leastOf(&Outcome::viewMs);
  return o;
}

QString nested(int levels) {
  return "<math>" + QString("<mrow>").repeated(levels) + "<mi>x</mi>" + QString("</mrow>").repeated(levels) + "</math>";
}

// Nesting far beyond any formula's: taken apart, converted or refused, in a bounded time. Beside
// it, the baseline: the same rows side by side, a text of the same length without the nesting.
void nestingFigures() {
  std::printf("nested rows (<mrow> in <mrow>): cleaned, converted, typeset, and the whole view built:\n");
  const auto print = [](const char* what, int levels, const Outcome& o) {
    std::printf(
        "  %6d %s: clean %7.2f ms, convert %6.2f ms (%lld characters of TeX), typeset %6.2f ms, view %7.2f ms, "
        "shows \"%s\"\n",
        levels, what, o.cleanMs, o.convertMs, qlonglong(o.texLength), o.typesetMs, o.viewMs,
        qPrintable(o.shown.left(40)));
  };
  for (const int levels : {90, 1000, 5000, 100000}) print("levels", levels, throughTheView(nested(levels)));
  const QString flat = "<math>" + QString("<mrow><mi>x</mi></mrow>").repeated(100000) + "</math>";
  print("rows side by side (baseline)", 100000, throughTheView(flat));
}

// One row of `tokens` tokens, converted and typeset: the time a doubling of the row takes against
// the row before. Each figure is the least processor time of the thread over fifteen rounds, a
// round running every length in turn, so that what else the machine does weighs on all lengths
// alike. Two rows: x + 1 + x ..., and identifiers alone (x y z ...), whose TeX is one run of
// letters. The whole view, built once for each, shows the row.
void rowFigures() {
  constexpr int kTokens[] = {4000, 8000, 16000, 40000};
  constexpr int kRounds = 15;
  const auto cpuNs = [](auto&& work) {
    const qint64 began = wf::bench::threadCpuNs();
    work();
    return wf::bench::threadCpuNs() - began;
  };
  for (const bool letters : {false, true}) {
    std::printf("one row of n tokens (%s), converted and typeset:\n", letters ? "x y z w ..." : "x + 1 + x ...");
    struct Row {
      QString html, tex;
      std::unique_ptr<wf::html::Node> doc;
      const wf::html::Node* math = nullptr;
      qint64 convertNs = std::numeric_limits<qint64>::max(), typesetNs = std::numeric_limits<qint64>::max();
    };
    std::vector<Row> rows;
    for (const int tokens : kTokens) {
      Row row;
      row.html = "<math>";
      for (int i = 0; i < tokens; ++i) {
        if (letters) row.html += QString("<mi>%1</mi>").arg(QChar(u'w' + i % 4));
        else row.html += i % 2 ? "<mo>+</mo>" : (i % 4 ? "<mn>1</mn>" : "<mi>x</mi>");
      }
      row.html += "</math>";
      row.doc = wf::html::HtmlCleaner::purify(row.html);
      for (wf::html::Node* n : row.doc->descendantElements())
        if (!row.math && n->isElement("math")) row.math = n;
      rows.push_back(std::move(row));
    }
    for (int round = 0; round < kRounds; ++round)
      for (Row& row : rows) {
        row.convertNs = std::min(row.convertNs, cpuNs([&] { row.tex = wf::html::MathmlToTex::convert(*row.math); }));
        row.typesetNs = std::min(row.typesetNs, cpuNs([&] { (void)texmath::Formula::typeset(row.tex, 21, true); }));
      }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      QString shown;
      const double viewMs = usOf([&] {
                              wf::html::HtmlDisplay view(row.html);
                              (void)view.heightForWidth(700);
                              shown = view.plainText();
                            }) /
                            1e3;
      const double convertMs = double(row.convertNs) / 1e6, typesetMs = double(row.typesetNs) / 1e6;
      std::printf("  %5d tokens: convert %7.2f ms, typeset %7.2f ms, both %7.2f ms", kTokens[i], convertMs, typesetMs,
                  convertMs + typesetMs);
      if (i > 0) {
        const double before = double(rows[i - 1].convertNs + rows[i - 1].typesetNs) / 1e6;
        const double perDoubling =
            std::pow((convertMs + typesetMs) / before, 1 / std::log2(double(kTokens[i]) / kTokens[i - 1]));
        std::printf(", x%.2f per doubling", perDoubling);
      }
      std::printf("; the view %7.2f ms, %lld characters shown\n", viewMs, qlonglong(shown.size()));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // A section's name alone runs that section: screens, formulas, nesting or rows.
  const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const QStringList sections = {"screens", "formulas", "nesting", "rows"};
  const QString only = sections.contains(first) ? first : QString();
  const int folderArg = only.isEmpty() ? 1 : 2;
  const QString folder =
      argc > folderArg ? QString::fromLocal8Bit(argv[folderArg]) : QStringLiteral(WF_SAMPLE_QUESTIONS_DIR);
  const auto runs = [&](const char* section) { return only.isEmpty() || only == QLatin1String(section); };
  const std::vector<Screen> screens = loadScreens(folder);
  if (screens.empty()) {
    std::printf("no questions found under %s\n", qPrintable(folder));
    return 1;
  }
  texmath::setMathFont(wf::AssetBundle::filePath("assets/fonts/latinmodern-math.otf"));
  buildScreen(screens.front());  // fonts, glyph caches

  if (runs("screens")) screenFigures(screens);
  if (runs("formulas")) formulaFigures(folder);
  if (runs("nesting")) nestingFigures();
  if (runs("rows")) rowFigures();
  return 0;
}
