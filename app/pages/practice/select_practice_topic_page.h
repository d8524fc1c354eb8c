// "Select Pratice Topic": the topics of one subject (with a class, only that class's topics),
// each with a check box; "Start" hands the ticked topics, in the order ticked, to the
// preparation page.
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
  static inline const QString kFailureDetail =
      QStringLiteral("The class list of the question bank may be damaged. Go back and try again.");

  explicit SelectPracticeTopicPage(std::shared_ptr<SelectPracticeTopicArg> arg, QWidget* parent = nullptr);

  bool isLoaded() const { return topics_.has_value(); }
  bool hasFailed() const { return failed_; }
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
