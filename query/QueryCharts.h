#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QChartView;

// The two bar charts of the query editor, drawn with Qt Charts.
namespace query {

using ChartBars = QList<QPair<QString, double>>;

// dbSQLChart: titled "SQL Statement Statistics" on a background shaded from yellow in
// the centre to orange, a transparent plot area, a legend of the values.
void setUpStatisticsChart(QChartView *view);
// One bar per row, in ascending order of value (rows of equal value keep their order),
// each bar its own colour (the first red), its value on top and its name and value in
// the legend.
void showStatisticsBars(QChartView *view, ChartBars bars);
// The chart's bars as shown: name and value, left to right.
ChartBars statisticsBars(const QChartView *view);

// tkChart: titled "TkProf Results", shaded from bottom to top, red bars lying down
// (Series2), the first at the bottom, each with a mark past its end that shows its name
// and value, whole at the size the window's default gives the chart.
void setUpTkProfChart(QChartView *view);
void showTkProfBars(QChartView *view, const ChartBars &bars);
ChartBars tkProfBars(const QChartView *view);

} // namespace query
