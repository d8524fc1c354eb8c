/*
 * Keeps the user's choice of question ranges per topic and collects the questions it covers.
 * Ranges are zero-based with both ends included, while the labels count from 1. A choice is either
 * one range marked isAll, which toggleAll() puts in alone, or a list of blocks of ten.
 */
#include "support/practice/question_range.h"

#include <algorithm>

namespace wf {

QString TopicRangeChoice::allLabel(int count) { return "Select all 1 - " + QString::number(count); }

std::vector<TopicRangeChoice::Tile> TopicRangeChoice::blocks(int count) {
  std::vector<Tile> out;
  for (int start = 0; start < count; start += 10) {
    // The last block is cut to the count: 23 questions give 0-9, 10-19 and 20-22, labelled "1 -
    // 10", "11 - 20" and "21 - 23".
    const int end = std::min(start + 9, count - 1);
    out.push_back({{start, end, false}, QString::number(start + 1) + " - " + QString::number(end + 1)});
  }
  return out;
}

bool TopicRangeChoice::isAllChosen(const std::vector<QuestionRange>& ranges) {
  // Looks at the first range only, so a range marked isAll must stand at the front to be seen.
  return !ranges.empty() && ranges.front().isAll;
}

bool TopicRangeChoice::isBlockTicked(const std::vector<QuestionRange>& ranges, int start) {
  return isAllChosen(ranges) ||
         std::any_of(ranges.begin(), ranges.end(), [start](const QuestionRange& r) { return r.start == start; });
}

bool TopicRangeChoice::toggleAll(std::vector<QuestionRange>& ranges, int count) {
  if (count == 0) return false;
  const bool wasAll = isAllChosen(ranges);
  ranges.clear();
  if (!wasAll) ranges.push_back(QuestionRange::forAll(count - 1));
  return true;
}

void TopicRangeChoice::toggleBlock(std::vector<QuestionRange>& ranges, const QuestionRange& block) {
  const auto sameStart = [&](const QuestionRange& r) { return r.start == block.start; };
  if (std::any_of(ranges.begin(), ranges.end(), sameStart)) {
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(), sameStart), ranges.end());
  } else {
    ranges.push_back({block.start, block.end, false});
  }
}

std::vector<Question> gatherQuestions(const OrderedMap<int, Topic>& topics,
                                      const std::map<int, std::vector<Question>>& loaded,
                                      const std::map<int, std::vector<QuestionRange>>& ranges) {
  std::vector<Question> out;
  for (const auto& [topicId, topic] : topics) {
    auto q = loaded.find(topicId);
    auto r = ranges.find(topicId);
    if (q == loaded.end() || r == ranges.end()) continue;
    const std::vector<Question>& questions = q->second;
    const int n = int(questions.size());
    if (TopicRangeChoice::isAllChosen(r->second)) {
      out.insert(out.end(), questions.begin(), questions.end());
      continue;
    }
    // Blocks are added in the order they were ticked, not by number. Both ends are held to the
    // loaded list: a block 20-29 over 23 questions adds 20 to 22.
    for (const QuestionRange& range : r->second)
      for (int i = std::max(0, range.start); i <= range.end && i < n; ++i) out.push_back(questions[std::size_t(i)]);
  }
  return out;
}

}  // namespace wf
