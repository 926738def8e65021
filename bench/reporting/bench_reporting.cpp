// Measures of the reporting browser's detail tabs, each printed as "<name> ratio=<x> target=<t>":
//   reporting_table_data_first_rows  time from choosing the "Table Data" tab until the
//                                    grid has painted its first rows, for a 1,000,000-row
//                                    table against a 1,000-row table;
//   reporting_tab_break_stall        longest gap of the window's event loop while a tab
//                                    change breaks a running 5-second query and starts
//                                    the tab's own, against 100 ms.
#include "BenchRatio.h"
#include "BigTables.h"

#include "sqlthread/GridRequest.h"
#include "DetailTabsController.h"
#include "ReportingVandrel.h"
#include "ReportingVandrelUi.h"
#include "shell/ProgramCommandLine.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using reporting::TReportingVandrel;

namespace {

// The search grid's current row names the table the tabs show.
void showTable(TReportingVandrel &window, const QString &table)
{
    window.form().edOwner->setText(QStringLiteral("BIG"));
    window.form().edTableName->setText(table);
}

void selectTab(TReportingVandrel &window, int tab)
{
    window.form().TabControl1->setCurrentIndex(tab);
}

bool waitForRequest(TReportingVandrel &window)
{
    GridRequest &request = window.detailTabs().request();
    QElapsedTimer timer;
    timer.start();
    while (request.isRunning() && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::processEvents(); // the completion's queued call
    return !request.isRunning();
}

double secondsToFirstRows(TReportingVandrel &window, const QString &table)
{
    selectTab(window, reporting::TableSummaryTab);
    showTable(window, table);
    QElapsedTimer timer;
    timer.start();
    selectTab(window, reporting::TableDataTab);
    waitForRequest(window);
    const QPixmap shown = window.form().wwDBGrid1->viewport()->grab();
    const double seconds = timer.nsecsElapsed() / 1e9;
    return shown.isNull() || !window.dbsetGrid->isActive() ? -1 : seconds;
}

void measureFirstRows(TReportingVandrel &window)
{
    QList<double> small;
    QList<double> large;
    for (int round = 0; round < 2; ++round) { // warm the caches
        secondsToFirstRows(window, QStringLiteral("ROWS_1K"));
        secondsToFirstRows(window, QStringLiteral("ROWS_1M"));
    }
    for (int round = 0; round < 21; ++round) {
        small << secondsToFirstRows(window, QStringLiteral("ROWS_1K"));
        large << secondsToFirstRows(window, QStringLiteral("ROWS_1M"));
    }
    std::printf("# table data first rows: 1M %.3f ms, 1K %.3f ms (medians)\n", median(large) * 1e3,
                median(small) * 1e3);
    printRatio("reporting_table_data_first_rows", median(large) / median(small), 1.1);
}

QStringList countingStatement(qint64 steps)
{
    return {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1)").arg(steps),
            QStringLiteral("SELECT COUNT(*) AS N FROM c")};
}

void measureTabBreakStall(TReportingVandrel &window)
{
    // Size the statement to run for about five seconds on this machine.
    constexpr qint64 probeSteps = 2000000;
    vdb::DataSet probe;
    probe.setSession(window.Session);
    probe.setSql(countingStatement(probeSteps));
    QElapsedTimer timer;
    timer.start();
    probe.open();
    const double probeSeconds = qMax(timer.nsecsElapsed() / 1e9, 1e-3);
    probe.close();
    const qint64 steps = qint64(probeSteps * 5.0 / probeSeconds);

    selectTab(window, reporting::TableSummaryTab);
    showTable(window, QStringLiteral("ROWS_1K"));
    reporting::DetailTabsController &tabs = window.detailTabs();
    // A long query of tab 2 is running when the user chooses "Table Data".
    tabs.startRequest(countingStatement(steps), {}, reporting::ColumnDescTab);

    EventLoopGaps gaps([&] { window.form().GridSearch->viewport()->grab(); });
    QEventLoop loop;
    QTimer::singleShot(500, &window, [&] {
        // The tab change breaks the statement, waits for its thread, and starts its own.
        selectTab(window, reporting::TableDataTab);
    });
    QObject::connect(&tabs, &reporting::DetailTabsController::requestFinished, &loop, [&] {
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    gaps.start();
    loop.exec();
    gaps.stop();
    const bool shown = window.dbsetGrid->isActive() && window.detailTabs().ActiveQueryTab == reporting::TableDataTab;
    std::printf("# tab break: longest event-loop gap %lld ms over %.2f s%s\n", static_cast<long long>(gaps.longestMs()),
                gaps.elapsedMs() / 1e3, shown ? "" : " (the tab's own query did not show)");
    printRatio("reporting_tab_break_stall", gaps.longestMs() / 100.0, 1.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("VANDREL_SETTINGS_FILE", settings.filePath(QStringLiteral("settings.reg")).toLocal8Bit());
    QApplication app(argc, argv);
    vandrel::RecordingMessageService messages; // a failure is printed, not shown
    vandrel::setMessageService(&messages);
    std::printf("# building the 1,000,000-row table...\n");
    std::fflush(stdout);
    BigTables tables;
    if (!tables.isValid()) {
        std::fprintf(stderr, "bench_reporting: cannot build the test tables: %s\n", qPrintable(tables.error()));
        return 1;
    }
    int result = 0;
    {
        TReportingVandrel window{vandrel::ProgramCommandLine{}};
        window.resize(1200, 900);
        window.show();
        try {
            window.Session->setLogon({QStringLiteral("BIG"), QStringLiteral("big"), tables.path()});
            window.Session->connect();
            measureFirstRows(window);
            measureTabBreakStall(window);
        } catch (const vdb::DatabaseError &error) {
            std::fprintf(stderr, "bench_reporting: database error: %s\n", qPrintable(error.message()));
            result = 1;
        }
        for (const QString &text : messages.texts())
            std::fprintf(stderr, "bench_reporting: %s\n", qPrintable(text));
    }
    vandrel::setMessageService(nullptr);
    return result;
}
