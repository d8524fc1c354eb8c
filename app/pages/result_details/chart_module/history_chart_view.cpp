// The module that draws the results history with Qt Charts (see history_chart_module.h).
#include "pages/result_details/history_chart_module.h"

#include "components/fixed_colours.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QFontMetrics>
#include <QValueAxis>

#include <algorithm>

extern "C" __attribute__((visibility("default"))) QWidget* wf_make_history_chart(const wf::HistoryChartSpec& spec,
                                                                                 QWidget* parent) {
  auto* set = new QBarSet(QString());
  set->setColor(spec.barColour);
  for (double v : spec.values) set->append(v);
  auto* series = new QBarSeries;
  series->append(set);
  auto* chart = new QChart;
  chart->addSeries(series);
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->setBackgroundPen(QPen(wf::fixed::chartEdge()));
  auto* x = new QBarCategoryAxis;
  // Whole dates when they fit side by side; else day and month, slanted if even those do not
  // fit (the axis cuts a label to its bar's width, so "2026-03-04" would read "2026-0…").
  const QFontMetrics metrics(x->labelsFont());
  const int width = std::max(200, spec.width);
  const int plotWidth = width - 150;  // less the value axes on both sides
  const int count = int(spec.values.size());
  QStringList shown = spec.dates;
  if ((metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 8) * count > plotWidth) {
    for (QString& label : shown) {
      const QDate day = QDate::fromString(label, QStringLiteral("yyyy-MM-dd"));
      if (day.isValid()) label = day.toString(QStringLiteral("dd/MM"));
    }
    if ((metrics.horizontalAdvance(QStringLiteral("00/00")) + 8) * count > plotWidth) x->setLabelsAngle(-45);
  }
  x->append(spec.categories ? spec.categories(shown) : shown);
  chart->addAxis(x, Qt::AlignBottom);
  series->attachAxis(x);
  auto* y = new QValueAxis;
  y->setRange(0, 100);
  y->setGridLineVisible(true);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(y);
  auto* yRight = new QValueAxis;
  yRight->setRange(0, 100);
  yRight->setGridLineVisible(false);
  chart->addAxis(yRight, Qt::AlignRight);
  // Bars about 25 px wide whatever the number of results.
  series->setBarWidth(std::min(0.9, 25.0 * count / std::max(1, width - 80)));
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setFocusPolicy(Qt::NoFocus);  // a picture to read (its bars answer the pointer): nothing for Tab to stop at
  view->setFixedHeight(200);
  if (spec.hovered)
    QObject::connect(series, &QBarSeries::hovered, view, [hovered = spec.hovered](bool status, int index) {
      if (status) hovered(index);
    });
  return view;
}
