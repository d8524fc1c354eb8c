// "Select Pratice Topic": the topics of one subject (with a class, only that class's topics),
// each with a check box; "Start" hands the ticked topics, in the order ticked, to the
// preparation page. A subject without topics (for the class) says so and offers no "Start";
// "Start" opens nothing until a ticked topic has questions.
#pragma once

#include "dto/route_arguments.h"
#include "layout/platform_layout.h"
#include "models/topic_classification.h"

#include <memory>
#include <optional>
#include <vector>

namespace wf {

class StatusSwitch;

class SelectPracticeTopicPage : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Select Pratice Topic");
  static inline const QString kFailureTitle = QStringLiteral("The topics could not be loaded");
  // The class links cannot be read: reading again cannot mend the bundled file.
  static inline const QString kFailureDetail =
      QStringLiteral("The class list of the question bank may be damaged. Go back and try again.");
  static inline const QString kNoTicked = QStringLiteral("Tick at least one topic to practise");
  static inline const QString kNoQuestions =
      QStringLiteral("The topics you ticked have no questions yet. Tick another topic to practise");

  // What the page says when the subject has no topics (for the class, when it names one).
  static QString noTopicsText(const Course& course, const std::optional<Classification>& classification);

  explicit SelectPracticeTopicPage(std::shared_ptr<SelectPracticeTopicArg> arg, QWidget* parent = nullptr);

  bool isLoaded() const { return topics_.has_value(); }
  bool hasFailed() const { return failed_; }
  StatusSwitch* status() const { return status_; }
  const std::vector<Topic>& topics() const;
  const OrderedMap<int, Topic>& selectedTopics() const { return selected_; }
  void toggle(const Topic& topic);
  void start();

  // Keeps the topics of the subject that the class links name, in topic-file order.
  static std::vector<Topic> topicsForClass(const std::vector<Topic>& topics,
                                           const std::vector<TopicClassification>& links);

 signals:
  void loaded();

 private:
  void loadData();
  void showTopics(std::vector<Topic> topics);
  void showFailure();
  QWidget* item(int index);

  std::shared_ptr<SelectPracticeTopicArg> arg_;
  std::optional<std::vector<Topic>> topics_;
  OrderedMap<int, Topic> selected_;
  bool failed_ = false;
  StatusSwitch* status_;
};

}  // namespace wf
