// The topics of one subject, in the order of its topics file: a tap hands the topic and its
// position to the action of the page's argument.
#pragma once

#include "dto/route_arguments.h"
#include "layout/platform_layout.h"

#include <memory>
#include <vector>

namespace wf {

class StatusSwitch;

class ListTopicsPage : public PlatformLayout {
  Q_OBJECT
 public:
  static inline const QString kFailureTitle = QStringLiteral("The topics could not be loaded");

  explicit ListTopicsPage(std::shared_ptr<ListTopicDetail> detail, QWidget* parent = nullptr);

  const ListTopicDetail& detail() const { return *detail_; }
  const std::vector<Topic>& topics() const { return topics_; }
  bool isLoading() const { return loading_; }
  bool hasFailed() const { return failed_; }
  void select(int index);

 signals:
  void loaded();

 private:
  void loadDataList();
  QWidget* item(int index);

  std::shared_ptr<ListTopicDetail> detail_;
  std::vector<Topic> topics_;
  bool loading_ = false;
  bool failed_ = false;
  StatusSwitch* status_;
};

}  // namespace wf
