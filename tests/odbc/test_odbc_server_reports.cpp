// The report runner against a real server (PostgreSQL through psqlODBC): previews of long
// reports on one session, one opened while the other still finds its pages.
#include "PostgresRequired.h"

#include "LayoutKit.h"
#include "ReportCatalog.h"
#include "ReportOpening.h"
#include "ReportRunner.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "report/ReportPreview.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using vandrel::testing::LocalPostgresServer;

namespace {

constexpr int ReportRows = 100000;

// A report of many rows whose statement takes a while before its first row.
vreport::ReportLayout slowLongReport()
{
    using namespace reports::kit;
    vreport::ReportLayout layout;
    layout.className = QStringLiteral("TrepLongRows");
    layout.title = QStringLiteral("Long rows");
    layout.mainDataSet = QStringLiteral("dbsetRows");
    layout.dataSets << dataSet(QStringLiteral("dbsetRows"),
                               {QStringLiteral("select g as id, 'Zeile ' || g || ' 東京 Ærø' as label"),
                                QStringLiteral("from generate_series(1, %1) g").arg(ReportRows),
                                QStringLiteral("cross join (select pg_sleep(3)) pause order by g")});
    layout.columnHeader = columnHeader(layout.title, {{QStringLiteral("Id"), 0}, {QStringLiteral("Label"), 120}});
    layout.detail = lineBand(layout.mainDataSet, {field(QStringLiteral("ID"), 0, 0, 110), field(QStringLiteral("LABEL"), 120, 0, 400)});
    return layout;
}

} // namespace

class TestOdbcServerReports : public QObject {
    Q_OBJECT
    LocalPostgresServer m_server;
    vandrel::RecordingMessageService m_messages;
    std::unique_ptr<vdb::Session> m_session;  // the report runner's
    std::unique_ptr<vdb::Session> m_observer; // looks at the server's sessions

    // Whether the server runs a statement with this text now.
    bool serverRuns(const QString &text)
    {
        vdb::DataSet ds;
        ds.setSession(m_observer.get());
        ds.setSqlText(QStringLiteral("select count(*) from pg_stat_activity where state = 'active' and query like :pattern"));
        ds.declareVariable(QStringLiteral("pattern"), vdb::VariableType::String);
        ds.setVariable(QStringLiteral("pattern"), QStringLiteral("%") + text + QStringLiteral("%"));
        ds.open();
        const bool runs = ds.integer(0, 0) > 1; // the look itself matches too
        ds.close();
        m_observer->rollback();
        return runs;
    }

    // The preview a report opening showed.
    static vreport::ReportPreview *shownPreview(const QSignalSpy &shown)
    {
        return shown.isEmpty() ? nullptr : qobject_cast<vreport::ReportPreview *>(shown.first().first().value<QWidget *>());
    }

private slots:
    void initTestCase()
    {
        START_SERVER_OR_SKIP(m_server);
        vandrel::setMessageService(&m_messages);
        m_session = std::make_unique<vdb::Session>();
        m_session->setLogon(m_server.logon());
        m_session->connect();
        m_observer = std::make_unique<vdb::Session>();
        m_observer->setLogon(m_server.logon());
        m_observer->connect();
    }

    void cleanupTestCase()
    {
        m_observer.reset();
        m_session.reset();
        vandrel::setMessageService(nullptr);
    }

    // Two previews of 100,000 rows on one session, opened one after the other: while the
    // second's statement runs, the first, still finding its pages, goes on answering
    // (it leaves its slices for later rather than wait for the session); afterwards both
    // find all their pages.
    void twoLongPreviewsBothAnswer()
    {
        const reports::ReportEntry entry{QStringLiteral("TrepLongRows"), &slowLongReport};
        reports::ReportRunner runner(m_session.get());

        reports::ReportOpening *first = runner.preview(entry);
        QSignalSpy firstShown(first, &reports::ReportOpening::shown);
        QTRY_COMPARE_WITH_TIMEOUT(firstShown.size(), 1, 60000);
        QPointer<vreport::ReportPreview> firstPreview = shownPreview(firstShown);
        QVERIFY(firstPreview);
        QTRY_VERIFY_WITH_TIMEOUT(firstPreview->pages().pagesLaidOut() >= 3, 20000);
        QVERIFY(!firstPreview->pages().isComplete());

        // The event loop's pulse.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(10);

        reports::ReportOpening *second = runner.preview(entry);
        QSignalSpy secondShown(second, &reports::ReportOpening::shown);
        QTRY_VERIFY_WITH_TIMEOUT(serverRuns(QStringLiteral("pg_sleep(3)")), 20000);
        // The second statement runs: the first window's slices come round and find the
        // session busy, the event loop goes on, and the window turns a page.
        const int seen = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= seen + 5, 20000);
        auto *nextPage = firstPreview->findChild<QAction *>(QStringLiteral("NextPage"));
        QVERIFY(nextPage);
        nextPage->trigger();
        QCOMPARE(firstPreview->currentPage(), 1);
        QVERIFY(secondShown.isEmpty()); // its statement still runs

        QTRY_COMPARE_WITH_TIMEOUT(secondShown.size(), 1, 60000);
        QPointer<vreport::ReportPreview> secondPreview = shownPreview(secondShown);
        QVERIFY(secondPreview);
        QTRY_VERIFY_WITH_TIMEOUT(firstPreview->pages().isComplete() && secondPreview->pages().isComplete(), 120000);
        QCOMPARE(secondPreview->pageCount(), firstPreview->pageCount());
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        delete firstPreview;
        delete secondPreview;
    }
};

QTEST_MAIN(TestOdbcServerReports)
#include "test_odbc_server_reports.moc"
