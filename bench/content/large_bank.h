// A large synthetic content library for benchmarks: plain sources in the layout of content/,
// with question, option and note HTML of realistic size holding MathML, tables and passages.
#pragma once

#include <QString>

namespace wf::bench {

struct LargeBankShape {
  int subjects = 20;
  int sessionsPerSubject = 40;
  int questionsPerSession = 60;
  int topicsPerSubject = 24;
  // Id blocks: session ids are subject * sessionIdStride + n, question ids session * questionIdStride + n.
  int sessionIdStride = 100;
  int questionIdStride = 100;
  bool questionFiles = true;  // false: only the subject, sessions and topics files
};

struct LargeBankStats {
  qint64 files = 0;
  qint64 bytes = 0;
};

// Writes the plain sources below folder/main/... (subject ids 1.., ids in the shape's blocks).
LargeBankStats writeLargeBank(const QString& folder, const LargeBankShape& shape = {});

}  // namespace wf::bench
