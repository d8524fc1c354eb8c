// The performance pages: every subject ("course-performance-page"), the topics of one subject
// ("topic-performance-page") and one topic ("topic-performance-detail-page").
#pragma once

#include "layout/platform_layout.h"
#include "support/performance_analysis/course_topic_performance.h"
#include "support/performance_analysis/performance_sources.h"

#include <memory>
#include <optional>
#include <vector>

namespace wf {

// Declared by name alone: this header only holds and returns pointers to them, so a source file
// that uses their members has to include their own headers.
class BrandElevatedButton;
class StatusSwitch;

class CoursePerformancePage : public PlatformLayout {
  Q_OBJECT
 public:
  explicit CoursePerformancePage(QWidget* parent = nullptr);
  // The list belongs to the page, so the reference is good no longer than the page; copy the list
  // to keep it.
  const std::vector<ListItemDto>& items() const { return items_; }
  bool isLoaded() const { return loaded_; }

 private:
  void read();
  void show(const CoursePerformanceData& data);
  QWidget* itemWidget(int index) const;
  StatusSwitch* status_;
  std::vector<ListItemDto> items_;
  bool loaded_ = false;
};

class TopicPerformancePage : public PlatformLayout {
  Q_OBJECT
 public:
  explicit TopicPerformancePage(std::shared_ptr<Course> course, QWidget* parent = nullptr);
  const TopicPerformanceData& data() const { return data_; }
  bool isLoaded() const { return loaded_; }
  void deleteCoursePerformances();

 private:
  void read();
  void show(TopicPerformanceData data);
  QWidget* topicRow(int index) const;
  // A Course of the page's own, held by value although the constructor takes a shared pointer.
  Course course_;
  StatusSwitch* status_;
  TopicPerformanceData data_;
  bool loaded_ = false;
};

class TopicPerformanceDetailPage : public PlatformLayout {
  Q_OBJECT
 public:
  explicit TopicPerformanceDetailPage(std::shared_ptr<CourseTopicPerformance> arg, QWidget* parent = nullptr);
  void clearTopic();
  void retake();
  BrandElevatedButton* retakeButton() const { return retake_; }

 private:
  QWidget* buildNarrow();
  QWidget* buildWide();
  QWidget* overview(int width) const;
  QWidget* retakeButtonWidget();
  // Shared ownership keeps the topic's performance alive at least as long as this page.
  std::shared_ptr<CourseTopicPerformance> arg_;
  // Null until a button is made, so retakeButton() can return null and callers have to test it.
  BrandElevatedButton* retake_ = nullptr;
  bool fetching_ = false;
};

}  // namespace wf
