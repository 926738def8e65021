/*
 * Builds the query editor's program under different stored settings and command lines, and checks
 * its designed components, how it starts, how it connects and what it writes to the settings store
 * when it closes. Stored values are set up before the program is constructed through storeValues,
 * and read back after it is gone through storedInt and storedString, which never create the store.
 * init replaces the logon prompt with one that counts its calls and cancels, and clears the
 * password environment variable, so a test that needs a real logon installs its own prompt.
 * Message boxes, their replies and played sounds go through the recorded services.
 */
#include "DataModule.h"
#include "ConnectButton.h"
#include "shell/LogonController.h"
#include "QuerySettings.h"
#include "PictureChecks.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/LogonDialog.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "support/DemoLogon.h"
#include "support/SettingsChecks.h"
#include "SQLFormUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include "support/StoredPositions.h"

#include <QTest>

using vandrel::ProgramCommandLine;
using querytest::KeyPath;
using querytest::QueryProgram;

namespace {


void storeValues(const QList<QPair<QString, QVariant>> &values)
{
    // Opening in the default mode creates the store if needed; each value's variant type decides
    // whether it is written as an integer or a string.
    const auto store = vandrel::SettingsStore::open(KeyPath);
    QVERIFY(store);
    for (const auto &[name, value] : values) {
        if (value.typeId() == QMetaType::Int)
            store->writeInt(name, value.toInt());
        else
            store->writeString(name, value.toString());
    }
    // Synced so a program built right afterwards reads these values.
    store->sync();
}

std::optional<int> storedInt(const QString &name)
{
    // ExistingOnly keeps a read from creating the store, so nullopt means either no store or no
    // such value; cancelledSaveAsKeepsTheWindow relies on this to see that nothing was written.
    const auto store = vandrel::SettingsStore::open(KeyPath, vandrel::SettingsStore::OpenMode::ExistingOnly);
    return store ? store->readInt(name) : std::nullopt;
}

std::optional<QString> storedString(const QString &name)
{
    const auto store = vandrel::SettingsStore::open(KeyPath, vandrel::SettingsStore::OpenMode::ExistingOnly);
    return store ? store->readString(name) : std::nullopt;
}

QString writeFileMakingFolder(const QString &path, const QByteArray &text)
{
    // Creates missing folders first, such as "my queries" in a path that contains spaces.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return path;
}

} // namespace

// The query editor's window: its components, its start from the settings and the command
// line, its connection, and what it keeps at close.
class TestQueryWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<querytest::RecordedServices> m_services;
    // Counts how often the logon dialog was offered; reset in init because the prompt lambda
    // captures this object.
    int m_logonPrompts = 0;

private slots:
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        m_logonPrompts = 0;
        // The logon dialog is answered with Cancel; tests see how often it was offered.
        vandrel::LogonController::setDefaultLogonPrompt([this](vandrel::LogonDialog &) {
            ++m_logonPrompts;
            return false;
        });
        // Cleared so a password left in the environment by one test cannot complete another test's
        // command-line logon.
        qunsetenv(vandrel::PasswordVariable);
    }
    void cleanup() { m_services.reset(); }

    void designedWindow()
    {
        QueryProgram program;
        query::TSQLForm &window = *program.window;
        Ui::SQLForm &ui = window.form();
        QCOMPARE(window.objectName(), QStringLiteral("SQLForm"));
        // The design size; the next check makes sure that no page's minimum size hint exceeds it.
        QCOMPARE(window.size(), QSize(803, 523));
        // Every page fits the design size: nothing forces the window wider or taller.
        QVERIFY2(window.minimumSizeHint().width() <= 803 && window.minimumSizeHint().height() <= 523,
                 qPrintable(QStringLiteral("%1x%2").arg(window.minimumSizeHint().width()).arg(window.minimumSizeHint().height())));
        QStringList pages;
        for (int i = 0; i < ui.PageControl1->count(); ++i)
            pages << ui.PageControl1->widget(i)->objectName() + "=" + ui.PageControl1->tabText(i);
        QCOMPARE(pages, (QStringList{"tsSQL=SQL Statement", "tsData=Data", "TsStatistics=Statistics", "TsGraph=Graph",
                                     "TsExplainPlan=Explain Plan", "tbTkProfSheet=TkProf"}));
        QStringList hints;
        // Listed in the order findChildren returns them, so this also fixes the buttons' order on
        // the toolbar.
        for (QToolButton *button : ui.ToolBar1->findChildren<QToolButton *>())
            hints << button->objectName() + "=" + button->toolTip();
        QCOMPARE(hints, (QStringList{"NewBtn=New Query", "OpenBtn=Open", "SaveBtn=Save", "ToolButton4=Save To Database",
                                     "ExecuteSQLBTn=Execute SQL", "StopSQLBtn=Stop SQL",
                                     "btnOrgFilter=Multi-Org Filter (For Views)", "FindBtn=Find", "ReplaceBtn=Replace",
                                     "CutBtn=Cut", "CopyBtn=Copy", "PasteBtn=Paste", "ToolButton3=Toggle Line Numbers",
                                     "FontBtn=Change Font", "ColorBtn=Change Color", "PrintBtn=Print"}));
        QStringList panels;
        for (QLabel *panel : ui.fcStatusBar1->findChildren<QLabel *>())
            panels << panel->objectName();
        QCOMPARE(panels, (QStringList{"UserNamePanel", "GlyphPanel", "Hint", "RichStatusPanel", "CapsPanel",
                                      "OverwritePanel", "NumPanel", "ScrollPanel", "ElapsedPanel", "DatePanel"}));
        QCOMPARE(ui.ElapsedPanel->text(), QStringLiteral("Elapsed:"));
        QStringList menus;
        for (QAction *menu : ui.MainMenu1->actions()) {
            QStringList items;
            for (QAction *item : menu->menu()->actions())
                items << (item->isSeparator() ? QStringLiteral("-")
                                              : item->text() + (item->shortcut().isEmpty() ? QString() : " " + item->shortcut().toString()));
            menus << menu->text() + ": " + items.join(", ");
        }
        QCOMPARE(menus, (QStringList{
            "&File: &New Ctrl+N, &Open Ctrl+O, -, &Save Ctrl+S, Save &As..., Save To Database... Ctrl+D, -, &Print Ctrl+P, -, E&xit",
            "&Edit: &Undo Ctrl+Z, &Redo, -, Cu&t Ctrl+X, &Copy Ctrl+C, &Paste Ctrl+V, &Delete Ctrl+Del, &Select All Ctrl+A",
            "&Search: &Find... Ctrl+F, R&eplace... Ctrl+R, Search Again F3, -, &Goto Line Number...",
            "&Options: &Options Dialog..., Change &Font, Change &Colors, -, Set Window Title",
            "&Sql: &Execute SQL F10",
            "&Help: &SQL Query Help, &Explain Plan, &Tkprof, &Rule Optimizer, &Optimizer Hints"}));
        // The navigator: its buttons in the window's order, all disabled at start.
        QStringList buttons;
        for (QAction *action : ui.wwDBNavigator1->actions())
            buttons << action->objectName();
        QCOMPARE(buttons, (QStringList{"First", "Next", "NextPage", "Prior", "PriorPage", "Last", "SaveBookmark",
                                       "RestoreBookmark", "LocateDialog", "SearchDialog", "RecordViewDialog", "Filter"}));
        QVERIFY(!ui.wwDBNavigator1->isEnabled());
        QVERIFY(!window.Filter->isEnabled());
        // Hints reach the hint panel.
        QCOMPARE(ui.ExecuteSQLBTn->statusTip(), QStringLiteral("Execute SQL"));
        // A status tip event sent to the window must end up in the Hint panel, which is how
        // hovering a toolbar button reports its hint.
        QStatusTipEvent tip(QStringLiteral("Execute SQL"));
        QApplication::sendEvent(&window, &tip);
        QCOMPARE(ui.Hint->text(), QStringLiteral("Execute SQL"));
    }

    // Every button shows the picture of its role (a renamed button or a role without a
    // picture shows here), the page tabs and the status glyph theirs, the window its icon.
    void everyButtonShowsAPicture()
    {
        QueryProgram program;
        query::TSQLForm &window = *program.window;
        Ui::SQLForm &ui = window.form();
        // The helper's list names every offending button in the failure message.
        const QStringList missing = buttonsWithoutPicture(window);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        QVERIFY(!window.windowIcon().isNull());
        for (int page = 0; page < ui.PageControl1->count(); ++page)
            QVERIFY2(!ui.PageControl1->tabIcon(page).isNull(), qPrintable(ui.PageControl1->tabText(page)));
        QVERIFY(!ui.GlyphPanel->pixmap().isNull());
    }

    // A first run without arguments: nothing attempted, the defaults in place.
    void firstRunDefaults()
    {
        QueryProgram program;
        query::TSQLForm &window = *program.window;
        Ui::SQLForm &ui = window.form();
        QCOMPARE(window.windowTitle(), QStringLiteral("Query Vandrel- Not Connected!"));
        QCOMPARE(ui.btnConnect->text(), QStringLiteral("Connect"));
        QCOMPARE(m_logonPrompts, 0);
        QVERIFY(m_services->messages.shown.isEmpty());
        QCOMPARE(ui.rtfSQL->backgroundColor(), QColor(Qt::white));
        QCOMPARE(ui.edHost->text(), QStringLiteral("Hostname or IP"));
        QCOMPARE(ui.edUser->text(), QStringLiteral("Unix Login"));
        QVERIFY(ui.edPassword->text().isEmpty());
        QVERIFY(ui.cbUnix->isChecked());
        const query::OptionsRec &o = query::Options;
        // The default flags: sounds, the beep after SQL and commit on post are on; key clicks are
        // off.
        QVERIFY(o.SoundEffects && !o.KeyClick && o.BeepSQLDone && o.CommitPost);
        QVERIFY(!o.SQLTrace && !o.QueryAllRecords && !o.ReadOnly && !o.CachedUpdates);
        QCOMPARE(o.SQLStat, 1);
        QCOMPARE(o.SQLStatInterval, 10);
        // The statistics timer stays stopped at start, although SQLStat is 1 and the interval 10.
        QVERIFY(!window.Timer1->isActive());
        // The result keeps its design settings.
        QCOMPARE(window.dbsetGrid2->fetchBuffer(), 2500);
        QVERIFY(!window.dbsetGrid2->readOnly() && window.dbsetGrid2->commitOnPost());
    }

    void storedOptionsApply()
    {
        // The keys are spelled as they are stored, including "SQLStatInterVal". Its value of 3
        // becomes a timer interval of 3000 ms.
        storeValues({{"ReadOnly", 1}, {"QueryAllRecords", 1}, {"CommitPost", 0}, {"SQLStat", 2},
                     {"SQLStatInterVal", 3}, {"SoundEffects", 2}, {"SQLBufferSize", 40}, {"Color", 0xC0FFFF},
                     {"tkHost", "dbhost"}, {"tkUnix", 0}});
        QueryProgram program;
        query::TSQLForm &window = *program.window;
        QVERIFY(window.dbsetGrid2->readOnly());
        QVERIFY(window.dbsetGrid2->queryAllRecords());
        QVERIFY(!window.dbsetGrid2->commitOnPost());
        QCOMPARE(window.dbsetGrid2->fetchBuffer(), 40);
        // ReadOnly reaches the data module's data set too, not only the window's result data set.
        QVERIFY(program.dataModule->dbsetGrid->readOnly());
        QVERIFY(window.Timer1->isActive());
        QCOMPARE(window.Timer1->interval(), 3000);
        QVERIFY(!query::Options.SoundEffects); // a flag is set only by exactly 1
        // The stored integer holds red in its low byte: 0xC0FFFF gives blue 0xC0, green 0xFF and
        // red 0xFF.
        QCOMPARE(window.form().rtfSQL->backgroundColor(), QColor(0xFF, 0xFF, 0xC0));
        QCOMPARE(window.form().edHost->text(), QStringLiteral("dbhost"));
        // tkUnix 0 unchecks the box that is checked by default.
        QVERIFY(!window.form().cbUnix->isChecked());
    }

    // The program's own start: APPS "" demo file, the password from the environment.
    void commandLineConnectsAndLoadsTheFile()
    {
        QTemporaryDir dir;
        const QString file = writeFileMakingFolder(dir.filePath("my queries/emp list.sql"), "select *\r\n  from scott.emp\r\n");
        qputenv(vandrel::PasswordVariable, "secret");
        // Arguments split on runs of spaces; the quoted "" keeps an empty password as its own
        // argument, and the quoted path keeps its spaces.
        ProgramCommandLine line = ProgramCommandLine::fromText(QStringLiteral("APPS  \"\"  demo  \"%1\"").arg(file));
        // The empty password is taken from the environment variable, and the call removes that
        // variable, as the next check shows.
        vandrel::takePasswordFromEnvironment(line);
        QVERIFY(!qEnvironmentVariableIsSet(vandrel::PasswordVariable));

        QueryProgram program(line);
        query::TSQLForm &window = *program.window;
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QVERIFY(window.SQLSession->isConnected());
        QCOMPARE(window.windowTitle(), QStringLiteral("Query Vandrel- Connected to demo as APPS."));
        QCOMPARE(window.form().btnConnect->text(), QStringLiteral("Connected"));
        // The file's CR LF line ends are not part of the editor's lines.
        QCOMPARE(window.form().rtfSQL->lines(), (QStringList{"select *", "  from scott.emp"}));
        QCOMPARE(window.form().rtfSQL->fileName(), file);
        // Loading the file at start leaves the text unmodified, so closing would not ask to save
        // it.
        QVERIFY(!window.form().rtfSQL->isModified());
        QCOMPARE(m_logonPrompts, 0);
    }

    void emptyPasswordWithoutEnvironmentOffersTheLogon()
    {
        ProgramCommandLine line = ProgramCommandLine::fromText("APPS \"\" demo");
        // init has cleared the variable, so the password stays empty and the program offers the
        // logon once, with the user already filled in, instead of trying to connect.
        vandrel::takePasswordFromEnvironment(line);
        QueryProgram program(line);
        QCOMPARE(m_logonPrompts, 1);
        QCOMPARE(program.window->SQLSession->username(), QStringLiteral("APPS"));
        QVERIFY(!program.window->SQLSession->isConnected());
        QCOMPARE(program.window->windowTitle(), QStringLiteral("Query Vandrel- Not Connected!"));
    }

    // Fewer than three arguments: ignored; the stored user and database stay for the
    // logon dialog, which is not shown at start.
    void twoArgumentsAreIgnored()
    {
        storeValues({{"Username", "SCOTT"}, {"Database", "demo"}});
        QueryProgram program(ProgramCommandLine::fromText("APPS other"));
        QCOMPARE(m_logonPrompts, 0);
        QCOMPARE(program.window->SQLSession->username(), QStringLiteral("SCOTT"));
        QCOMPARE(program.window->SQLSession->database(), QStringLiteral("demo"));
        QVERIFY(!program.window->SQLSession->isConnected());
    }

    // A file that cannot be read ends the start there: reported, not connected, the
    // design caption kept.
    void unreadableFileIsReported()
    {
        // Four arguments with a file that cannot be read: the file is handled before any logon is
        // tried.
        QueryProgram program(ProgramCommandLine::fromText("APPS secret demo /nonexistent/q.sql"));
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY(m_services->messages.shown[0].text.startsWith("Non Oracle Error: "));
        QCOMPARE(m_services->messages.shown[0].kind, vandrel::MessageService::Kind::Error);
        QVERIFY(!program.window->SQLSession->isConnected());
        // Just "Query Vandrel": the start stopped before either the connected or the not-connected
        // caption was set.
        QCOMPARE(program.window->windowTitle(), QStringLiteral("Query Vandrel"));
        // The options are not read yet when the file fails, so sound effects are still off.
        QVERIFY(m_services->sounds.played().isEmpty());
    }

    // A start cut short by its file reads the logon values only: the close writes those
    // back and leaves every other stored value as it was.
    void startCutShortKeepsTheStoredSettings()
    {
        // Values of every kind the close could rewrite, including the window position; each must
        // read back unchanged.
        const QList<QPair<QString, QVariant>> kept = {
            {"SoundEffects", 0},         {"KeyClick", 1},       {"BeepSQLDone", 0},      {"SQLStat", 2},
            {"Color", 0xC0FFFF},         {"tkHost", "dbhost"},  {"tkUser", "oracle"},    {"tkUnix", 1},
            {"tkOracleSid", "PROD"},     {"SQLState", 0},       {"SQLLeft", 17},         {"SQLTop", 23},
            {"SQLWidth", 640},           {"SQLHeight", 410},
        };
        storeValues(kept);
        // Stored separately as a string; it must survive the close as well.
        storeValues({{"SQLExeFile", "/opt/sqlplus"}});
        {
            QueryProgram program(ProgramCommandLine::fromText("APPS secret demo /nonexistent/q.sql"));
            QCOMPARE(m_services->messages.shown.size(), 1);
            // Moves the window away from the stored position, so a close that wrote the position
            // would fail the checks below.
            program.window->setGeometry(200, 200, 500, 300);
            QVERIFY(program.window->close());
        }
        for (const auto &[name, value] : kept) {
            if (value.typeId() == QMetaType::Int)
                QCOMPARE(storedInt(name), value.toInt());
            else
                QCOMPARE(storedString(name), value.toString());
        }
        QCOMPARE(storedString("SQLExeFile"), QStringLiteral("/opt/sqlplus"));
        // Only the logon values read from the command line are written back.
        QCOMPARE(storedString("Username"), QStringLiteral("APPS"));
        QCOMPARE(storedString("Database"), QStringLiteral("demo"));
    }

    void refusedLogonIsReported()
    {
        // Three arguments with a database alias that does not exist: the logon is tried and
        // refused.
        QueryProgram program(ProgramCommandLine::fromText("APPS secret nowhere-such-alias"));
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY2(m_services->messages.shown[0].text.startsWith("Oracle Error: "),
                 qPrintable(m_services->messages.shown[0].text));
        // The message must not contain the password from the command line.
        QVERIFY(!m_services->messages.shown[0].text.contains("secret"));
        QCOMPARE(program.window->windowTitle(), QStringLiteral("Query Vandrel"));
        // A refused logon plays exactly this sound, once.
        QCOMPARE(querytest::playedSounds(m_services->sounds), QStringList{"wav\\Help.Wav"});
    }

    void connectButtonLogsOnAndSetsTheDateFormat()
    {
        QueryProgram program;
        query::TSQLForm &window = *program.window;
        // This prompt fills the dialog and attempts the logon itself; its result decides whether
        // the prompt counts as accepted.
        vandrel::LogonController::setDefaultLogonPrompt([](vandrel::LogonDialog &dialog) {
            dialog.usernameEdit()->setText(QStringLiteral("SCOTT"));
            dialog.passwordEdit()->setText(QStringLiteral("tiger"));
            dialog.databaseCombo()->setCurrentText(QStringLiteral("demo"));
            return dialog.attemptLogon();
        });
        window.form().btnConnect->click();
        QVERIFY(window.SQLSession->isConnected());
        QCOMPARE(window.windowTitle(), QStringLiteral("Query Vandrel- Connected to demo as SCOTT."));
        QCOMPARE(window.form().btnConnect->text(), QStringLiteral("Connected"));
        // The date-format statement went through the result data set; the demo database
        // has no session settings and refuses it through the normal error path.
        QCOMPARE(window.dbsetGrid2->sql(), QStringList{query::DateFormatStatement});
        QVERIFY(!window.dbsetGrid2->isActive());
        // Any message shown must be that refusal; no other kind of error may appear.
        for (const auto &shown : m_services->messages.shown)
            QVERIFY2(shown.text.startsWith("Oracle Error: "), qPrintable(shown.text));
    }

    void failedLogonWhileConnectedKeepsTheSession_data()
    {
        QTest::addColumn<QString>("user");
        // The database column doubles as a marker: "<cancel>" makes the prompt reject the dialog
        // without trying a logon.
        QTest::addColumn<QString>("database"); // "<cancel>": Cancel without a try
        QTest::newRow("empty database, then Cancel") << "APPS" << "";
        QTest::newRow("unknown user, then Cancel") << "NOBODY" << "demo";
        QTest::newRow("Cancel at once") << "APPS" << "<cancel>";
    }
    // Connect pressed while connected, and the new logon fails or is cancelled: the old
    // session stays connected with its caption and button, and Execute still runs on it.
    void failedLogonWhileConnectedKeepsTheSession()
    {
        QFETCH(QString, user);
        QFETCH(QString, database);
        QueryProgram program(ProgramCommandLine::fromText("SCOTT tiger demo"));
        query::TSQLForm &window = *program.window;
        QVERIFY(window.SQLSession->isConnected());
        // Cleared after the start, so the count below includes only the second logon's messages.
        m_services->messages.shown.clear();
        vandrel::LogonController::setDefaultLogonPrompt([&](vandrel::LogonDialog &dialog) {
            if (database == QLatin1String("<cancel>")) {
                dialog.reject();
                return false;
            }
            // Failing tries use the password "x"; in the rows that try, the attempt must fail.
            return vandrel::testing::answerLogon(dialog, user, database, QStringLiteral("x"));
        });
        window.form().btnConnect->click();
        QVERIFY(window.SQLSession->isConnected());
        QCOMPARE(window.SQLSession->username(), QStringLiteral("SCOTT"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Query Vandrel- Connected to demo as SCOTT."));
        QCOMPARE(window.form().btnConnect->text(), QStringLiteral("Connected"));
        // A failed try reports one message; a cancel without a try reports none.
        QCOMPARE(m_services->messages.shown.size(), database == QLatin1String("<cancel>") ? 0 : 1);
        // Running a query afterwards proves that the old session still works, not only that it is
        // flagged as connected.
        QVERIFY(querytest::executeAndWait(window, QStringLiteral("select ENAME from EMP")));
        QVERIFY(window.dbsetGrid2->isActive());
    }

    void cancelledLogonKeepsTheCaption()
    {
        // Built without arguments, so the only prompt is the one from the click; init's prompt
        // cancels it.
        QueryProgram program;
        program.window->form().btnConnect->click();
        QCOMPARE(m_logonPrompts, 1);
        QCOMPARE(program.window->windowTitle(), QStringLiteral("Query Vandrel- Not Connected!"));
        QCOMPARE(program.window->form().btnConnect->text(), QStringLiteral("Connect"));
    }

    // What the close keeps: the table's values and never a password, neither the
    // database's nor the TkProf page's.
    void closeWritesSettingsWithoutPasswords()
    {
        int width = 0;
        {
            QueryProgram program(ProgramCommandLine::fromText("SCOTT tiger-secret demo"));
            query::TSQLForm &window = *program.window;
            QVERIFY(window.SQLSession->isConnected());
            window.form().edHost->setText(QStringLiteral("unixhost"));
            window.form().edUser->setText(QStringLiteral("oracle"));
            // Typed passwords for both the database and the TkProf host; the search below must
            // find neither in the stored settings.
            window.form().edPassword->setText(QStringLiteral("unix-secret"));
            window.form().cbUnix->setChecked(true);
            window.form().rtfSQL->setBackgroundColor(QColor(0xC0, 0xFF, 0xFF));
            // Leaves the maximized state so the close records the geometry; compare
            // maximizedStateSkipsThePosition.
            window.setWindowState(Qt::WindowNoState);
            window.setGeometry(40, 30, 790, 500);
            width = window.width();
            QVERIFY(window.close());
        }
        QCOMPARE(storedString("Username"), QStringLiteral("SCOTT"));
        QCOMPARE(storedString("Database"), QStringLiteral("demo"));
        QCOMPARE(storedString("tkHost"), QStringLiteral("unixhost"));
        QCOMPARE(storedString("tkUser"), QStringLiteral("oracle"));
        QCOMPARE(storedInt("tkUnix"), 1);
        // The colour is written in the same red-low order it is read in: QColor(0xC0, 0xFF, 0xFF)
        // becomes 0xFFFFC0.
        QCOMPARE(storedInt("Color"), 0xFFFFC0);
        QCOMPARE(storedInt("SQLState"), 0);
        QCOMPARE(storedInt("SQLWidth"), width);
        QCOMPARE(storedInt("SQLWidth"), 790);
        // SoundEffects and SQLStat are written as their defaults of 1, although this test never
        // set them.
        QCOMPARE(storedInt("SoundEffects"), 1);
        QCOMPARE(storedInt("SQLStat"), 1);
        const auto found = vandrel::testing::findStoredPasswordsInSettings({"tiger-secret", "unix-secret"});
        QVERIFY2(found.isEmpty(), qPrintable(vandrel::testing::describeFindings(found)));
    }

    // A position stored on a monitor that is gone opens the window on the screen.
    void positionOfAVanishedMonitor_data() { vandrel::testing::addVanishedMonitorPositions(); }
    void positionOfAVanishedMonitor()
    {
        QFETCH(QPoint, stored);
        // The stored point comes from the shared data of vanished monitor positions; state 0 makes
        // the program use the stored position.
        storeValues({{"SQLState", 0}, {"SQLLeft", stored.x()}, {"SQLTop", stored.y()}, {"SQLWidth", 780},
                     {"SQLHeight", 410}});
        QueryProgram program;
        // The stored size is kept as it is; only the position is moved onto a screen.
        QCOMPARE(program.window->size(), QSize(780, 410));
        QVERIFY2(vandrel::testing::windowOnScreen(*program.window),
                 qPrintable(QStringLiteral("at %1, %2").arg(program.window->x()).arg(program.window->y())));
        QVERIFY(program.window->close());
    }

    void maximizedStateSkipsThePosition()
    {
        // SQLState 2 means maximized; the stored left and width are then not applied.
        storeValues({{"SQLState", 2}, {"SQLLeft", 5}, {"SQLWidth", 300}});
        {
            QueryProgram program;
            QVERIFY(program.window->windowState() & Qt::WindowMaximized);
            QVERIFY(program.window->width() != 300);
            QVERIFY(program.window->close());
        }
        // Close keeps state 2, and the next check shows that the width is not taken from the
        // maximized window either.
        QCOMPARE(storedInt("SQLState"), 2);
        QCOMPARE(storedInt("SQLWidth"), 300); // not rewritten from the maximized window
    }

    // A modified text: Yes saves it to its file, No drops it; either way the window closes.
    void closeAsksToSaveAModifiedText_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("fileAfter");
        // "yes" writes the edited text with CR LF line ends; "no" leaves the file as it was
        // created.
        QTest::newRow("yes") << int(QMessageBox::Yes) << QByteArray("select 2 from dual\r\n");
        QTest::newRow("no") << int(QMessageBox::No) << QByteArray("select 1 from dual\r\n");
    }
    void closeAsksToSaveAModifiedText()
    {
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString file = writeFileMakingFolder(dir.filePath("q.sql"), "select 1 from dual\r\n");
        // Loaded from the command line, so the text has a file name and Yes saves to it without a
        // file dialog.
        QueryProgram program(ProgramCommandLine::fromText(QStringLiteral("APPS x demo \"%1\"").arg(file)));
        program.window->form().rtfSQL->setText(QStringLiteral("select 2 from dual\n"));
        // The recorded message service answers the close's question with this reply.
        m_services->messages.replies = {QMessageBox::StandardButton(answer)};
        QVERIFY(program.window->close());
        QCOMPARE(m_services->messages.texts(), QStringList{"SQL File was Modified, Save File Before Closing?"});
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QTEST(saved.readAll(), "fileAfter");
    }

    // Yes on an unnamed text whose file dialog is cancelled: the window and the text stay.
    void cancelledSaveAsKeepsTheWindow()
    {
        QueryProgram program;
        vandrel::MemoEditor *editor = program.window->form().rtfSQL;
        editor->setText(QStringLiteral("select 3 from dual"));
        // A file chooser that returns an empty name stands for a cancelled Save As dialog.
        editor->setSaveFileChooser([](QWidget *, const QString &) { return QString(); });
        m_services->messages.replies = {QMessageBox::Yes};
        // The failed save stops the close, so close returns false and the window stays.
        QVERIFY(!program.window->close());
        QCOMPARE(editor->text(), QStringLiteral("select 3 from dual"));
        QVERIFY(!storedInt("SQLState")); // nothing written
    }
};

QTEST_MAIN(TestQueryWindow)
#include "test_query_window.moc"
