// The workbench window's settings under "SQL Vandrel": first-run defaults, what is read
// and applied at creation and what is written at close.
#include "MainForm.h"
#include "StatusPanels.h"
#include "shell/StatusClock.h"
#include "WorkbenchFixture.h"
#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "db/Session.h"
#include "options/OptionsRec.h"
#include "MainFormUi.h"

#include "support/StoredPositions.h"

#include <QTest>

using hub::Options;
using hub::TfrmMainForm;

// Each test gets a new WorkbenchFixture in init and loses it in cleanup, so every test starts from
// its own stored values and its own record of messages. The window reads its settings when it is
// constructed, so each test stores its values before it builds TfrmMainForm.
class TestWorkbenchSettings : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void firstRunDefaults();
    void storedValuesAreApplied();
    // The data rows come from a shared helper that must add a QPoint column named "stored", the
    // name that positionOfAVanishedMonitor fetches.
    void positionOfAVanishedMonitor_data() { vandrel::testing::addVanishedMonitorPositions(); }
    void positionOfAVanishedMonitor();
    void flagsReadExactlyOrAsByte_data();
    void flagsReadExactlyOrAsByte();
    void closeWritesTheValues();
    void closeMaximizedKeepsTheRectangle();
    void valueOfWrongTypeIsReportedAndTheWindowOpens();
    void connectMenuRereadsTheSettingsOnly();
    void clockAndDateFormats();

private:
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

// Nothing is stored here, so every value checked below is what the window falls back to when a key
// is missing.
void TestWorkbenchSettings::firstRunDefaults()
{
    TfrmMainForm window;
    QCOMPARE(window.windowTitle(), QStringLiteral("SQL Vandrel - Not Connected"));
    QCOMPARE(window.objectName(), QStringLiteral("frmMainForm"));
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    // The colour option holds a BGR number, and colorFromBgr turns it into the QColor the palette
    // uses. Options.Color keeps the raw number, as the next line shows.
    QCOMPARE(window.palette().color(QPalette::Window), vandrel::colorFromBgr(vandrel::ColorButtonFace));
    QCOMPARE(quint32(Options.Color), vandrel::ColorButtonFace);

    QVERIFY(Options.SoundEffects);
    QVERIFY(Options.KeyClick);
    QVERIFY(Options.BeepSQLDone);
    QVERIFY(Options.CommitPost);
    QVERIFY(!Options.SQLTrace);
    QVERIFY(!Options.QueryAllRecords);
    QVERIFY(!Options.ReadOnly);
    QVERIFY(!Options.CachedUpdates);
    QVERIFY(!Options.RowSelect);
    QCOMPARE(Options.SQLStat, 0);
    QVERIFY(Options.SqlPlus.isEmpty());

    // The logon dialog starts empty; the tree waits for a logon.
    QVERIFY(window.MainSession1->username().isEmpty());
    QVERIFY(window.MainSession1->database().isEmpty());
    QVERIFY(window.MainSession1->password().isEmpty());
    // The window is never shown here, so isVisible would be false for every child; isVisibleTo
    // tells whether the child would be visible once the window is shown.
    QVERIFY(!window.form().PanelTree->isVisibleTo(&window));
    QVERIFY(!window.form().wwDBGrid1->isVisibleTo(&window));
    QVERIFY(!window.form().sbExpand->isEnabled());

    // The grid data set: the fetch buffer is 0 until the options dialog sets it (taken as
    // one row), commit on post is on.
    QCOMPARE(window.dbsetGrid->fetchBuffer(), 1);
    QVERIFY(window.dbsetGrid->commitOnPost());
    QVERIFY(!window.dbsetGrid->readOnly());
    // Missing keys on a first run are not reported: no message is shown.
    QVERIFY(m_fixture->messages.shown.isEmpty());
}

void TestWorkbenchSettings::storedValuesAreApplied()
{
    m_fixture->storeString(QStringLiteral("Username"), QStringLiteral("SCOTT"));
    m_fixture->storeString(QStringLiteral("Database"), QStringLiteral("ORCL"));
    m_fixture->storeString(QStringLiteral("SqlPlus"), QStringLiteral("/opt/oracle/bin/sqlplus"));
    m_fixture->storeString(QStringLiteral("Netterm"), QStringLiteral("/usr/bin/netterm"));
    m_fixture->storeInt(QStringLiteral("ReadOnly"), 1);
    m_fixture->storeInt(QStringLiteral("QueryAllRecords"), 1);
    m_fixture->storeInt(QStringLiteral("CommitPost"), 0);
    m_fixture->storeInt(QStringLiteral("SQLStat"), 2);
    // The colour is BGR: the low byte 0xFF is red, the middle byte 0xFF is green and the high byte
    // 0xC0 is blue, which gives QColor(0xFF, 0xFF, 0xC0) below.
    m_fixture->storeInt(QStringLiteral("Color"), 0xC0FFFF);
    // A stored State of 0 gives a normal window, so the stored position and size apply. A missing
    // State gives a maximized window, as firstRunDefaults and closeMaximizedKeepsTheRectangle
    // show.
    m_fixture->storeInt(QStringLiteral("State"), 0);
    m_fixture->storeInt(QStringLiteral("Left"), 30);
    m_fixture->storeInt(QStringLiteral("Top"), 40);
    m_fixture->storeInt(QStringLiteral("Width"), 760); // on the test's 800 by 600 screen
    m_fixture->storeInt(QStringLiteral("Height"), 500);
    m_fixture->storeInt(QStringLiteral("BrowserWidth"), 180);

    TfrmMainForm window;
    QCOMPARE(window.MainSession1->username(), QStringLiteral("SCOTT"));
    QCOMPARE(window.MainSession1->database(), QStringLiteral("ORCL"));
    QCOMPARE(Options.SqlPlus, QStringLiteral("/opt/oracle/bin/sqlplus"));
    QCOMPARE(Options.Netterm, QStringLiteral("/usr/bin/netterm"));
    QVERIFY(window.dbsetGrid->readOnly());
    QVERIFY(window.dbsetGrid->queryAllRecords());
    QVERIFY(!window.dbsetGrid->commitOnPost());
    QCOMPARE(Options.SQLStat, 2);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(window.windowState(), Qt::WindowNoState);
    QCOMPARE(window.pos(), QPoint(30, 40));
    QCOMPARE(window.size(), QSize(760, 500));
    QCOMPARE(Options.BrowserWidth, 180);
    // The splitter's sizes may only settle once events have been processed, so QTRY_COMPARE keeps
    // running the event loop until the first pane is 180 wide or the timeout is reached.
    QTRY_COMPARE(window.form().Splitter1->sizes().value(0), 180);
}

// A position stored on a monitor that is gone opens the window on the screen, its size kept.
void TestWorkbenchSettings::positionOfAVanishedMonitor()
{
    QFETCH(QPoint, stored);
    m_fixture->storeInt(QStringLiteral("State"), 0);
    m_fixture->storeInt(QStringLiteral("Left"), stored.x());
    m_fixture->storeInt(QStringLiteral("Top"), stored.y());
    m_fixture->storeInt(QStringLiteral("Width"), 760);
    m_fixture->storeInt(QStringLiteral("Height"), 400);
    // The stored width and height are kept; only the position is moved onto a screen that exists.
    TfrmMainForm window;
    QCOMPARE(window.size(), QSize(760, 400));
    // If the check fails, the message gives the position the window took.
    QVERIFY2(vandrel::testing::windowOnScreen(window), qPrintable(QStringLiteral("at %1, %2").arg(window.x()).arg(window.y())));
}

// Two ways of reading a flag, shown on the same stored numbers: SoundEffects and KeyClick look
// only at the low byte, while SQLTrace must be exactly 1.
void TestWorkbenchSettings::flagsReadExactlyOrAsByte_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("soundEffects"); // any value whose low byte is not 0
    QTest::addColumn<bool>("sqlTrace");     // exactly 1
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << true << true;
    // 2 has a low byte of 2, so it counts as on when read as a byte but off when read exactly.
    QTest::newRow("2 (a greyed check box)") << 2 << true << false;
    // 256 is 0x100, so its low byte is 0 and both readings give false.
    QTest::newRow("256 (low byte 0)") << 256 << false << false;
    // 257 is 0x101, so its low byte of 1 gives true, yet it is not exactly 1.
    QTest::newRow("257") << 257 << true << false;
}

void TestWorkbenchSettings::flagsReadExactlyOrAsByte()
{
    QFETCH(int, stored);
    QFETCH(bool, soundEffects);
    QFETCH(bool, sqlTrace);
    // The same number goes into all three keys, so one row checks both readings side by side.
    m_fixture->storeInt(QStringLiteral("SoundEffects"), stored);
    m_fixture->storeInt(QStringLiteral("KeyClick"), stored);
    m_fixture->storeInt(QStringLiteral("SQLTrace"), stored);
    TfrmMainForm window;
    QCOMPARE(Options.SoundEffects, soundEffects);
    // KeyClick is read the same way as SoundEffects, so it is compared with the same column.
    QCOMPARE(Options.KeyClick, soundEffects);
    QCOMPARE(Options.SQLTrace, sqlTrace);
    // The session's trace setting follows the option as it was read.
    QCOMPARE(window.MainSession1->sqlTrace(), sqlTrace);
}

void TestWorkbenchSettings::closeWritesTheValues()
{
    // State 0 keeps the window out of the maximized state, so the move and resize below are the
    // geometry that close writes.
    m_fixture->storeInt(QStringLiteral("State"), 0);
    {
        // The window lives in its own block, so it is destroyed before the stored values are read
        // back.
        TfrmMainForm window;
        window.move(25, 35);
        window.resize(860, 540);
        Options.SqlPlus = QStringLiteral("/opt/oracle/bin/sqlplus");
        Options.SmartClient = QStringLiteral("/opt/apps/smartclient"); // kept for this run only
        Options.BrowserWidth = 210;
        window.MainSession1->setLogon({QStringLiteral("SCOTT"), QStringLiteral("tiger"), QStringLiteral("ORCL")});
        // close returns true here, so the window accepted the close that writes the settings.
        QVERIFY(window.close());
    }
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Left")), 25);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Top")), 35);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Width")), 860);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Height")), 540);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("State")), 0);
    // The window was never shown, yet Visible is written as 1.
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Visible")), 1);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("BrowserWidth")), 210);
    QCOMPARE(quint32(m_fixture->storedInt(QStringLiteral("Color"))), vandrel::ColorButtonFace);
    QCOMPARE(m_fixture->storedString(QStringLiteral("TheBackGround")), QString());
    QCOMPARE(m_fixture->storedString(QStringLiteral("Username")), QStringLiteral("SCOTT"));
    QCOMPARE(m_fixture->storedString(QStringLiteral("Database")), QStringLiteral("ORCL"));
    QCOMPARE(m_fixture->storedString(QStringLiteral("SqlPlus")), QStringLiteral("/opt/oracle/bin/sqlplus"));
    // Netterm was never set in this run and is written as an empty string.
    QCOMPARE(m_fixture->storedString(QStringLiteral("Netterm")), QString());
    // The fixture reads back "<missing>" here, so SmartClient was not written.
    QCOMPARE(m_fixture->storedString(QStringLiteral("SmartClient")), QStringLiteral("<missing>"));
    // The option dialog's values are not the window's to write.
    QCOMPARE(m_fixture->storedInt(QStringLiteral("SoundEffects")), -12345);
}

void TestWorkbenchSettings::closeMaximizedKeepsTheRectangle()
{
    m_fixture->storeInt(QStringLiteral("Left"), 11);
    m_fixture->storeInt(QStringLiteral("Top"), 12);
    m_fixture->storeInt(QStringLiteral("Width"), 613);
    m_fixture->storeInt(QStringLiteral("Height"), 414);
    {
        // The stored rectangle is only the normal geometry: the window opens maximized over it.
        TfrmMainForm window; // "State" is missing: maximized
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        window.close();
    }
    // State 2 marks the window as maximized. The rectangle stays the one that was stored, not the
    // maximized geometry, so a later normal opening gets it back.
    QCOMPARE(m_fixture->storedInt(QStringLiteral("State")), 2);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Left")), 11);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Top")), 12);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Width")), 613);
    QCOMPARE(m_fixture->storedInt(QStringLiteral("Height")), 414);
}

void TestWorkbenchSettings::valueOfWrongTypeIsReportedAndTheWindowOpens()
{
    m_fixture->storeString(QStringLiteral("Database"), QStringLiteral("ORCL"));
    m_fixture->storeInt(QStringLiteral("SqlPlus"), 7); // a number where a path belongs
    TfrmMainForm window;
    // The bad value gives exactly one message, an error, and the constructor still returns a
    // window.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QVERIFY2(m_fixture->messages.shown[0].text.startsWith(QStringLiteral("Non Oracle Error: ")),
             qPrintable(m_fixture->messages.shown[0].text));
    QCOMPARE(m_fixture->messages.shown[0].kind, vandrel::MessageService::Kind::Error);
    // What was read before the faulty value stays applied.
    QCOMPARE(window.MainSession1->database(), QStringLiteral("ORCL"));
    // The window opens not connected despite the faulty value.
    QCOMPARE(window.windowTitle(), QStringLiteral("SQL Vandrel - Not Connected"));
}

// The Connect menu item rereads the stored settings, here a username stored after the window was
// built, without logging on.
void TestWorkbenchSettings::connectMenuRereadsTheSettingsOnly()
{
    TfrmMainForm window;
    m_fixture->storeString(QStringLiteral("Username"), QStringLiteral("HR"));
    m_fixture->sounds.clear();
    // The click is called directly; the window was never shown.
    window.Connect1Click();
    QCOMPARE(window.MainSession1->username(), QStringLiteral("HR"));
    // The new username is taken up, but no connection is made and the title keeps its "Not
    // Connected" text.
    QVERIFY(!window.MainSession1->isConnected());
    QCOMPARE(window.windowTitle(), QStringLiteral("SQL Vandrel - Not Connected"));
    QVERIFY(m_fixture->messages.shown.isEmpty()); // no logon dialog, no message
}

void TestWorkbenchSettings::clockAndDateFormats()
{
    const QDateTime afternoon(QDate(2024, 3, 7), QTime(15, 4, 9));
    // 15:04:09 is shown on a 12-hour clock as 03:04:09 PM, with the hour padded to two digits.
    QCOMPARE(vandrel::clockText(afternoon), QStringLiteral("Thursday, March 7, 2024, 03:04:09 PM"));
    const QDateTime morning(QDate(2023, 12, 24), QTime(0, 30, 0));
    // Hour 0 is shown as 12 with AM, so half past midnight reads 12:30:00 AM.
    QCOMPARE(vandrel::clockText(morning), QStringLiteral("Sunday, December 24, 2023, 12:30:00 AM"));

    TfrmMainForm window;
    // The window is shown so the status panels' timer and date panel are set up.
    window.show();
    // The data layer's date format is month, day and then the four-digit year.
    QCOMPARE(vdb::dateDisplayFormat(), QStringLiteral("MM/dd/yyyy"));
    QVERIFY(window.statusPanels().Timer1->isActive());
    QVERIFY(!window.statusPanels().DatePanel->text().isEmpty());
}

QTEST_MAIN(TestWorkbenchSettings)
#include "test_workbench_settings.moc"
