/*
 * Builds a synthetic question library as JSON and writes it out document by document. One call
 * walks the subjects, then each one's sessions and their questions, deriving ids, text, formulas
 * and answers from counters alone, so the same shape gives the same bank again. Two helpers turn a
 * seed into words or MathML, and a third saves a document and adds it to the totals handed back to
 * the caller. A subject's topics can be written only after its sessions, whose questions fill the
 * topics' id lists.
 */
#include "large_bank.h"

#include "util/core/json.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace wf::bench {
namespace {

const char* kWords[] = {"the",    "candidate", "solves", "value", "of",      "a",       "given",    "expression",
                        "when",   "function",  "graph",  "shows", "current", "through", "circuit",  "reaction",
                        "energy", "cell",      "market", "price", "passage", "writer",  "suggests", "between"};

// Steps through the 24 words by 13 from a start set by the seed; as 13 and 24 share no factor, 24
// words in a row all differ before the cycle repeats. sentence(1, 3) takes entries 7, 20 and 9:
// "expression passage function." The seed must not be negative, nor so large that seed * 7
// overflows, or the index may leave the table.
QString sentence(int seed, int words) {
  QString out;
  for (int i = 0; i < words; ++i) {
    if (i) out += ' ';
    out += kWords[(seed * 7 + i * 13) % int(std::size(kWords))];
  }
  return out + '.';
}

// The remainder by 4 picks the shape, so any four consecutive seeds bring all four. The numbers
// vary apart from it: a runs from 2 to 10, b from 3 to 9. Seed 5 gives a = 7, b = 8 and the second
// shape, the cube root of 7y plus the square root of 8.
QString mathml(int seed) {
  const QString a = QString::number(seed % 9 + 2), b = QString::number(seed % 7 + 3);
  switch (seed % 4) {
    case 0:
      return "<math><mfrac><mrow><msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mn>" + a +
             "</mn></mrow><mrow><mi>x</mi><mo>-</mo><mn>" + b + "</mn></mrow></mfrac></math>";
    case 1:
      return "<math><mroot><mrow><mn>" + a + "</mn><mi>y</mi></mrow><mn>3</mn></mroot><mo>+</mo><msqrt><mn>" + b +
             "</mn></msqrt></math>";
    case 2:
      return "<math><mi>sin</mi><mo>&#x2061;</mo><mi>&#x3B8;</mi><mo>=</mo><mfrac><mn>" + a + "</mn><mn>" + b +
             "</mn></mfrac></math>";
    default:
      return "<math><mmultiscripts><mi>U</mi><mprescripts/><mn>92</mn><mn>23" + a +
             "</mn></mmultiscripts>"
             "<mo>&#x2192;</mo><msubsup><mi>X</mi><mn>" +
             b + "</mn><mn>2</mn></msubsup></math>";
  }
}

void write(const QString& path, const Json& json, LargeBankStats& stats) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray bytes = QByteArray::fromStdString(json.dump(1));
  QFile f(path);
  // A failed open or a short write ends the whole bank with an exception; files written before it
  // stay, and the totals count only complete ones.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
  ++stats.files;
  stats.bytes += bytes.size();
}

}  // namespace

LargeBankStats writeLargeBank(const QString& folder, const LargeBankShape& shape) {
  LargeBankStats stats;
  const QString q = folder + "/main/questions/";
  Json courses = Json::array();
  for (int c = 1; c <= shape.subjects; ++c) {
    courses.push_back(Json{{"id", c},
                           {"course_code", "Subject " + std::to_string(c)},
                           {"course_title", "Synthetic subject " + std::to_string(c)},
                           {"description", sentence(c, 20)},
                           {"topics_count", shape.topicsPerSubject},
                           {"sessions_count", shape.sessionsPerSubject}});
    Json sessions = Json::array();
    std::vector<Json> topicIds(std::size_t(shape.topicsPerSubject), Json::array());
    for (int s = 1; s <= shape.sessionsPerSubject; ++s) {
      // Subject 3, session 7 becomes 307 at a stride of 100, and its question 12 becomes 30712.
      // Each stride must exceed the count it numbers: with 250 sessions at a stride of 100,
      // session 101 of subject 1 would share id 201 with session 1 of subject 2.
      const int sessionId = c * shape.sessionIdStride + s;
      Json passages = Json::array();
      for (int p = 0; p < 3; ++p)
        passages.push_back(Json{{"id", sessionId * 10 + p},
                                {"from_", p * 10 + 1},
                                {"to_", p * 10 + 5},
                                {"passage", "<p>" + sentence(p + s, 120) + "</p><p>" + sentence(p * s, 90) + "</p>"},
                                {"course_id", c},
                                {"course_session_id", sessionId}});
      sessions.push_back(
          Json{{"id", sessionId},
               {"course_id", c},
               {"session", std::to_string(1980 + s)},
               {"general_instructions", "Answer all questions."},
               {"questions_count", shape.questionsPerSession},
               {"passages", passages},
               {"instructions", Json::array({Json{{"from_", 1},
                                                  {"to_", 5},
                                                  {"instruction", "<p>Choose the option nearest in meaning.</p>"},
                                                  {"course_id", c},
                                                  {"course_session_id", sessionId}}})}});
      Json questions = Json::array();
      for (int n = 1; n <= shape.questionsPerSession; ++n) {
        const int id = sessionId * shape.questionIdStride + n;
        // Recorded before the skip below, so the topics file names the same questions whether or
        // not their files are written. With 60 questions and 24 topics, topics 1 to 12 gain three
        // a session and the rest two. The topic count must not be zero, as it is the divisor.
        topicIds[std::size_t(n % shape.topicsPerSubject)].push_back(Json{{"id", id}, {"course_session_id", sessionId}});
        if (!shape.questionFiles) continue;
        const int seed = id;
        Json question{
            {"id", id},
            {"course_session_id", sessionId},
            {"topic_id", c * 1000 + n % shape.topicsPerSubject},
            {"question", ("<p>" + sentence(seed, 45) + "</p><p>Evaluate " + mathml(seed) + "</p>").toStdString()},
            {"question_no", n}};
        // The character at index 7 is the option's letter, so the four options get consecutive
        // seeds and each shows a different formula shape.
        for (const char* key : {"option_a", "option_b", "option_c", "option_d"})
          question[key] = ("<p>" + mathml(seed + key[7]) + " " + sentence(seed + key[7], 4) + "</p>").toStdString();
        question["answer"] = std::string(1, char('A' + seed % 4));
        question["answer_meta"] =
            ("<p>" + sentence(seed + 1, 60) + "</p><p>" + mathml(seed + 2) + "</p>").toStdString();
        questions.push_back(question);
      }
      if (shape.questionFiles)
        write(q + "course_session_" + QString::number(sessionId) + "_questions.json", questions, stats);
    }
    write(q + "course_" + QString::number(c) + "_sessions.json", sessions, stats);
    Json topics = Json::array();
    for (int t = 0; t < shape.topicsPerSubject; ++t) {
      QString note = "<h3>Topic " + QString::number(t) + "</h3>";
      for (int p = 0; p < 6; ++p) note += "<p>" + sentence(t + p, 70) + " " + mathml(t + p) + "</p>";
      note +=
          "<table><tr><th>quantity</th><th>unit</th></tr><tr><td>force</td><td>newton</td></tr>"
          "<tr><td>energy</td><td>joule</td></tr></table>";
      topics.push_back(Json{{"id", c * 1000 + t},
                            {"course_id", c},
                            {"order", t},
                            {"title", "Topic " + std::to_string(t)},
                            {"questions_count", topicIds[std::size_t(t)].size()},
                            {"content", note.toStdString()},
                            {"question_ids", topicIds[std::size_t(t)]}});
    }
    write(q + "course_" + QString::number(c) + "_topics.json", topics, stats);
  }
  write(q + "courses.json", courses, stats);
  write(q + "classes.json", Json::array({Json{{"id", 1}, {"title", "SS1"}}}), stats);
  write(q + "topic_classes.json", Json::array(), stats);
  return stats;
}

}  // namespace wf::bench
