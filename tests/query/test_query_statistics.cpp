/*
 * Qt Test cases that drive the query window against the demo database and check the statistics
 * grid, the bar chart on the Graph page, and the live statistics timer. Each test writes the
 * statistics mode and interval to the settings store before start() builds the program, so the
 * window starts with those values. init resets program state and creates the recorded services
 * that capture shown messages, and cleanup tears both down again. Statements are run through the
 * Execute button while the runner's runningChanged signal is watched. The tests then inspect the
 * shared statistics data set, the chart bars and Timer1.
 */
#include "DataModule.h"
#include "QueryCharts.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "SessionStatistics.h"
#include "StatementRunner.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "support/DemoLogon.h"
#include "widgets/Messages.h"
#include "widgets/RadioGroup.h"

#include <QChartView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTest>

using querytest::KeyPath;
using querytest::QueryProgram;
using vandrel::ProgramCommandLine;

namespace {

// Index of the Graph tab in PageControl1; afterEachStatement checks that clicking it makes it the
// current index.
constexpr int GraphPage = 3;

// The statistics of the demo's statistic-name view by class, as Oracle classes them.
const QStringList CacheAndSqlStatistics = {"consistent gets", "physical reads", "execute count", "parse count (total)",
                                           "sorts (memory)",  "table scan rows gotten", "rows fetched"};

// Writes the mode under SQLStat and the interval in seconds under SQLStatInterVal. sync flushes
// them so that a program opened afterwards reads them. A failed open makes QVERIFY return from
// this helper before anything is written.
void storeStatisticsMode(int mode, int intervalSeconds = 10)
{
    const auto store = vandrel::SettingsStore::open(KeyPath);
    QVERIFY(store);
    store->writeInt(QStringLiteral("SQLStat"), mode);
    store->writeInt(QStringLiteral("SQLStatInterVal"), intervalSeconds);
    store->sync();
}

// Presses Execute SQL and waits until the statement's completion has run.
bool clickExecuteAndWait(query::TSQLForm &window, const QString &sql)
{
    window.form().rtfSQL->setText(sql);
    // The spy is attached before the click so that a runningChanged emitted during the click
    // itself is still recorded.
    QSignalSpy running(&window.runner(), &query::StatementRunner::runningChanged);
    QTest::mouseClick(window.form().ExecuteSQLBTn, Qt::LeftButton);
    // No emission at all means the click started no run, so the helper reports failure.
    if (running.isEmpty())
        return false;
    // The last emitted value being true means the statement is still running. Each further
    // emission is awaited for up to 20 s, and a timeout returns false.
    while (running.last().at(0).toBool())
        if (!running.wait(20000))
            return false;
    return true;
}

void clickPage(query::TSQLForm &window, int page)
{
    QTabBar *tabs = window.form().PageControl1->tabBar();
    // Clicking the centre of the tab's rectangle switches pages through the tab bar's own
    // handling, as a user's click would.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

} // namespace

// The Statistics and Graph pages on the demo database: the figures of the editor's own
// session after each statement or live on the timer, as a grid and as a bar chart.
class TestQueryStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<querytest::RecordedServices> m_services;
    std::unique_ptr<QueryProgram> m_program;

    // Both accessors dereference m_program, so they are only valid after start() has run.
    query::TSQLForm &window() { return *m_program->window; }
    vdb::DataSet &statistics() { return *m_program->dataModule->dbsetSQLStat; }

    void start()
    {
        m_program = std::make_unique<QueryProgram>(ProgramCommandLine::fromText("SCOTT tiger demo"));
        QVERIFY(window().SQLSession->isConnected());
        window().show();
    }

private slots:
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
    }
    void cleanup()
    {
        // The program is destroyed before the recorded services it ran with.
        m_program.reset();
        m_services.reset();
    }

    void afterEachStatement()
    {
        start();
        // Before any statement the statistics data set is not open.
        QVERIFY(!statistics().isActive());
        QVERIFY(clickExecuteAndWait(window(), QStringLiteral("select * from all_tables order by 2")));
        // A message shown during the run fails the test, and the message texts are printed with
        // the failure.
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));

        QVERIFY(statistics().isActive());
        QCOMPARE(statistics().fieldNames(), (QStringList{"NAME", "VALUE"}));
        QCOMPARE(window().form().wwSQLStatGrid->dataSet(), &statistics());
        statistics().fetchAll();
        QVERIFY(statistics().recordCount() > 2);
        QStringList names;
        for (int row = 0; row < statistics().recordCount(); ++row) {
            // Every row must have a positive value and a name from CacheAndSqlStatistics, and the
            // names must come in ascending order.
            QVERIFY(statistics().integer(row, 1) > 0);
            QVERIFY2(CacheAndSqlStatistics.contains(statistics().text(row, 0)), qPrintable(statistics().text(row, 0)));
            names.append(statistics().text(row, 0));
        }
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QVERIFY(names.contains("execute count")); // the statement's own session ran it

        // One bar per row, in ascending order of value, on the Graph page.
        clickPage(window(), GraphPage);
        QCOMPARE(window().form().PageControl1->currentIndex(), GraphPage);
        const query::ChartBars bars = query::statisticsBars(window().form().dbSQLChart);
        QCOMPARE(bars.size(), statistics().recordCount());
        // Each bar's value is at least the previous one's, so the chart is sorted by value rather
        // than by name.
        for (qsizetype i = 1; i < bars.size(); ++i)
            QVERIFY(bars.at(i - 1).second <= bars.at(i).second);
        for (const auto &bar : bars)
            QVERIFY(names.contains(bar.first));
        QCOMPARE(window().form().dbSQLChart->chart()->title(), QStringLiteral("SQL Statement Statistics"));
    }

    void neverInModeZero()
    {
        storeStatisticsMode(vandrel::SqlStatNever);
        start();
        // In mode Never the timer is not armed, a statement opens no statistics, and the chart
        // stays empty.
        QVERIFY(!window().Timer1->isActive());
        QVERIFY(clickExecuteAndWait(window(), QStringLiteral("select * from dual")));
        QVERIFY(!statistics().isActive());
        clickPage(window(), GraphPage);
        QVERIFY(query::statisticsBars(window().form().dbSQLChart).isEmpty());
    }

    void liveGraphing()
    {
        storeStatisticsMode(vandrel::SqlStatLiveGraph, 1);
        start();
        QVERIFY(window().Timer1->isActive());
        QCOMPARE(window().Timer1->interval(), 1000);
        // A statement leaves the figures to the timer. The timer is held while it runs, so
        // that a slow run cannot let a tick load them before the check.
        window().Timer1->stop();
        QVERIFY(clickExecuteAndWait(window(), QStringLiteral("select * from dual")));
        QVERIFY(!statistics().isActive());

        window().Timer1->start();
        // With a 1 s interval a tick should open the data set well within the 10 s polling limit.
        QTRY_VERIFY_WITH_TIMEOUT(statistics().isActive(), 10000);
        // Live figures carry an extra CLASS column ahead of NAME and VALUE.
        QCOMPARE(statistics().fieldNames(), (QStringList{"CLASS", "NAME", "VALUE"}));
        statistics().fetchAll();
        QVERIFY(statistics().recordCount() > 0);
        // The SQL statistics (class 64) first, then the cache statistics (class 8).
        QCOMPARE(statistics().integer(0, 0), 64);
        // Class values never increase from row to row, so every class-64 row precedes the class-8
        // rows.
        for (int row = 1; row < statistics().recordCount(); ++row)
            QVERIFY(statistics().integer(row - 1, 0) >= statistics().integer(row, 0));
        QCOMPARE(query::statisticsBars(window().form().dbSQLChart).size(), statistics().recordCount());
    }

    // A live tick never waits for a running statement: the window would freeze for it.
    void tickSkippedWhileAStatementRuns()
    {
        // An hour's interval keeps the timer from firing on its own, so the test calls the tick
        // handler directly.
        storeStatisticsMode(vandrel::SqlStatLiveGraph, 3600);
        start();
        window().form().rtfSQL->setText(vandrel::testing::longStatementText());
        QTest::mouseClick(window().form().ExecuteSQLBTn, Qt::LeftButton);
        QVERIFY(window().runner().isRunning());
        window().statistics().Timer1Timer(); // would block for minutes if it did not skip
        QVERIFY(!statistics().isActive());
        QTest::mouseClick(window().form().StopSQLBtn, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window().runner().isRunning(), 20000);
        m_services->messages.shown.clear();
        // Once the runner is idle, the same handler opens the statistics.
        window().statistics().Timer1Timer();
        QVERIFY(statistics().isActive());
    }

    // A stored live interval of 0 arms no timer: it would reload back to back.
    void liveWithNoIntervalAtStart()
    {
        storeStatisticsMode(vandrel::SqlStatLiveGraph, 0);
        start();
        // With a stored interval of 0 the live mode still leaves Timer1 inactive.
        QVERIFY(!window().Timer1->isActive());
    }

    // The Options command re-arms the live timer when the dialog is confirmed.
    void timerWhenTheOptionsChange_data()
    {
        QTest::addColumn<int>("startMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("intervalMs"); // 0: the timer stands still
        const int live = vandrel::SqlStatLiveGraph;
        const int after = vandrel::SqlStatAfterEachStatement;
        QTest::newRow("to live every 3 s") << after << live << 3 << true << 3000;
        QTest::newRow("to live, cancelled") << after << live << 3 << false << 0;
        QTest::newRow("live to every 2 s") << live << live << 2 << true << 2000;
        QTest::newRow("live with no interval") << live << live << 0 << true << 0;
        QTest::newRow("live to after each statement") << live << after << 3 << true << 0;
        QTest::newRow("live to never") << live << int(vandrel::SqlStatNever) << 3 << true << 0;
    }
    void timerWhenTheOptionsChange()
    {
        QFETCH(int, startMode);
        QFETCH(int, mode);
        QFETCH(int, seconds);
        QFETCH(bool, confirmed);
        QFETCH(int, intervalMs);
        // Starting at 3600 s gives a distinct interval that a cancelled dialog must leave in
        // place.
        storeStatisticsMode(startMode, 3600);
        start();
        QCOMPARE(window().Timer1->isActive(), startMode == vandrel::SqlStatLiveGraph);
        // The driver runs the lambda on the modal dialog named OptionsForm; timesShown later
        // confirms it appeared exactly once.
        querytest::ModalDriver driver(QStringLiteral("OptionsForm"), [&](QDialog &dialog) {
            auto *modes = dialog.findChild<vandrel::RadioGroup *>(QStringLiteral("rbSQLStat"));
            QTest::mouseClick(modes->button(mode), Qt::LeftButton);
            auto *interval = dialog.findChild<QSpinBox *>(QStringLiteral("spSQLStatInterval"));
            // Selecting all text first makes the typed digits replace the current value instead of
            // being appended to it.
            interval->selectAll();
            QTest::keyClicks(interval, QString::number(seconds));
            // BitBtn1 confirms the dialog and BitBtn2 cancels it.
            QTest::mouseClick(dialog.findChild<QPushButton *>(confirmed ? "BitBtn1" : "BitBtn2"), Qt::LeftButton);
        });
        window().form().SetOptions1->trigger();
        QCOMPARE(driver.timesShown(), 1);
        // Cancelling keeps whatever timer was running. A live start stays armed at 3600 × 1000 =
        // 3,600,000 ms, while "to live, cancelled" starts in after-each-statement mode and keeps
        // its expected 0.
        if (!confirmed && startMode == vandrel::SqlStatLiveGraph)
            intervalMs = 3600 * 1000;
        QCOMPARE(window().Timer1->isActive(), intervalMs > 0);
        if (intervalMs > 0)
            QCOMPARE(window().Timer1->interval(), intervalMs);
    }
};

// QTEST_MAIN creates the application and runs the private slots, with init and cleanup around each
// one. The moc include supplies the meta-object code that Q_OBJECT needs.
QTEST_MAIN(TestQueryStatistics)
#include "test_query_statistics.moc"
