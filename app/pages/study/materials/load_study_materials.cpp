/*
 * Chains the pages that lead from a subject to a topic's note and on to practice. Each step fills
 * the argument of the next page with a callback that performs the following step, then pushes that
 * page on the root navigator. The class holds no state: the chosen course and topic travel as
 * copies inside the callbacks. The chain stops with a message when a topic has no content, or when
 * practice is asked for and it has no questions.
 */
#include "pages/study/materials/load_study_materials.h"

#include "components/focus_ring.h"
#include "components/text_pairs.h"
#include "support/file_reader/question_image_handler.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/core/product_type.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace wf {
namespace {

// The subject list, the topic list and the practice argument all take their content type from
// here, so the steps stay on the same content.
const QString& mainFolder() { return ProductType::instance().mainContentFolder; }

// Prefers the course title and falls back to the code: an empty title with the code BIO gives BIO.
// A topic without a course gives an empty subtitle.
QString subtitleOf(const Topic& topic) {
  if (!topic.course) return QString();
  if (topic.course->course_title && !topic.course->course_title->isEmpty()) return *topic.course->course_title;
  return topic.course->course_code;
}

QWidget* practiceAction(QWidget* parent, const Topic& topic, const Course& course) {
  auto* box = new QWidget(parent);
  box->setObjectName("PracticeAction");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 5, 0);
  row->setSpacing(0);
  auto* button = new QPushButton("Practice", box);
  button->setObjectName("PracticeButton");
  // On the box, the app bar's action: the bar it lands on tells the ring its fill.
  FocusRing::attach(box, {.radius = 4, .under = pairs::kNarrowBar.fillColour()}, button);
  button->setFlat(true);
  button->setMinimumHeight(40);  // a finger's tap
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(
      QStringLiteral("QPushButton { color: white; border: none; padding: 6px 12px; font-size: 15px;"
                     " font-weight: 600; } QPushButton:hover { background: rgba(255,255,255,0.12); }"));
  // The box is the connection's context, so the connection ends with it, and it is also where
  // practice() shows its message. Topic and course are copies that outlive this call.
  QObject::connect(button, &QPushButton::clicked, box,
                   [box, topic, course] { LoadStudyMaterials::practice(box, topic, course); });
  row->addWidget(button);
  return box;
}

}  // namespace

void LoadStudyMaterials::run(QWidget*) const {
  auto detail = std::make_shared<ListCourseDetail>();
  detail->contentType = mainFolder();
  detail->title = kTitle;
  detail->onSelect = [](QWidget* page, const Course& course) { onCourseSelected(page, course); };
  Navigator::pushOnRoot("/list-courses-grid-page", detail);
}

void LoadStudyMaterials::onCourseSelected(QWidget*, const Course& course) {
  Navigator::pushOnRoot("/list-topics-page", getListTopicDetail(course));
}

std::shared_ptr<ListTopicDetail> LoadStudyMaterials::getListTopicDetail(const Course& course) {
  auto detail = std::make_shared<ListTopicDetail>();
  detail->contentType = mainFolder();
  detail->title = "Study Materials for " + course.course_code;
  detail->course = course;
  // The topic page hands back only the page, the topic and its index, so the course is captured
  // here to reach the next step.
  detail->onSelect = [course](QWidget* page, const Topic& topic, int index) {
    onTopicSelected(page, topic, index, course);
  };
  return detail;
}

void LoadStudyMaterials::onTopicSelected(QWidget* context, const Topic& topic, int, const Course& course) {
  // Checked before the push, so a topic without a note leaves the reader on the list. The optional
  // is tested before it is read.
  if (!topic.content || topic.content->isEmpty()) {
    Helpers::showMessage(context, kNoContentMessage);
    return;
  }
  Navigator::pushOnRoot("/display-html-page", getHtmlPageFile(topic, course));
}

// For topic 12 and an image name of a.png the result is assets/content/main/images/topic12_a.png.
QString LoadStudyMaterials::imagePath(int topicId, const QString& src, const QString& alt) {
  return "assets/content/main/images/topic" + QString::number(topicId) + "_" +
         QuestionImageHandler::getImageUrl(src, alt);
}

std::shared_ptr<HtmlPageFile> LoadStudyMaterials::getHtmlPageFile(const Topic& topic, const Course& course) {
  auto file = std::make_shared<HtmlPageFile>();
  file->title = topic.title;
  file->type = HtmlPageType::study_note;
  file->subtitle = subtitleOf(topic);
  // The fallback serves only a topic whose content is unset; an empty string passes through as it
  // is. Topics arriving from onTopicSelected have neither.
  const QString content = topic.content.value_or(QStringLiteral("No Record Found"));
  // The note is already in memory, so it is set at once and no loading state is needed.
  file->loader = [content](QWidget*, HtmlPageFile::SetLoading, HtmlPageFile::SetContent setContent) {
    setContent(content);
  };
  const int topicId = topic.id;
  file->imageResolver = [topicId](const QString& src, const QString& alt) { return imagePath(topicId, src, alt); };
  // The page gets a builder rather than a finished widget, so the button is created under the
  // parent the page supplies.
  file->actions = std::vector<HtmlPageFile::ActionBuilder>{
      [topic, course](QWidget* parent) { return practiceAction(parent, topic, course); }};
  return file;
}

void LoadStudyMaterials::practice(QWidget* context, const Topic& topic, const Course& course) {
  // A missing list and an empty one are treated alike, and nothing is pushed for either.
  if (!topic.question_ids || topic.question_ids->empty()) {
    Helpers::showMessage(context, kNoQuestionsMessage);
    return;
  }
  auto arg = std::make_shared<SelectPracticeTopicArg>();
  arg->contentType = mainFolder();
  arg->course = course;
  arg->addTopic(topic);
  Navigator::pushOnRoot("/prepare-topic-practice-page", arg);
}

}  // namespace wf
