// A subject's result: the score panel with its grade, the time spent, the topic table and the
// chart of the subject's recent results (narrow windows only).
#pragma once

#include "models/exam/exam.h"
#include "models/topic.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTableWidget;

namespace wf {

class StatusSwitch;

// "Assessment by Topic": one row per topic result, the title once the topics are read.
class TopicResultDisplay : public QWidget {
  Q_OBJECT
 public:
  TopicResultDisplay(std::shared_ptr<Exam> exam, ExamCoursePtr examCourse, bool wide, QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }
  void setTopics(const std::vector<Topic>& topics);
  static QString percentText(const TopicResult& result);
  bool topicsRead() const { return topicsRead_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fill();
  // Where four equal columns would break a topic's words (a table narrower than
  // kEqualColumnsFrom), the number columns as wide as their words (at most a third each) and
  // the topic the rest. Then the table as high as its rows at those widths.
  void fitToWidth();
  static constexpr int kEqualColumnsFrom = 480;
  ExamCoursePtr examCourse_;
  std::vector<Topic> topics_;
  bool topicsRead_ = false;
  QTableWidget* table_;
};

// The subject's newest 20 results as bars, newest at the left.
class CourseResultHistoryChart : public QWidget {
  Q_OBJECT
 public:
  explicit CourseResultHistoryChart(Course course, QWidget* parent = nullptr);
  bool isLoading() const { return loading_; }
  QList<double> values() const { return values_; }
  QStringList labels() const { return labels_; }
  QString tooltipFor(int index) const;
  // The chart (a QChartView); null while loading, without results, or when the chart module
  // could not be loaded (a message says so in its place).
  QWidget* chartView() const { return view_; }
  void setResults(const std::vector<ExamCourseResult>& results);
  // The axis texts of the labels: one distinct category per result, in order.
  static QStringList categories(const QStringList& labels);
  static inline const QString kChartUnavailable =
      QStringLiteral("The chart of your previous results could not be shown");

 signals:
  void loaded();

 private:
  void showReadFailure(const QString& message);

  Course course_;
  bool loading_ = true;
  std::vector<ExamCourseResult> results_;
  QList<double> values_;
  QStringList labels_;
  StatusSwitch* status_;
  QWidget* content_ = nullptr;  // what a history draws, kept by status_ once shown
  QWidget* view_ = nullptr;
};

class SubjectResultDetailPage : public QWidget {
  Q_OBJECT
 public:
  SubjectResultDetailPage(std::shared_ptr<Exam> exam, ExamCoursePtr examCourse, QWidget* parent = nullptr);
  static QString gradeWord(double percent);
};

// The page body; its form (narrow or wide) is fixed when built.
class SubjectResultDetailFragment : public QWidget {
  Q_OBJECT
 public:
  SubjectResultDetailFragment(std::shared_ptr<Exam> exam, ExamCoursePtr examCourse, bool wide,
                              QWidget* parent = nullptr);
  bool isWide() const { return wide_; }
  TopicResultDisplay* topicTable() const { return topics_; }
  CourseResultHistoryChart* history() const { return history_; }
  QLabel* chip() const { return chip_; }
  QLabel* timeLine() const { return timeLine_; }

 private:
  QWidget* scorePanel(const ExamCourse& course);
  bool wide_;
  TopicResultDisplay* topics_ = nullptr;
  CourseResultHistoryChart* history_ = nullptr;
  QLabel* chip_ = nullptr;
  QLabel* timeLine_ = nullptr;
};

}  // namespace wf
