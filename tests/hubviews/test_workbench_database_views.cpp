// The workbench's database and Applications views, clicked on their tool pages over the
// demo database: each fills the grid under its title in the background and leaves the
// selected tab and the grid's settings alone; the running requests show whole seconds
// since submission, pending first; the timings count only requests that started and
// completed on the same day, slowest first; the registration lists one row per
// table-validated parameter; the SQL area shows a long statement as consecutive pieces;
// without a connection a view shows an empty grid and no dialog.
#include "MainForm.h"
#include "MainFormUi.h"
#include "StatusPanels.h"
#include "WorkbenchWindowDriver.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "options/OptionsRec.h"
#include "sqlthread/SQLThread.h"
#include "support/DemoCopy.h"
#include "support/DemoLogon.h"
#include "tabs/ObjectTabsController.h"

#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace hub;

class TestWorkbenchDatabaseViews : public QObject {
    Q_OBJECT

private slots:
    // A fresh driver for each test function, so no window, session, sound log or message log
    // carries over from the previous test; cleanup destroys it again.
    void init() { m_driver = std::make_unique<WorkbenchWindowDriver>(); }
    void cleanup() { m_driver.reset(); }

    void eachViewFillsTheGridUnderItsTitle_data();
    void eachViewFillsTheGridUnderItsTitle();
    void runningRequestsShowSecondsSinceSubmissionPendingFirst();
    void timingsCountSameDayCompletionsSlowestFirst();
    void registrationListsTableValidatedParameters();
    void sqlAreaShowsALongStatementAsConsecutivePieces();
    void sessionsWithoutConnectionShowAnEmptyGrid();

private:
    // Opens the window on the named database, the demo one unless told otherwise; on failure the
    // recorded message texts, joined by '|', explain why.
    void openWindow(const QString &database = QStringLiteral("demo"));
    // Shows the button's tool page and clicks the button, as a user would.
    void clickView(QToolButton *button);
    void waitForGrid();
    // Looks the button up by object name; a misspelt name gives null, which clickView then fails
    // on.
    QToolButton *button(const QString &name) { return m_driver->window().findChild<QToolButton *>(name); }
    Ui::TfrmMainForm &form() { return m_driver->form(); }
    // The grid's rows, every one fetched.
    vdb::DataSet *grid()
    {
        m_driver->window().dbsetGrid->fetchAll();
        // The grid's data set itself is returned, so the checks read the same object the window
        // fills.
        return m_driver->window().dbsetGrid;
    }

    std::unique_ptr<WorkbenchWindowDriver> m_driver;
};

void TestWorkbenchDatabaseViews::openWindow(const QString &database)
{
    // QVERIFY2 returns only from this helper, so a calling test goes on after a failure here.
    QVERIFY2(m_driver->openWindow(QString(), database), qPrintable(m_driver->fixture().messages.texts().join(u'|')));
}

void TestWorkbenchDatabaseViews::clickView(QToolButton *button)
{
    QVERIFY(button);
    // A QTabWidget keeps its pages inside an inner stack, so a page's grandparent is the tab
    // widget; every enclosing tab page, innermost first, is made current so that the button can
    // become visible.
    for (QWidget *page = button->parentWidget(); page; page = page->parentWidget()) {
        if (auto *pages = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
            pages && pages->indexOf(page) >= 0)
            pages->setCurrentWidget(page);
    }
    // isVisible is true only when every ancestor is shown, the window included.
    m_driver->window().show();
    QVERIFY(button->isVisible());
    // QTest clicks the button's centre, as a user would.
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestWorkbenchDatabaseViews::waitForGrid() { QVERIFY(m_driver->waitForGrid()); }

// Each row names the button's object name, the text expected in the title label, the text expected
// in the function panel and one column the result must have; only the timings have a shorter panel
// text than their title.
void TestWorkbenchDatabaseViews::eachViewFillsTheGridUnderItsTitle_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("column"); // a column of the result
    QTest::newRow("sessions") << "SessionsBtn1" << "Database Session" << "Database Session" << "SQL_ADDRESS";
    QTest::newRow("SQL area") << "SQLAreaBtn1" << "SQL Area" << "SQL Area" << "BUFFER_GETS";
    QTest::newRow("active SQL") << "ActiveSQLBtn1" << "Active SQL Text" << "Active SQL Text" << "OSUSER";
    QTest::newRow("running requests") << "tbConcRunning" << "Concurrent Requests - Pending/Running"
                                      << "Concurrent Requests - Pending/Running" << "ELAPSED";
    QTest::newRow("timings") << "tbConcTiming" << "Concurrent Request Timings" << "Conc Req. Timings" << "SECS";
    QTest::newRow("registration") << "tbConcProgReg" << "Concurrent Program Registration"
                                  << "Concurrent Program Registration" << "APPLICATION_TABLE_NAME";
}

void TestWorkbenchDatabaseViews::eachViewFillsTheGridUnderItsTitle()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, panel);
    QFETCH(QString, column);
    openWindow();
    // An object tab's request leaves its variables and its tab; a view takes neither
    // the tab nor the data set's settings.
    form().dbcbOwner->setEditText(QStringLiteral("PO"));
    // Called directly, as leaving the owner box would.
    m_driver->window().dbcbOwnerExit();
    form().dbcbTable->setEditText(QStringLiteral("PO_VENDORS"));
    m_driver->window().objectTabs().selectTabSilently(0);
    form().TabControl1->setCurrentIndex(ConstraintsTab);
    // Waits for the object tab's request, so the view starts from a grid that holds that request's
    // variables.
    waitForGrid();
    vdb::DataSet *data = m_driver->window().dbsetGrid;
    // A fetch buffer of 7 serves as a marker the view must keep; it is checked at the end.
    data->setFetchBuffer(7);
    Options.SoundEffects = true;
    // With the log cleared, the first sound recorded is the one the view's click plays.
    m_driver->fixture().sounds.clear();

    clickView(this->button(button));
    QVERIFY(!m_driver->fixture().soundNames().isEmpty());
    QCOMPARE(m_driver->fixture().soundNames().first(), QStringLiteral("Tick.Wav"));
    QCOMPARE(form().fcLabel2->text(), title);
    QCOMPARE(m_driver->window().statusPanels().FunctionPanel->text(), panel);
    // The view fills the grid in the background; the checks below need it finished.
    waitForGrid();

    QVERIFY2(m_driver->fixture().messages.shown.isEmpty(), qPrintable(m_driver->fixture().messages.texts().join(u'|')));
    QVERIFY(data->isActive());
    // The variables bound by the object tab's request must be gone.
    QVERIFY(data->variables().isEmpty());
    QVERIFY2(data->fieldIndex(column) >= 0, qPrintable(data->fieldNames().join(u',')));
    QVERIFY(grid()->recordCount() > 0);
    // The Constraints tab selected before the click is still current.
    QCOMPARE(form().TabControl1->currentIndex(), int(ConstraintsTab));
    QCOMPARE(data->fetchBuffer(), 7);
}

void TestWorkbenchDatabaseViews::runningRequestsShowSecondsSinceSubmissionPendingFirst()
{
    // A copy of the demo, in which one pending request was submitted nine minutes ago.
    QTemporaryDir folder;
    // The update below then changes only a temporary copy, not the shared demo database.
    QVERIFY(vandrel::testing::copyDemoDatabase(folder.path()));
    openWindow(folder.path());
    vdb::DataSet update;
    update.setSession(m_driver->window().MainSession1);
    update.setSql({QStringLiteral("Update APPLSYS.Fnd_Concurrent_Requests Set Request_Date = :SUBMITTED"),
                   QStringLiteral("Where Request_Id = 1852121")});
    update.declareVariable(QStringLiteral("SUBMITTED"), vdb::VariableType::Date);
    // 540 seconds before now is nine minutes ago.
    update.setVariable(QStringLiteral("SUBMITTED"), QDateTime::currentDateTime().addSecs(-540));
    update.execute();
    // Exactly one row changed, so the request the loop looks for exists.
    QCOMPARE(update.rowsAffected(), qint64(1));
    // Committed before the view runs its query.
    m_driver->window().MainSession1->commit();

    clickView(button(QStringLiteral("tbConcRunning")));
    waitForGrid();
    vdb::DataSet *rows = grid();
    // Two rows at least, so the ordering check compares something.
    QVERIFY(rows->recordCount() >= 2);
    const int id = rows->fieldIndex(QStringLiteral("REQUEST_ID"));
    const int phase = rows->fieldIndex(QStringLiteral("PHASE_CODE"));
    const int submitted = rows->fieldIndex(QStringLiteral("REQUEST_DATE"));
    const int elapsed = rows->fieldIndex(QStringLiteral("ELAPSED"));
    bool found = false;
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QString code = rows->text(row, phase);
        QVERIFY2(code == u"P" || code == u"R", qPrintable(code));
        if (row > 0)
            QVERIFY(rows->text(row - 1, phase) <= code); // pending first
        // The submission column shows only the time of day.
        QVERIFY2(QTime::fromString(rows->text(row, submitted), QStringLiteral("HH:mm:ss")).isValid(),
                 qPrintable(rows->text(row, submitted)));
        if (rows->integer(row, id) == 1852121) {
            found = true;
            const double seconds = rows->real(row, elapsed);
            // A view run t seconds after the update shows 540 + t; the range allows up to sixty
            // seconds of running time and five seconds of slack below.
            QVERIFY2(seconds >= 535 && seconds <= 600, qPrintable(QString::number(seconds)));
            // A value equal to its own rounding has no fraction: 541.0 passes, 541.4 fails.
            QCOMPARE(seconds, double(qRound64(seconds))); // whole seconds
        }
    }
    QVERIFY(found);
}

void TestWorkbenchDatabaseViews::timingsCountSameDayCompletionsSlowestFirst()
{
    openWindow();
    // The expected figures, worked out here from the requests themselves.
    struct Figures {
        int count = 0;
        double seconds = 0;
    };
    QHash<QString, Figures> expected;
    int overMidnight = 0;
    vdb::DataSet requests;
    requests.setSession(m_driver->window().MainSession1);
    requests.setSql({QStringLiteral("Select P.Concurrent_Program_Name, R.Actual_Start_Date, R.Actual_Completion_Date"),
                     QStringLiteral("From APPLSYS.Fnd_Concurrent_Requests R, APPLSYS.Fnd_Concurrent_Programs P"),
                     QStringLiteral("Where P.Application_Id = R.Program_Application_Id"),
                     QStringLiteral("And P.Concurrent_Program_Id = R.Concurrent_Program_Id")});
    // Every record is asked for at open, so the loop sees all requests.
    requests.setQueryAllRecords(true);
    requests.open();
    int unfinished = 0;
    for (int row = 0; row < requests.recordCount(); ++row) {
        const QDateTime start = requests.dateTime(row, 1);
        const QDateTime end = requests.dateTime(row, 2);
        // A request with no completion date has not finished and counts nowhere.
        if (requests.isNull(row, 2)) {
            ++unfinished;
            continue;
        }
        // A request that ends on a later date than it started, such as 23:50 to 00:10, is left out
        // of the timings.
        if (start.date() != end.date()) {
            ++overMidnight;
            continue;
        }
        Figures &figures = expected[requests.text(row, 0)];
        ++figures.count;
        // Both times lie on one date, so the difference of the times of day is the running time:
        // 10:00:00 to 10:02:30 adds 150.
        figures.seconds += start.time().secsTo(end.time());
    }
    // Both kinds of excluded request occur, so both exclusions are exercised.
    QVERIFY(overMidnight > 0 && unfinished > 0); // the demo holds both kinds

    clickView(button(QStringLiteral("tbConcTiming")));
    waitForGrid();
    vdb::DataSet *rows = grid();
    // The exact column order; the column indexes 0 to 4 below rely on it.
    QCOMPARE(rows->fieldNames(), (QStringList{"DESCRIPTION", "PROG_NAME", "COUNT", "TIME", "SECS"}));
    // One row for each program with at least one counted request.
    QCOMPARE(rows->recordCount(), int(expected.size()));
    for (int row = 0; row < rows->recordCount(); ++row) {
        const QString program = rows->text(row, 1);
        QVERIFY2(expected.contains(program), qPrintable(program));
        const Figures figures = expected.value(program);
        QCOMPARE(rows->integer(row, 2), qint64(figures.count));
        // SECS is the average: two runs of 150 and 90 seconds give 120.
        QVERIFY(qAbs(rows->real(row, 4) - figures.seconds / figures.count) < 0.001);
        // TIME is SECS in minutes: 120 seconds give 2.0.
        QVERIFY(qAbs(rows->real(row, 3) - rows->real(row, 4) / 60) < 0.001);
        // Descriptions are at most 45 characters long.
        QVERIFY(rows->text(row, 0).size() <= 45);
        if (row > 0)
            QVERIFY(rows->real(row - 1, 4) >= rows->real(row, 4)); // slowest first
    }
}

void TestWorkbenchDatabaseViews::registrationListsTableValidatedParameters()
{
    openWindow();
    clickView(button(QStringLiteral("tbConcProgReg")));
    waitForGrid();
    vdb::DataSet *rows = grid();
    QHash<QString, int> rowsPerProgram;
    const int program = rows->fieldIndex(QStringLiteral("CONCPROGNAME"));
    bool noRequestType = false;
    for (int row = 0; row < rows->recordCount(); ++row) {
        ++rowsPerProgram[rows->text(row, program)];
        // Each row is a parameter validated against a table, so the table name is never empty.
        QVERIFY(!rows->text(row, rows->fieldIndex(QStringLiteral("APPLICATION_TABLE_NAME"))).isEmpty());
        for (const char *flag : {"ENABLED", "RUNALONE", "PRINTOUTPUT", "STANDARDSUBMISSION"}) {
            const QString value = rows->text(row, rows->fieldIndex(QLatin1String(flag)));
            // Each of the four flags is shown as Yes or No.
            QVERIFY2(value == u"Yes" || value == u"No", qPrintable(value));
        }
        if (rows->text(row, rows->fieldIndex(QStringLiteral("REQUESTTYPENAME"))) == u"(none)") {
            noRequestType = true;
            // A program with no request type shows "(none)" for the type's application as well.
            QCOMPARE(rows->text(row, rows->fieldIndex(QStringLiteral("REQUESTTYPEAPPLICATION"))), QStringLiteral("(none)"));
        }
        if (row > 0) { // by application short name, then program name
            // The first two columns joined with a space, as one string, never decrease from row to
            // row.
            const QString before = rows->text(row - 1, 0) + u' ' + rows->text(row - 1, 1);
            QVERIFY(before <= rows->text(row, 0) + u' ' + rows->text(row, 1));
        }
    }
    // Invoice Register: five parameters, three of them validated against a table.
    QCOMPARE(rowsPerProgram.value(QStringLiteral("APXINRIR")), 3);
    // The purge's parameters have no table-validated value set.
    QVERIFY(!rowsPerProgram.contains(QStringLiteral("FNDCPPUR")));
    // At least one row has no request type, so the "(none)" case was checked.
    QVERIFY(noRequestType);
}

void TestWorkbenchDatabaseViews::sqlAreaShowsALongStatementAsConsecutivePieces()
{
    openWindow();
    // The registration's statement runs first; it is far longer than one piece.
    clickView(button(QStringLiteral("tbConcProgReg")));
    // Waits until the registration's statement has run, so the SQL area can list it.
    waitForGrid();
    clickView(button(QStringLiteral("SQLAreaBtn1")));
    waitForGrid();
    vdb::DataSet *rows = grid();
    const int piece = rows->fieldIndex(QStringLiteral("PIECE"));
    const int text = rows->fieldIndex(QStringLiteral("SQL_TEXT"));
    const int executions = rows->fieldIndex(QStringLiteral("EXECUTIONS"));
    const int address = rows->fieldIndex(QStringLiteral("ADDRESS"));
    int first = -1;
    // The scan stops at the first row that is piece 0 and starts with "SELECT\n".
    for (int row = 0; row < rows->recordCount() && first < 0; ++row)
        if (rows->integer(row, piece) == 0 && rows->text(row, text).startsWith(u"SELECT\n"))
            first = row;
    QVERIFY(first >= 0);
    QString statement;
    int row = first;
    // The statement's pieces are the consecutive rows with the first row's address.
    for (; row < rows->recordCount() && rows->text(row, address) == rows->text(first, address); ++row) {
        // Piece numbers run 0, 1, 2 along the rows, so the pieces are in order and nothing comes
        // between them.
        QCOMPARE(rows->integer(row, piece), qint64(row - first)); // in piece order, together
        // Every piece repeats the statement's execution count.
        QCOMPARE(rows->text(row, executions), rows->text(first, executions));
        statement += rows->text(row, text);
    }
    // More than one piece was joined.
    QVERIFY(row - first > 1);
    // The joined text reaches the statement's end; on failure its last 40 characters are shown.
    QVERIFY2(statement.endsWith(u" Order by 1,2,3,4,5"), qPrintable(statement.right(40)));
}

void TestWorkbenchDatabaseViews::sessionsWithoutConnectionShowAnEmptyGrid()
{
    // The window is created but never connected.
    m_driver->createWindow();
    QVERIFY(!m_driver->window().MainSession1->isConnected());
    // With sound effects off, the click must play nothing.
    Options.SoundEffects = false;
    clickView(button(QStringLiteral("SessionsBtn1")));
    QCOMPARE(form().fcLabel2->text(), QStringLiteral("Database Session"));
    QCOMPARE(m_driver->window().statusPanels().FunctionPanel->text(), QStringLiteral("Database Session"));
    // waitForGrid has to succeed even though no query runs.
    waitForGrid();
    QVERIFY2(m_driver->fixture().messages.shown.isEmpty(), qPrintable(m_driver->fixture().messages.texts().join(u'|')));
    QVERIFY(m_driver->fixture().sounds.played().isEmpty());
    // The grid was never opened and holds no rows.
    QVERIFY(!m_driver->window().dbsetGrid->isActive());
    QCOMPARE(m_driver->window().dbsetGrid->recordCount(), 0);
}

// Q_OBJECT in a .cpp file needs the moc output included after the class.
QTEST_MAIN(TestWorkbenchDatabaseViews)
#include "test_workbench_database_views.moc"
