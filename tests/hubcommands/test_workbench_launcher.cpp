// The workbench as launch pad: the suite's programs with the session's logon (the
// password only in the environment), SQL*Plus through its relay in a terminal, the tools
// named once in the path dialog, the everyday tools, documents and help.
#include "AppPathForm.h"
#include "AppPathFormUi.h"
#include "FileDialogChoice.h"
#include "FixedTools.h"
#include "MainForm.h"
#include "ModalAnswers.h"
#include "ToolLauncher.h"
#include "WorkbenchFixture.h"
#include "db/Session.h"
#include "help/HelpWindow.h"
#include "options/OptionsRec.h"
#include "MainFormUi.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>

using hub::AllFixedTools;
using hub::FixedTool;
using hub::fixedToolValue;
using hub::Options;
using hub::TfrmMainForm;

namespace {

// The password in every window's logon; tests check that it reaches a started program only through
// the environment and never appears in any argument.
const QString Password = QStringLiteral("tiger-secret");

// Shows the page of the tool bar that holds the control, so a click reaches it.
void showPageOf(TfrmMainForm &window, QWidget *control)
{
    // Makes current the page whose widget contains the control; if no page contains it, the
    // current page stays as it was.
    QTabWidget *pages = window.form().PageControl1;
    for (int index = 0; index < pages->count(); ++index)
        if (pages->widget(index)->isAncestorOf(control))
            pages->setCurrentIndex(index);
}

// Looks the name up first as a button, which must be visible on its page and gets a real mouse
// click, and only then as an action, which must be enabled and is triggered directly; a name
// matching neither fails the test.
void clickControl(TfrmMainForm &window, const QString &name)
{
    if (auto *button = window.findChild<QAbstractButton *>(name)) {
        showPageOf(window, button);
        QVERIFY2(button->isVisible(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (auto *action = window.findChild<QAction *>(name)) {
        QVERIFY2(action->isEnabled(), qPrintable(name));
        action->trigger();
    } else {
        QFAIL(qPrintable(QStringLiteral("no control %1").arg(name)));
    }
}

// Matches substrings, so a password buried inside a longer argument is caught too; an empty
// argument list gives false.
bool anyArgumentHolds(const vandrel::ProgramStart &start, const QString &text)
{
    for (const QString &argument : start.arguments)
        if (argument.contains(text))
            return true;
    return false;
}

// An answer for the path dialog: checks its texts, types the path, presses OK or Cancel.
ModalAnswers::Answer answerPathDialog(const QString &title, const QString &path, bool ok, QString *shownPath = nullptr,
                                      QString *copyright = nullptr)
{
    // Captures by value, including the two output pointers, so the strings they point to must
    // outlive the ModalAnswers that runs this answer.
    return [=](QWidget *widget) {
        auto *dialog = qobject_cast<hub::TfrmAppPath *>(widget);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("SQL Vandrel: Set Application Path & Filename"));
        QCOMPARE(dialog->form().LblTitle->text(), title);
        // Read before any typing, so it holds the path the dialog opened with.
        if (shownPath)
            *shownPath = dialog->fileName();
        if (copyright)
            *copyright = dialog->form().lblCopyright->text() + QLatin1Char('|') + dialog->form().lblURL->text();
        QLineEdit *edit = dialog->form().DCFileNameEdit1;
        // Selecting first makes the typed path replace the shown one instead of being appended to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, path);
        // fcShapeBtn1 is pressed when ok is true and fcShapeBtn2 when it is false.
        QTest::mouseClick(ok ? dialog->form().fcShapeBtn1 : dialog->form().fcShapeBtn2, Qt::LeftButton);
    };
}

// An answer for the open-file dialog: the file, or Cancel when empty.
ModalAnswers::Answer answerFileDialog(const QString &file, QString *filter = nullptr)
{
    return [=](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        // The filters are read before the dialog is answered, joined with ';' into one string for
        // substring checks.
        if (filter)
            *filter = dialog->nameFilters().join(QLatin1Char(';'));
        // An empty file means Cancel: the dialog is rejected and nothing is chosen.
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        vandrel::testing::chooseFile(*dialog, file);
        // After choosing, the dialog must have closed and selected exactly that one file.
        QVERIFY2(!dialog->isVisible(), "the file dialog did not take the file");
        QCOMPARE(dialog->selectedFiles(), QStringList{file});
    };
}

// Writes the single byte "x" so the file exists on disk for tests that need a real path, such as a
// tool or a document.
QString makeFile(const QTemporaryDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

} // namespace

// Each test builds its own main window through window() and reads what was started, opened or
// shown from the fixture.
class TestWorkbenchLauncher : public QObject {
    Q_OBJECT
private slots:
    // A fresh fixture for every test function and every data row, so started programs and shown
    // messages never carry over between runs.
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup()
    {
        // Help windows are top-level, so they are deleted here; a later test that searches
        // top-level widgets by title then finds only its own.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<vandrel::TfrmHelp *>(widget))
                delete widget;
        // The fixture is reset only after the help windows are gone.
        m_fixture.reset();
    }

    void suitePrograms_data();
    void suitePrograms();
    void emptyPasswordKeepsItsPlace();
    void failedStartIsSaid();
    void sqlPlusAsksOnceThenStartsInTheTerminal();
    void pathDialogCancelKeepsTheTypedPath();
    void storedPathThatIsGoneIsShown();
    void pathNamedWithOkOutlivesFileConnect_data();
    void pathNamedWithOkOutlivesFileConnect();
    void appsToolsAskAgainEachRun();
    void addressLabelHoverAndClick();
    void designersTakeTheModuleOnly();
    void everydayTools_data();
    void everydayTools();
    void documents_data();
    void documents();
    void missingToolsLeaveNoRunOfSeparators_data();
    void missingToolsLeaveNoRunOfSeparators();
    void helpPageAndTexts();
    void unreadableHelpTextIsReported();

private:
    // Every window logs on as APPS to demo with Password and is shown, because clickControl needs
    // buttons to be visible.
    std::unique_ptr<TfrmMainForm> window()
    {
        auto w = std::make_unique<TfrmMainForm>();
        w->MainSession1->setLogon({QStringLiteral("APPS"), Password, QStringLiteral("demo")});
        w->show();
        return w;
    }
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

void TestWorkbenchLauncher::suitePrograms_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("program");
    // Each row pairs a control name with the program file it must start; three controls each lead
    // to Query_Vandrel and to Rundock.
    QTest::newRow("Query Vandrel button") << "BtnSQLQuery" << "Query_Vandrel";
    QTest::newRow("SQL Window button") << "ToolButton7" << "Query_Vandrel";
    QTest::newRow("New SQL Window menu") << "SQLWindow1" << "Query_Vandrel";
    QTest::newRow("Report Vandrel") << "BtnReport" << "RepVandrel";
    QTest::newRow("Join Vandrel") << "BtnJoin" << "JoinVandrel";
    QTest::newRow("Apps page's Rundock") << "tbApplications" << "Rundock";
    QTest::newRow("tool bar's Rundock") << "tbRundock" << "Rundock";
    QTest::newRow("View menu's Rundock") << "Rundock1" << "Rundock";
}

// A suite program is started once, detached, from the application's own folder, with the logon as
// three arguments.
void TestWorkbenchLauncher::suitePrograms()
{
    QFETCH(QString, control);
    QFETCH(QString, program);
    auto w = window();
    clickControl(*w, control);
    QCOMPARE(m_fixture->processes.started.size(), 1);
    const vandrel::ProgramStart &start = m_fixture->processes.started.first();
    QCOMPARE(QFileInfo(start.program).fileName(), program);
    QCOMPARE(QFileInfo(start.program).absolutePath(), QCoreApplication::applicationDirPath());
    // The password slot stays in place but empty: the logon {APPS, tiger-secret, demo} gives the
    // arguments {"APPS", "", "demo"}.
    QCOMPARE(start.arguments, (QStringList{"APPS", "", "demo"}));
    // The password travels only in VANDREL_PASSWORD.
    QCOMPARE(start.environment.value(QStringLiteral("VANDREL_PASSWORD")), Password);
    QVERIFY(!anyArgumentHolds(start, Password));
    QVERIFY(start.detached);
}

void TestWorkbenchLauncher::emptyPasswordKeepsItsPlace()
{
    auto w = window();
    // The logon is replaced after the window is built, so the empty password is what the start
    // reads.
    w->MainSession1->setLogon({QStringLiteral("APPS"), QString(), QStringLiteral("demo")});
    w->activateWindow();
    // F9 is sent as a key press to the window, so the window must be active before it is pressed.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(w.get(), Qt::Key_F9);
    QCOMPARE(m_fixture->processes.started.size(), 1);
    // The empty middle argument is still there, so the database stays the third argument.
    QCOMPARE(m_fixture->processes.started[0].arguments, (QStringList{"APPS", "", "demo"}));
    // With no password, no environment entries are set at all.
    QVERIFY(m_fixture->processes.started[0].environment.isEmpty());
}

void TestWorkbenchLauncher::failedStartIsSaid()
{
    auto w = window();
    // Marks the full path the launcher would use as failing, so the start reports an error instead
    // of succeeding.
    m_fixture->processes.failingPrograms << QDir(QCoreApplication::applicationDirPath()).filePath("JoinVandrel");
    clickControl(*w, QStringLiteral("BtnJoin"));
    // Exactly one message, and it must name the program.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QVERIFY(m_fixture->messages.shown[0].text.contains(QStringLiteral("JoinVandrel")));
}

// The first click has no SQL*Plus path, so it asks for one and then for a script; the second click
// has the path, so it asks only for the script.
void TestWorkbenchLauncher::sqlPlusAsksOnceThenStartsInTheTerminal()
{
    QTemporaryDir folder;
    const QString sqlPlus = makeFile(folder, QStringLiteral("sqlplus"));
    const QString script = makeFile(folder, QStringLiteral("my script.sql"));
    auto w = window();
    QString copyright, filter;
    {
        ModalAnswers answers;
        // Order matters: the path dialog comes first, then the file dialog.
        answers.add(answerPathDialog(QStringLiteral("SQL*Plus"), sqlPlus, true, nullptr, &copyright));
        answers.add(answerFileDialog(QString(), &filter)); // Cancel: the logon alone
        clickControl(*w, QStringLiteral("ToolButton15"));
        // Nothing pending means both dialogs really appeared.
        QCOMPARE(answers.pending(), 0);
    }
    QVERIFY2(copyright.contains(QStringLiteral("Oracle")) && copyright.contains(QStringLiteral("oracle.com")),
             qPrintable(copyright));
    QVERIFY2(filter.contains(QStringLiteral("*.sql")), qPrintable(filter));
    // The path typed with OK is stored in the global Options.
    QCOMPARE(Options.SqlPlus, sqlPlus);
    const QString relay = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SqlPlusRelay"));
    QCOMPARE(m_fixture->processes.started.size(), 1);
    vandrel::ProgramStart start = m_fixture->processes.started[0];
    // With no Terminal setting, x-terminal-emulator runs the relay with -e; the relay receives the
    // SQL*Plus path, user and database, and the password arrives through the environment.
    QCOMPARE(start.program, QStringLiteral("x-terminal-emulator"));
    QCOMPARE(start.arguments, (QStringList{"-e", relay, sqlPlus, "APPS", "demo"}));
    QCOMPARE(start.environment.value(QStringLiteral("VANDREL_PASSWORD")), Password);

    // The path now names a file: no path dialog; the chosen script is one argument.
    m_fixture->storeString(QStringLiteral("Terminal"), QStringLiteral("xterm -e"));
    {
        ModalAnswers answers;
        answers.add(answerFileDialog(script));
        clickControl(*w, QStringLiteral("ToolButton15"));
        // Only the file dialog was seen, so a stored path that names an existing file skips the
        // path dialog.
        QCOMPARE(answers.seen, QStringList{QStringLiteral("QFileDialog")});
    }
    // value(1) gives an empty ProgramStart if there was no second start, so the comparisons below
    // fail instead of reading past the list.
    start = m_fixture->processes.started.value(1);
    QCOMPARE(start.program, QStringLiteral("xterm"));
    // The script path "my script.sql" contains a blank but stays one argument, appended last.
    QCOMPARE(start.arguments, (QStringList{"-e", relay, sqlPlus, "APPS", "demo", script}));
    QVERIFY(!anyArgumentHolds(start, Password));
}

void TestWorkbenchLauncher::pathDialogCancelKeepsTheTypedPath()
{
    auto w = window();
    QString labels;
    {
        ModalAnswers answers;
        // The typed path names no real file, and the dialog is cancelled.
        answers.add(answerPathDialog(QStringLiteral("Telnet Client"), QStringLiteral("/no/such/telnet"), false, nullptr,
                                     &labels));
        clickControl(*w, QStringLiteral("btnTelnet"));
    }
    QCOMPARE(labels, QStringLiteral("|")); // no copyright line, no address
    // Even after Cancel, the typed path is kept and the tool is started with it, with no
    // arguments.
    QCOMPARE(Options.TelnetClient, QStringLiteral("/no/such/telnet"));
    QCOMPARE(m_fixture->processes.started.size(), 1);
    QCOMPARE(m_fixture->processes.started[0].program, QStringLiteral("/no/such/telnet"));
    QVERIFY(m_fixture->processes.started[0].arguments.isEmpty());
}

void TestWorkbenchLauncher::storedPathThatIsGoneIsShown()
{
    // Stored before the window is built, so the window loads this path into Options.
    m_fixture->storeString(QStringLiteral("FtpClient"), QStringLiteral("/gone/ftp"));
    auto w = window();
    QCOMPARE(Options.FtpClient, QStringLiteral("/gone/ftp"));
    QString shown;
    {
        ModalAnswers answers;
        answers.add(answerPathDialog(QStringLiteral("Ftp Client"), QStringLiteral("/gone/ftp"), true, &shown));
        clickControl(*w, QStringLiteral("ToolButton20"));
    }
    // The path dialog opened, since shown was filled, and it offered the stored path even though
    // that file does not exist.
    QCOMPARE(shown, QStringLiteral("/gone/ftp"));
}

// File > Connect reads the settings again: a path named in the path dialog with OK is in
// them by then, so it is still the tool's (and is what the close writes).
void TestWorkbenchLauncher::pathNamedWithOkOutlivesFileConnect_data()
{
    // Each row pairs a tool button with the title its path dialog must show.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("Telnet") << "btnTelnet" << "Telnet Client";
    QTest::newRow("Mail") << "btnMail" << "Mail Client";
    QTest::newRow("Forms designer") << "ToolButton16" << "Oracle*Forms Designer";
}

void TestWorkbenchLauncher::pathNamedWithOkOutlivesFileConnect()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QTemporaryDir folder;
    const QString tool = makeFile(folder, QStringLiteral("tool"));
    auto w = window();
    {
        ModalAnswers answers;
        answers.add(answerPathDialog(title, tool, true));
        // The Forms designer also asks for a module after its path; an empty answer cancels that,
        // and the designer then starts without one.
        if (button == QLatin1String("ToolButton16"))
            answers.add(answerFileDialog(QString()));
        clickControl(*w, button);
        QCOMPARE(answers.pending(), 0);
    }
    // Picks the Options field that belongs to the clicked button.
    const QString *field = button == QLatin1String("btnTelnet") ? &Options.TelnetClient
                           : button == QLatin1String("btnMail") ? &Options.MailClient
                                                                 : &Options.FormsDesigner;
    QCOMPARE(*field, tool);
    // Connect1 reloads the settings; the field must still hold the path named with OK.
    clickControl(*w, QStringLiteral("Connect1"));
    QCOMPARE(*field, tool);
    {
        ModalAnswers answers; // named: no path dialog again
        if (button == QLatin1String("ToolButton16"))
            answers.add(answerFileDialog(QString()));
        clickControl(*w, button);
        // No TfrmAppPath among the dialogs seen, so the stored path was used; the list of seen
        // dialogs is printed if this fails.
        QVERIFY2(answers.seen.filter(QStringLiteral("TfrmAppPath")).isEmpty(), qPrintable(answers.seen.join(u',')));
    }
    // Two starts, and the second is the named tool.
    QCOMPARE(m_fixture->processes.started.size(), 2);
    QCOMPARE(m_fixture->processes.started[1].program, tool);
}

// The GL Desktop Integrator path lasts for one run only: the second click in the same window skips
// the dialog, but a fresh Options and a new window leave it empty.
void TestWorkbenchLauncher::appsToolsAskAgainEachRun()
{
    QTemporaryDir folder;
    const QString client = makeFile(folder, QStringLiteral("client"));
    {
        auto w = window();
        ModalAnswers answers;
        answers.add(answerPathDialog(QStringLiteral("GL Desktop Integrator"), client, true));
        clickControl(*w, QStringLiteral("ToolButton22"));
        QCOMPARE(answers.pending(), 0);
        clickControl(*w, QStringLiteral("ToolButton22")); // named: no dialog this time
        QCOMPARE(answers.seen.size(), 1);
        // Closing the window within this scope lets whatever the close writes happen before the
        // reset below.
        w->close();
    }
    QCOMPARE(m_fixture->processes.started.size(), 2);
    // A new run starts without it.
    Options = hub::OptionsRec();
    auto next = window();
    QVERIFY(Options.GLDI.isEmpty());
    QVERIFY(Options.SmartClient.isEmpty());
}

// The address label reacts to the pointer: entering underlines it in red with a pointing cursor,
// leaving restores blue, no underline and the arrow cursor.
void TestWorkbenchLauncher::addressLabelHoverAndClick()
{
    hub::TfrmAppPath dialog;
    dialog.setTool(QStringLiteral("SQL*Plus"), QStringLiteral("(c)"), QStringLiteral("www.example.com"));
    dialog.show();
    QLabel *address = dialog.form().lblURL;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(address, &enter);
    QVERIFY(address->font().underline());
    QVERIFY(address->styleSheet().contains(QStringLiteral("red")));
    QCOMPARE(address->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(address, &leave);
    QVERIFY(!address->font().underline());
    QVERIFY(address->styleSheet().contains(QStringLiteral("blue")));
    QCOMPARE(address->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(address, Qt::LeftButton);
    QCOMPARE(m_fixture->processes.addresses, (QList<QUrl>{QUrl(QStringLiteral("http://www.example.com"))}));
    // Setting a tool with empty texts clears the address, so a second click must open nothing.
    dialog.setTool(QStringLiteral("Telnet Client"), QString(), QString());
    QTest::mouseClick(address, Qt::LeftButton);
    QCOMPARE(m_fixture->processes.addresses.size(), 1); // an empty address opens nothing
}

void TestWorkbenchLauncher::designersTakeTheModuleOnly()
{
    QTemporaryDir folder;
    const QString designer = makeFile(folder, QStringLiteral("designer"));
    const QString module = makeFile(folder, QStringLiteral("order entry.fmb"));
    auto w = window();
    // Setting both designer paths directly skips the path dialog, so only file dialogs are
    // answered.
    Options.FormsDesigner = Options.ReportsDesigner = designer;
    QString filter;
    {
        ModalAnswers answers;
        answers.add(answerFileDialog(module, &filter));
        // The second answer cancels, which belongs to the second designer, ToolButton17.
        answers.add(answerFileDialog(QString()));
        clickControl(*w, QStringLiteral("ToolButton16"));
        clickControl(*w, QStringLiteral("ToolButton17"));
    }
    QVERIFY2(filter.contains(QStringLiteral("*.fmb")), qPrintable(filter));
    QCOMPARE(m_fixture->processes.started.size(), 2);
    // A chosen module is passed as the only argument, with no logon arguments; Cancel leaves the
    // argument list empty.
    QCOMPARE(m_fixture->processes.started[0].arguments, QStringList{module});
    QVERIFY(m_fixture->processes.started[1].arguments.isEmpty());
    for (const auto &start : m_fixture->processes.started) {
        QCOMPARE(start.program, designer);
        // Designers get no password in the environment.
        QVERIFY(start.environment.isEmpty());
    }
}

void TestWorkbenchLauncher::everydayTools_data()
{
    // Columns: the setting's name, the command text stored in it, the control, and the expected
    // program and arguments; an empty program means the button must be hidden.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // Quotes group words and are removed: sh -c "echo 1" gives sh with {"-c", "echo 1"}.
    QTest::newRow("calculator") << "CalculatorCommand" << "sh -c \"echo 1\"" << "btncalc" << "sh"
                                << QStringList{"-c", "echo 1"};
    QTest::newRow("task list button") << "TaskManagerCommand" << "sh top" << "btnTaskman" << "sh" << QStringList{"top"};
    QTest::newRow("task list tool bar") << "TaskManagerCommand" << "sh top" << "sbTaskManager" << "sh"
                                        << QStringList{"top"};
    QTest::newRow("task list menu") << "TaskManagerCommand" << "sh top" << "TaskManager1" << "sh" << QStringList{"top"};
    // A quoted folder with a blank stays one argument.
    QTest::newRow("folder with blanks") << "ExplorerCommand" << "sh \"/home/my files\"" << "btnExplorer" << "sh"
                                        << QStringList{"/home/my files"};
    // The command is split into words and started directly, so ";" and the rest reach sh as plain
    // arguments.
    QTest::newRow("no shell reads it") << "DosWindowCommand" << "sh ; rm -rf /" << "btnDos" << "sh"
                                       << QStringList{";", "rm", "-rf", "/"};
    // A command whose program cannot be found hides its button, as does an empty command.
    QTest::newRow("missing program hides") << "WinzipCommand" << "no-such-archiver-xyz" << "btnwinzip" << ""
                                           << QStringList{};
    QTest::newRow("none set hides") << "NetscapeCommand" << "" << "btnnetscape" << "" << QStringList{};
}

void TestWorkbenchLauncher::everydayTools()
{
    QFETCH(QString, value);
    QFETCH(QString, command);
    QFETCH(QString, control);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // Stored before the window is built, since the window reads these commands when it is created.
    m_fixture->storeString(value, command);
    auto w = window();
    if (program.isEmpty()) {
        auto *button = w->findChild<QAbstractButton *>(control);
        // The button's page is shown first, so isVisible reflects the button itself and not a
        // hidden page.
        showPageOf(*w, button);
        QVERIFY(!button->isVisible());
        // A hidden button's tooltip names the setting, so the setting can be found and filled in.
        QVERIFY2(button->toolTip().contains(value), qPrintable(button->toolTip()));
        return;
    }
    clickControl(*w, control);
    QCOMPARE(m_fixture->processes.started.size(), 1);
    QCOMPARE(m_fixture->processes.started[0].program, program);
    QCOMPARE(m_fixture->processes.started[0].arguments, arguments);
}

void TestWorkbenchLauncher::documents_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Word") << "btnWord" << "letter.doc" << "*.doc";
    QTest::newRow("Excel") << "btnExcel" << "sheet.xls" << "*.xls";
    // The pattern keeps its case: "*.TXT", not "*.txt".
    QTest::newRow("Notepad") << "btnText" << "notes.TXT" << "*.TXT";
    QTest::newRow("Write") << "btnWrite" << "memo.wri" << "*.wri";
    QTest::newRow("Help Files") << "btnHelp" << "old.hlp" << "*.hlp";
}

// A document button asks for a file and hands it to the system as a document; it never starts a
// program.
void TestWorkbenchLauncher::documents()
{
    QFETCH(QString, control);
    QFETCH(QString, fileName);
    QFETCH(QString, pattern);
    QTemporaryDir folder;
    const QString file = makeFile(folder, fileName);
    auto w = window();
    QString filter;
    {
        ModalAnswers answers;
        // The first click cancels and opens nothing; the second answer serves the second click.
        answers.add(answerFileDialog(QString(), &filter)); // Cancel: nothing opens
        answers.add(answerFileDialog(file));
        clickControl(*w, control);
        QVERIFY(m_fixture->processes.documents.isEmpty());
        clickControl(*w, control);
    }
    // The filter comes from the first, cancelled dialog.
    QVERIFY2(filter.contains(pattern), qPrintable(filter));
    QCOMPARE(m_fixture->processes.documents, QStringList{file});
    QVERIFY(m_fixture->processes.started.isEmpty());
}

// The Miscellaneous tool bar hides the tools that are not installed; a separator stays
// only between two groups that both show a button.
void TestWorkbenchLauncher::missingToolsLeaveNoRunOfSeparators_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("separators");
    // All nine fixed-tool settings, each set to "sh" when the tool counts as found.
    const QStringList every{"RegeditCommand",  "WinipcfgCommand",         "TaskManagerCommand",
                            "ExplorerCommand", "DosWindowCommand",        "NetscapeCommand",
                            "InternetExplorerCommand", "WinzipCommand", "CalculatorCommand"};
    // Each row lists the separators that must be visible, in layout order.
    QTest::newRow("every tool found") << every
                                      << QStringList{"ToolSeparator6", "ToolSeparator7", "ToolSeparator8",
                                                     "ToolSeparator9", "ToolSeparator10"};
    // Even with no tool found, ToolSeparator6 and ToolSeparator7 stay visible.
    QTest::newRow("none found") << QStringList{} << QStringList{"ToolSeparator6", "ToolSeparator7"};
    QTest::newRow("only the archiver") << QStringList{"WinzipCommand"}
                                       << QStringList{"ToolSeparator6", "ToolSeparator7", "ToolSeparator10"};
    QTest::newRow("the calculator and the browser")
        << QStringList{"CalculatorCommand", "NetscapeCommand"}
        << QStringList{"ToolSeparator6", "ToolSeparator7", "ToolSeparator8"};
}

void TestWorkbenchLauncher::missingToolsLeaveNoRunOfSeparators()
{
    QFETCH(QStringList, found);
    QFETCH(QStringList, separators);
    for (FixedTool tool : AllFixedTools) {
        const QString value = fixedToolValue(tool);
        // A tool counts as found when its command is "sh"; every other tool gets an empty command.
        m_fixture->storeString(value, found.contains(value) ? QStringLiteral("sh") : QString());
    }
    auto w = window();
    auto *bar = w->findChild<QWidget *>(QStringLiteral("tbMisc"));
    // The bar's page is shown so that isVisible reports only the separators' own hiding.
    showPageOf(*w, bar);
    QStringList shown;
    const QLayout *layout = bar->layout();
    // Walks the layout in order, so both which separators show and their order are compared.
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *widget = layout->itemAt(i)->widget();
            widget && widget->objectName().startsWith(QLatin1String("ToolSeparator")) && widget->isVisible())
            shown << widget->objectName();
    QCOMPARE(shown, separators);
}

void TestWorkbenchLauncher::helpPageAndTexts()
{
    auto w = window();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // F1 and the sbHelp button must each open the same HTML help page as a document.
    QTest::keyClick(w.get(), Qt::Key_F1);
    clickControl(*w, QStringLiteral("sbHelp"));
    QCOMPARE(m_fixture->processes.documents.size(), 2);
    QVERIFY(m_fixture->processes.documents[0].endsWith(QStringLiteral("Html/SQL.htm")));
    // The opened page must exist on disk.
    QVERIFY(QFileInfo::exists(m_fixture->processes.documents[0]));

    const QList<QPair<QString, QString>> texts = {
        {"ExplainPlan1", "Explain Plan - Interpreting Execution Plans"},
        {"RuleOptimizer1", "Rule Optimizer Rankings"},
        {"OptimizerHints1", "Optimizer Hints"},
    };
    // Each action opens a top-level help window found by its exact title.
    for (const auto &[action, caption] : texts) {
        clickControl(*w, action);
        vandrel::TfrmHelp *help = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<vandrel::TfrmHelp *>(widget); candidate && candidate->windowTitle() == caption)
                help = candidate;
        QVERIFY2(help, qPrintable(caption));
        QVERIFY(help->isVisible());
        // The help window opens maximized, editable and with text loaded.
        QVERIFY(help->windowState() & Qt::WindowMaximized);
        QVERIFY(!help->rchHelp->isReadOnly()); // the workbench's help texts can be edited
        QVERIFY(!help->rchHelp->toPlainText().isEmpty());
    }
    // Loading the help texts shows no message.
    QVERIFY(m_fixture->messages.shown.isEmpty());
}

void TestWorkbenchLauncher::unreadableHelpTextIsReported()
{
    QTemporaryDir empty;
    // Both the current folder and VANDREL_DATA_DIR point to an empty folder, so the help text
    // cannot be found.
    const QString previousFolder = QDir::currentPath();
    const QByteArray previousData = qgetenv("VANDREL_DATA_DIR");
    QDir::setCurrent(empty.path());
    qputenv("VANDREL_DATA_DIR", empty.path().toLocal8Bit());
    auto w = window();
    clickControl(*w, QStringLiteral("RuleOptimizer1"));
    // Both are restored before any check, so a failing check cannot leave them changed for later
    // tests.
    QDir::setCurrent(previousFolder);
    qputenv("VANDREL_DATA_DIR", previousData);
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    // The report is one message beginning with "Non Oracle Error: ".
    QVERIFY2(m_fixture->messages.shown[0].text.startsWith(QStringLiteral("Non Oracle Error: ")),
             qPrintable(m_fixture->messages.shown[0].text));
    // No help window may be visible after the failure.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<vandrel::TfrmHelp *>(widget) || !widget->isVisible());
}

QTEST_MAIN(TestWorkbenchLauncher)
#include "test_workbench_launcher.moc"
