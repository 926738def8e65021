#include "QueryCharts.h"

#include "widgets/Colors.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QValueAxis>
#include <algorithm>
#include <memory>

namespace query {

namespace {

constexpr quint32 Yellow = 0x00FFFF;  // $BBGGRR
constexpr quint32 Orange = 0x0080FF;
constexpr quint32 DefaultBarColor = 0x0000FF; // red
const QString StatisticsSeriesName = QStringLiteral("Series1");
const QString TkProfSeriesName = QStringLiteral("Series2");

// The bar colours of the statistics chart, one per bar in turn, red first.
const QList<QColor> &barColors()
{
    static const QList<QColor> colors = {
        vandrel::colorFromBgr(DefaultBarColor), QColor(Qt::green), QColor(Qt::yellow), QColor(Qt::blue),
        QColor(Qt::white), QColor(Qt::gray), QColor(Qt::magenta), QColor(Qt::darkYellow), QColor(Qt::darkBlue),
        QColor(Qt::darkGreen), QColor(Qt::darkMagenta), QColor(Qt::cyan), QColor(Qt::darkRed), QColor(Qt::darkCyan),
        QColor(Qt::black),
    };
    return colors;
}

QString valueText(double value)
{
    return value == qint64(value) ? QString::number(qint64(value)) : QString::number(value, 'f', 2);
}

QChart *newChart(QChartView *view, const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setPlotAreaBackgroundVisible(false); // the back wall is transparent
    // The view lets go of the chart it had (the empty one it is made with) without
    // deleting it.
    std::unique_ptr<QChart> previous(view->chart());
    view->setChart(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return chart;
}

// The bars of the first series whose name is the given one.
template <typename Series>
Series *seriesOf(const QChartView *view, const QString &name)
{
    if (!view || !view->chart())
        return nullptr;
    for (QAbstractSeries *series : view->chart()->series())
        if (series->name() == name)
            return qobject_cast<Series *>(series);
    return nullptr;
}

void removeAxes(QChart *chart)
{
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// The TkProf chart's marks: each bar's name and value in one text just past the bar's end
// (Qt Charts' own bar labels show the value only, and its axis beside bars lying down
// cuts a name to "..." when the rows are lower than the axis' font). The marks are in the
// view's font, never below MinimumMarkPoints; the value axis reaches far enough for the
// longest mark to end inside the plot, again whenever the plot's size changes.
constexpr qreal MinimumMarkPoints = 8;
constexpr qreal MarkGap = 4; // between a bar's end and its mark, and the mark and the plot's edge
const QString MarkTag = QStringLiteral("vandrelTkProfMark"); // the marks' data(0), among the chart's items

QFont markFont(const QChartView *view)
{
    QFont font = view->font();
    if (font.pointSizeF() < MinimumMarkPoints)
        font.setPointSizeF(MinimumMarkPoints);
    return font;
}

QList<QGraphicsSimpleTextItem *> marksOf(const QChart *chart)
{
    QList<QGraphicsSimpleTextItem *> marks;
    for (QGraphicsItem *item : chart->childItems())
        if (auto *mark = dynamic_cast<QGraphicsSimpleTextItem *>(item); mark && mark->data(0).toString() == MarkTag)
            marks << mark;
    return marks;
}

// Sets the value axis' end so that every mark ends inside the plot, then puts each mark
// beside its bar.
void placeMarks(QChart *chart, QAbstractBarSeries *series)
{
    const QList<QGraphicsSimpleTextItem *> marks = marksOf(chart);
    QBarSet *set = series->barSets().value(0);
    QValueAxis *values = nullptr;
    for (QAbstractAxis *axis : series->attachedAxes())
        if (auto *valueAxis = qobject_cast<QValueAxis *>(axis))
            values = valueAxis;
    if (!set || !values || marks.size() != set->count())
        return;
    const qreal width = chart->plotArea().width();
    qreal end = 0;
    for (int i = 0; i < set->count(); ++i) {
        const qreal room = width - 2 * MarkGap - marks.at(i)->boundingRect().width();
        const qreal value = std::max(0.0, set->at(i));
        if (room > 0)
            end = std::max(end, value * width / room);
    }
    if (end <= 0)
        end = 1;
    // Only a change: setting the range lays the chart out again.
    if (!qFuzzyCompare(values->max(), end) || values->min() != 0)
        values->setRange(0, end);
    for (int i = 0; i < set->count(); ++i) {
        QGraphicsSimpleTextItem *mark = marks.at(i);
        const QPointF barEnd = chart->mapToPosition(QPointF(std::max(0.0, set->at(i)), i), series);
        mark->setPos(barEnd.x() + MarkGap, barEnd.y() - mark->boundingRect().height() / 2);
    }
}

} // namespace

void setUpStatisticsChart(QChartView *view)
{
    QChart *chart = newChart(view, QStringLiteral("SQL Statement Statistics"));
    QRadialGradient background(0.5, 0.5, 0.75);
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0.0, vandrel::colorFromBgr(Yellow));
    background.setColorAt(1.0, vandrel::colorFromBgr(Orange));
    chart->setBackgroundBrush(background);
    chart->legend()->setAlignment(Qt::AlignRight);
    auto *series = new QBarSeries;
    series->setName(StatisticsSeriesName);
    chart->addSeries(series);
}

void showStatisticsBars(QChartView *view, ChartBars bars)
{
    auto *series = seriesOf<QBarSeries>(view, StatisticsSeriesName);
    if (!series)
        return;
    std::stable_sort(bars.begin(), bars.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    QChart *chart = view->chart();
    series->clear();
    removeAxes(chart);
    double highest = 0;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        auto *set = new QBarSet(bars.at(i).first);
        set->append(bars.at(i).second);
        set->setColor(barColors().at(i % barColors().size()));
        set->setLabelColor(Qt::black);
        series->append(set);
        highest = std::max(highest, bars.at(i).second);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    auto *categories = new QBarCategoryAxis;
    categories->append(QStringLiteral(" "));
    auto *values = new QValueAxis;
    values->setRange(0, highest > 0 ? highest * 1.15 : 1);
    values->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(values);
    // The legend lists each bar's name with its value on the right.
    const QList<QLegendMarker *> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < bars.size(); ++i)
        markers.at(i)->setLabel(bars.at(i).first + QStringLiteral("  ") + valueText(bars.at(i).second));
}

ChartBars statisticsBars(const QChartView *view)
{
    ChartBars bars;
    if (auto *series = seriesOf<QBarSeries>(view, StatisticsSeriesName))
        for (QBarSet *set : series->barSets())
            bars.append({set->label(), set->count() > 0 ? set->at(0) : 0.0});
    return bars;
}

void setUpTkProfChart(QChartView *view)
{
    QChart *chart = newChart(view, QStringLiteral("TkProf Results"));
    QLinearGradient background(0, 1, 0, 0); // bottom to top
    background.setCoordinateMode(QGradient::ObjectBoundingMode);
    background.setColorAt(0.0, QColor(Qt::white));
    background.setColorAt(1.0, vandrel::colorFromBgr(0xFFC0C0)); // a light blue
    chart->setBackgroundBrush(background);
    chart->legend()->setVisible(false);
    // The page gives the chart little height: the plot takes all it can.
    chart->setMargins(QMargins(4, 0, 4, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    auto *series = new QHorizontalBarSeries;
    series->setName(TkProfSeriesName);
    chart->addSeries(series);
    QObject::connect(chart, &QChart::plotAreaChanged, series, [chart, series] { placeMarks(chart, series); });
}

void showTkProfBars(QChartView *view, const ChartBars &bars)
{
    auto *series = seriesOf<QHorizontalBarSeries>(view, TkProfSeriesName);
    if (!series)
        return;
    QChart *chart = view->chart();
    series->clear();
    removeAxes(chart);
    qDeleteAll(marksOf(chart));
    if (bars.isEmpty())
        return;
    auto *set = new QBarSet(TkProfSeriesName);
    set->setColor(vandrel::colorFromBgr(DefaultBarColor));
    auto *names = new QBarCategoryAxis;
    const QFont font = markFont(view);
    for (const auto &bar : bars) {
        set->append(bar.second);
        names->append(bar.first);
        auto *mark = new QGraphicsSimpleTextItem(bar.first + u' ' + valueText(bar.second), chart);
        mark->setData(0, MarkTag);
        mark->setFont(font);
        mark->setZValue(1000); // over the bars and the grid lines
    }
    series->append(set);
    // The names are in the marks.
    names->setVisible(false);
    auto *values = new QValueAxis;
    values->setLabelsVisible(false);
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(names);
    series->attachAxis(values);
    placeMarks(chart, series);
}

ChartBars tkProfBars(const QChartView *view)
{
    ChartBars bars;
    auto *series = seriesOf<QHorizontalBarSeries>(view, TkProfSeriesName);
    if (!series || series->barSets().isEmpty())
        return bars;
    QBarSet *set = series->barSets().first();
    const QBarCategoryAxis *names = nullptr;
    for (QAbstractAxis *axis : series->attachedAxes())
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            names = categories;
    for (int i = 0; i < set->count(); ++i)
        bars.append({names ? names->at(i) : QString(), set->at(i)});
    return bars;
}

} // namespace query
