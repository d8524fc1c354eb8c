// The question ranges chosen for the topics of a topic practice, and the questions they gather.
// Free of widgets.
#pragma once

#include "models/ordered_map.h"
#include "models/question.h"
#include "models/topic.h"

#include <QString>

#include <map>
#include <vector>

namespace wf {

struct QuestionRange {
  int start = 0;  // 0-based, first question of the block
  int end = 0;    // 0-based, last question, inclusive
  bool isAll = false;

  static QuestionRange forAll(int lastIndex) { return {0, lastIndex, true}; }
  bool operator==(const QuestionRange&) const = default;
};

// One topic's choice over its N loaded questions.
class TopicRangeChoice {
 public:
  struct Tile {
    QuestionRange range;
    QString label;
  };

  // "Select all 1 - N".
  static QString allLabel(int count);
  // Blocks of ten: 1 - 10, 11 - 20, ..., the last one shorter.
  static std::vector<Tile> blocks(int count);

  static bool isAllChosen(const std::vector<QuestionRange>& ranges);
  static bool isBlockTicked(const std::vector<QuestionRange>& ranges, int start);
  // False (and nothing changes) when the topic has no questions.
  static bool toggleAll(std::vector<QuestionRange>& ranges, int count);
  static void toggleBlock(std::vector<QuestionRange>& ranges, const QuestionRange& block);
};

// The questions of the chosen topics, in the order chosen: a topic's whole set once when the
// whole topic is chosen, else its blocks in the order ticked.
std::vector<Question> gatherQuestions(const OrderedMap<int, Topic>& topics,
                                      const std::map<int, std::vector<Question>>& loaded,
                                      const std::map<int, std::vector<QuestionRange>>& ranges);

}  // namespace wf
