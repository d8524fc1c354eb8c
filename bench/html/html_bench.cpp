// Question screens of the sample bank through the HTML view: build and lay out every view of a
// screen (instruction, passage, question, options, explanation) at 700 px, and formulas through
// the converter and the typesetter. Prints its figures; pass another content folder as argument.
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
#include <algorithm>
#include <numeric>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WF_SAMPLE_QUESTIONS_DIR);
  const std::vector<Screen> screens = loadScreens(folder);
  if (screens.empty()) {
    std::printf("no questions found under %s\n", qPrintable(folder));
    return 1;
  }
  texmath::setMathFont(wf::AssetBundle::filePath("assets/fonts/latinmodern-math.otf"));
  buildScreen(screens.front());  // fonts, glyph caches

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

  // Every formula of the bank, converted and typeset.
  std::vector<QString> texs;
  for (const Screen& s : screens)
    for (const QString& html : s.texts) {
      const auto doc = wf::html::HtmlCleaner::purify(html);
      for (wf::html::Node* n : doc->descendantElements())
        if (n->isElement("math")) texs.push_back(wf::html::MathmlToTex::convert(*n));
    }
  if (texs.empty()) {
    std::printf("no formulas in the bank\n");
    return 0;
  }
  std::vector<double> perFormula;
  int errors = 0;
  QElapsedTimer all;
  all.start();
  int done = 0;
  for (int round = 0; round < 5; ++round)
    for (const Screen& s : screens)
      for (const QString& html : s.texts) {
        const auto doc = wf::html::HtmlCleaner::purify(html);
        for (wf::html::Node* n : doc->descendantElements()) {
          if (!n->isElement("math")) continue;
          const QString tex = wf::html::MathmlToTex::convert(*n);
          if (!texmath::Formula::typeset(tex, 19, true).ok()) ++errors;
          ++done;
        }
      }
  const double seconds = double(all.nsecsElapsed()) / 1e9;
  for (const QString& tex : texs) {
    QElapsedTimer t;
    t.start();
    texmath::Formula::typeset(tex, 19, true);
    perFormula.push_back(double(t.nsecsElapsed()) / 1e3);
  }
  std::printf("formulas: %zu distinct uses, %d typeset errors\n", texs.size(), errors / 5);
  std::printf("converter + typesetter: %.0f formulas per second (parse and clean included)\n", done / seconds);
  std::printf("typesetter alone: median %.1f us per formula\n", median(perFormula));
  return 0;
}
