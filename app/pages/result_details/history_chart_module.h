// The results history chart is drawn by a module of its own (history_chart.so beside app.so),
// loaded when a history is first shown, so that Qt Charts is not loaded at start.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace wf {

// What the module draws: one bar a value, each over its date.
struct HistoryChartSpec {
  QList<double> values;
  QStringList dates;  // "yyyy-MM-dd" (or empty); shortened by the module when they do not fit
  int width = 0;      // the width the chart is laid out for
  QColor barColour;
  // The axis texts of the shown dates: one distinct category each, in order.
  std::function<QStringList(const QStringList&)> categories;
  std::function<void(int index)> hovered;  // the pointer is over the bar at `index`
};

// The module's one function: the chart view (a QChartView), owned by `parent`.
using MakeHistoryChart = QWidget* (*)(const HistoryChartSpec& spec, QWidget* parent);
inline constexpr char kMakeHistoryChartSymbol[] = "wf_make_history_chart";
inline constexpr char kHistoryChartModuleFile[] = "history_chart.so";

// The module, loaded on the first call; null with `error` set when it cannot be loaded.
class HistoryChartModule {
 public:
  static MakeHistoryChart maker(QString* error);
  // Another module file (tests); empty restores the one beside app.so.
  static void setPath(const QString& path);
};

}  // namespace wf
