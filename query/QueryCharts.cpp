#include "QueryCharts.h"

#include "widgets/Colors.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsLayout>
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

// The TkProf chart's names stand below their bars. Qt Charts gives each an equal share
// of the plot's width, less its padding on either side, and cuts a longer one down to
// "..."; the page leaves the chart a small height, too small for the eight names beside
// bars lying down or turned along the axis. So a name is broken into lines where a blank
// or a capital starts a word ("BlockReads" "PerRow"), in a smaller font where a piece is
// still too wide, as often as the plot's width changes.
constexpr qreal NamePadding = 4 + 1; // Qt Charts' padding on either side, and the text's margin
constexpr int MinimumNamePixels = 7;
const char *const NamesProperty = "vandrelBarNames";
const char *const ThemeFontProperty = "vandrelThemeFont";

// The name's words, each with the blank before it.
QStringList nameWords(const QString &name)
{
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!word.isEmpty() && (c == u' ' || (c.isUpper() && name.at(i - 1).isLower()))) {
            words << word;
            word.clear();
        }
        word += c;
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// The name in lines no wider than the width (as rich text); empty when a word is wider.
QString wrappedName(const QString &name, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString &word : nameWords(name)) {
        if (line.isEmpty() || metrics.horizontalAdvance(line + word) <= width) {
            line += word;
            continue;
        }
        lines << line.trimmed();
        line = word.trimmed();
    }
    lines << line.trimmed();
    for (QString &each : lines) {
        if (metrics.horizontalAdvance(each) > width)
            return {};
        each = each.toHtmlEscaped();
    }
    return lines.join(QStringLiteral("<br>"));
}

QBarCategoryAxis *barNamesAxis(const QChart *chart)
{
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
        if (auto *names = qobject_cast<QBarCategoryAxis *>(axis))
            return names;
    return nullptr;
}

void fitBarNames(QChart *chart)
{
    QBarCategoryAxis *axis = barNamesAxis(chart);
    if (!axis)
        return;
    const QStringList names = axis->property(NamesProperty).toStringList();
    const qreal width = chart->plotArea().width() / (names.size() + 1) - 2 * NamePadding;
    if (names.isEmpty() || width <= 0)
        return;
    QFont font = axis->property(ThemeFontProperty).value<QFont>();
    QStringList shown;
    for (int pixels = QFontInfo(font).pixelSize(); pixels >= MinimumNamePixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        shown.clear();
        for (const QString &name : names)
            if (const QString wrapped = wrappedName(name, metrics, width); !wrapped.isEmpty())
                shown << wrapped;
        if (shown.size() == names.size())
            break;
    }
    if (shown.size() != names.size())
        return; // narrower than any font: Qt Charts cuts them
    // Only a change: it lays the chart out again, which calls this again.
    if (axis->labelsFont() != font)
        axis->setLabelsFont(font);
    if (axis->categories() != shown)
        axis->setCategories(shown);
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
    // The page gives the chart little height: the plot takes all it can, the bars'
    // values stand at their ends rather than on an axis of their own.
    chart->setMargins(QMargins(4, 0, 8, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    auto *series = new QBarSeries;
    series->setName(TkProfSeriesName);
    chart->addSeries(series);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart] { fitBarNames(chart); });
}

void showTkProfBars(QChartView *view, const ChartBars &bars)
{
    auto *series = seriesOf<QBarSeries>(view, TkProfSeriesName);
    if (!series)
        return;
    QChart *chart = view->chart();
    series->clear();
    removeAxes(chart);
    if (bars.isEmpty())
        return;
    auto *set = new QBarSet(TkProfSeriesName);
    set->setColor(vandrel::colorFromBgr(DefaultBarColor));
    set->setLabelColor(Qt::black);
    auto *labels = new QBarCategoryAxis;
    double highest = 0;
    for (const auto &bar : bars) {
        set->append(bar.second);
        labels->append(bar.first);
        highest = std::max(highest, bar.second);
    }
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(6);
    auto *values = new QValueAxis;
    values->setRange(0, highest > 0 ? highest * 1.2 : 1);
    values->setLabelsVisible(false);
    QStringList names;
    for (const auto &bar : bars)
        names << bar.first;
    labels->setProperty(NamesProperty, names);
    labels->setProperty(ThemeFontProperty, labels->labelsFont());
    chart->addAxis(labels, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(labels);
    series->attachAxis(values);
    fitBarNames(chart);
}

ChartBars tkProfBars(const QChartView *view)
{
    ChartBars bars;
    auto *series = seriesOf<QBarSeries>(view, TkProfSeriesName);
    if (!series || series->barSets().isEmpty())
        return bars;
    QBarSet *set = series->barSets().first();
    const QBarCategoryAxis *labels = nullptr;
    for (QAbstractAxis *axis : series->attachedAxes())
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            labels = categories;
    const QStringList names = labels ? labels->property(NamesProperty).toStringList() : QStringList();
    for (int i = 0; i < set->count(); ++i)
        bars.append({names.value(i), set->at(i)});
    return bars;
}

} // namespace query
