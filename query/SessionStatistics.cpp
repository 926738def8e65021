/*
 * Reloads the editor session's statistics data set from one of two statements and draws the chart
 * again from its NAME and VALUE columns. A reload closes the set, gives it the new statement,
 * reopens it and then refreshes the chart, so the grid and the chart show the same rows. The
 * constructor wires the grid, chart and timer only for the parts that are set. Before the live
 * reload, each timer tick checks the mode, the connection, a running statement and a tick still in
 * progress. A failing reload goes to the error handler instead of leaving the slot.
 */
#include "SessionStatistics.h"

#include "QueryCharts.h"
#include "StatisticsStatements.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"

#include <QChartView>
#include <QScopedValueRollback>
#include <QTimer>

namespace query {

namespace {
const QString NameField = QStringLiteral("NAME");
const QString ValueField = QStringLiteral("VALUE");
} // namespace

// Each optional part is wired only when it is non-null. The data set and the session are used
// elsewhere without a check, so they must always be set.
SessionStatistics::SessionStatistics(Parts parts, QObject *parent) : QObject(parent), m(std::move(parts))
{
    if (m.grid)
        m.grid->setDataSet(m.dataSet);
    if (m.chart)
        setUpStatisticsChart(m.chart);
    if (m.timer)
        connect(m.timer, &QTimer::timeout, this, &SessionStatistics::Timer1Timer);
}

void SessionStatistics::reload(const QStringList &sql)
{
    m.dataSet->close();
    m.dataSet->setSql(sql);
    m.dataSet->open();
    refreshChart();
}

void SessionStatistics::reloadAfterStatement() { reload(afterStatementStatisticsSql()); }

void SessionStatistics::SqlStats() { reload(liveStatisticsSql()); }

void SessionStatistics::refreshChart()
{
    if (!m.chart)
        return;
    ChartBars bars;
    if (m.dataSet->isActive()) {
        // Every row is fetched before recordCount is read, so the loop covers the whole result.
        m.dataSet->fetchAll();
        const int name = m.dataSet->fieldIndex(NameField);
        const int value = m.dataSet->fieldIndex(ValueField);
        // When either column is missing, no bars are added and the chart is drawn empty instead of
        // failing.
        if (name >= 0 && value >= 0)
            for (int row = 0; row < m.dataSet->recordCount(); ++row)
                bars.append({m.dataSet->text(row, name), m.dataSet->real(row, value)});
    }
    // A closed data set also reaches this call with no bars, which empties the chart.
    showStatisticsBars(m.chart, bars);
}

void SessionStatistics::Timer1Timer()
{
    if (m_ticking)
        return; // the error of the tick before is still shown
    if (!m.options || m.options->SQLStat != vandrel::SqlStatLiveGraph || !m.session->isConnected())
        return;
    if ((m.statementRunning && m.statementRunning()) || m.session->isExecuting())
        return;
    // The flag stays true while the handler's error dialog is open, so ticks in that time return
    // at once. The rollback resets it when the slot returns.
    QScopedValueRollback ticking(m_ticking, true);
    try {
        SqlStats();
    } catch (const std::exception &error) {
        if (m.handleError)
            m.handleError(error);
    }
}

void SessionStatistics::rearmAfterOptions(QTimer *timer, const OptionsRec &options)
{
    if (!timer)
        return;
    // An interval of 0 stops the live reload: it would reload back to back.
    if (options.SQLStat != vandrel::SqlStatLiveGraph || options.SQLStatInterval <= 0) {
        timer->stop();
        return;
    }
    // The interval is passed straight on in milliseconds. For example, 5000 reloads every five
    // seconds.
    timer->start(options.SQLStatInterval);
}

} // namespace query

#include "moc_SessionStatistics.cpp"
