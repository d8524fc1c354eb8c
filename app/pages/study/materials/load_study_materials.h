// The study materials: the subject grid, then the chosen subject's topics, then the chosen
// topic's study note on the HTML page, whose "Practice" starts a topic practice of that topic.
//
//   LoadStudyMaterials().run(page);   // the home tile's action
#pragma once

#include "dto/route_arguments.h"

#include <memory>

class QWidget;

namespace wf {

class LoadStudyMaterials {
 public:
  static inline const QString kNoContentMessage =
      QStringLiteral("No content available yet. Please checkout for future update");
  static inline const QString kTitle = QStringLiteral("Study Materials");
  static inline const QString kNoQuestionsMessage = QStringLiteral("Sorry: There are not questions for this topic yet");

  void run(QWidget* context) const;

  // The pieces of the chain, each a step a tap takes.
  static void onCourseSelected(QWidget* context, const Course& course);
  static std::shared_ptr<ListTopicDetail> getListTopicDetail(const Course& course);
  static void onTopicSelected(QWidget* context, const Topic& topic, int index, const Course& course);
  static std::shared_ptr<HtmlPageFile> getHtmlPageFile(const Topic& topic, const Course& course);
  // The asset path of a study-note image of a topic.
  static QString imagePath(int topicId, const QString& src, const QString& alt);
  // "Practice": a topic practice of exactly this topic; a topic without questions opens nothing
  // and says so at `context`.
  static void practice(QWidget* context, const Topic& topic, const Course& course);
};

}  // namespace wf
