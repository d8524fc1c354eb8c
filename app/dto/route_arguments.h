// Arguments that the study screens hand to the pages they open (no JSON form).
#pragma once

#include "enums/html_page_type.h"
#include "models/classification.h"
#include "models/course.h"
#include "models/ordered_map.h"
#include "models/topic.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace wf {

// Argument of "/flash-card-practice-page".
struct FlashCardPracticeDto {
  Course course;
  CourseSession courseSession;
  int numOfQuestions = 0;
};

// Argument of "/display-html-page".
struct HtmlPageFile {
  using SetLoading = std::function<void(bool)>;
  using SetContent = std::function<void(const QString&)>;
  // Called once when the page opens, with the page, and supplies the HTML through setContent.
  using Loader = std::function<void(QWidget* page, SetLoading setLoading, SetContent setContent)>;
  // Given an image's source and alternative text, the asset path to show.
  using ImageResolver = std::function<QString(const QString& src, const QString& alt)>;
  // Builds one extra app-bar button under the given parent.
  using ActionBuilder = std::function<QWidget*(QWidget* parent)>;

  Loader loader;
  QString title;
  HtmlPageType type = HtmlPageType::study_note;
  std::optional<QString> subtitle;
  ImageResolver imageResolver;  // empty: the source is the asset path
  std::optional<std::vector<ActionBuilder>> actions;
};

// Argument of "/list-courses-page" and "/list-courses-grid-page".
struct ListCourseDetail {
  QString contentType;
  QString title;
  std::function<void(QWidget* page, const Course& course)> onSelect;
};

// Argument of "/list-topics-page".
struct ListTopicDetail {
  QString contentType;
  QString title;
  Course course;
  std::function<void(QWidget* page, const Topic& topic, int index)> onSelect;
};

// Argument of "/select-practice-topic-page" and "/prepare-topic-practice-page".
struct SelectPracticeTopicArg {
  QString contentType;
  Course course;
  std::optional<Classification> classification;
  OrderedMap<int, Topic> topics;  // chosen topics by id, in the order chosen

  // A topic already chosen is replaced in its place.
  void addTopic(const Topic& topic) { topics.put(topic.id, topic); }
};

}  // namespace wf
