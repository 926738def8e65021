/*
 * Drives the query editor's window through clicks and triggered actions, and checks what its
 * SQL*Plus button, Help commands and Multi-Org button lead to. Each test runs between init and
 * cleanup: init resets the program state, installs the recorded services and the recording process
 * scope, and moves the current folder into a fresh temporary one before it builds the program;
 * cleanup undoes these steps in reverse. Started processes and opened documents are read back from
 * the recording launcher, message texts from the recorded services, and written files from disk
 * through fileBytesOrMissing. Help windows are found among the visible top-level widgets, because
 * they have no parent.
 */
#include "HelpCommands.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SqlPlusCommand.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "help/HelpWindow.h"
#include "launch/SqlPlusStart.h"
#include "multiorg/MultiOrgForm.h"
#include "options/OptionsRec.h"
#include "process/RecordingProcessLauncher.h"
#include "shell/ProgramShell.h"
#include "sound/SoundPlayer.h"
#include "widgets/Messages.h"
#include "SQLFormUi.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTest>

using querytest::QueryProgram;
using query::HelpCommands;
using query::SqlPlusCommand;

namespace {

// Reads a whole file, or gives the text "<missing>" when it cannot be opened, so a comparison
// against expected bytes fails with a readable value instead of matching an expected empty file.
QByteArray fileBytesOrMissing(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Collects only visible top-level help windows. The tests check that these windows have no parent,
// so they are found here rather than among the main window's children.
QList<vandrel::TfrmHelp *> helpWindows()
{
    QList<vandrel::TfrmHelp *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<vandrel::TfrmHelp *>(widget); help && help->isVisible())
            windows << help;
    return windows;
}

} // namespace

// The query editor's SQL*Plus button, its Help menu and its Multi-Org button.
class TestQueryTools : public QObject {
    Q_OBJECT
    std::unique_ptr<querytest::RecordedServices> m_services;
    // Declared after m_services, so it is destroyed before the services; cleanup also resets it
    // earlier, together with the program.
    std::unique_ptr<vandrel::RecordingProcessScope> m_processes;
    std::unique_ptr<QueryProgram> m_program;
    // Replaced by each init, which removes the previous test's folder; cleanup restores the old
    // current folder first, so no test goes on running inside a removed one.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previousFolder;

    // Valid only between init and cleanup, while m_program exists.
    query::TSQLForm &window() { return *m_program->window; }
    Ui::SQLForm &ui() { return window().form(); }

private slots:
    void init()
    {
        // Runs before anything is built, so each test starts from the same global state, including
        // query::Options.
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        m_processes = std::make_unique<vandrel::RecordingProcessScope>();
        // The default SQL*Plus file is written in the current folder: a fresh one per test.
        m_folder = std::make_unique<QTemporaryDir>();
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_folder->path());
        // Created last, after the current folder has moved, because the default SQL*Plus file is
        // written relative to the current folder.
        m_program = std::make_unique<QueryProgram>();
    }
    void cleanup()
    {
        // Help windows have no parent, so the program's teardown does not delete them; they are
        // deleted here to keep the next test's count at zero.
        for (vandrel::TfrmHelp *help : helpWindows())
            delete help;
        // Clears the editor's modified mark before the program is destroyed; the SQL*Plus tests
        // deliberately leave it set.
        if (m_program)
            window().form().rtfSQL->setModified(false);
        m_program.reset();
        m_processes.reset();
        QDir::setCurrent(m_previousFolder);
        m_services.reset();
    }

    // The connect line depends only on the logon: the password is quoted, and the "@database" part
    // is left out when the database is empty. The connect line of the "no executable" row is never
    // checked, because that case returns before it.
    void sqlPlus_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("connectLine");
        QTest::newRow("unnamed text") << false << "PROD" << "/opt/sqlplus" << "CONNECT scott/\"tiger\"@PROD";
        QTest::newRow("named text") << true << "PROD" << "/opt/sqlplus" << "CONNECT scott/\"tiger\"@PROD";
        QTest::newRow("no database") << false << "" << "/opt/sqlplus" << "CONNECT scott/\"tiger\"";
        QTest::newRow("no executable") << false << "PROD" << "" << "";
    }
    void sqlPlus()
    {
        QFETCH(bool, named);
        QFETCH(QString, database);
        QFETCH(QString, executable);
        QFETCH(QString, connectLine);
        vandrel::MemoEditor *editor = ui().rtfSQL;
        const QString namedFile = m_folder->filePath("mine.sql");
        if (named)
            editor->setFileName(namedFile);
        editor->setFocus();
        // Typed as two lines with Return, so the saved file shows the line break the editor
        // writes: "select *\r\nfrom dual".
        QTest::keyClicks(editor, "select *");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "from dual");
        // Set before the click so the check after it can show that the SQL*Plus step leaves the
        // caption alone.
        window().setWindowTitle("Query Vandrel: before");
        query::Options.SQLExeFile = executable;
        window().SQLSession->setLogon({"scott", "tiger", database});

        QTest::mouseClick(ui().btnSQLplus, Qt::LeftButton);

        // The text is saved first, whatever follows; the mark and the caption stay.
        const QString file = named ? namedFile : m_folder->filePath(SqlPlusCommand::DefaultFileName);
        QCOMPARE(fileBytesOrMissing(file), QByteArray("select *\r\nfrom dual"));
        QCOMPARE(QFileInfo(editor->fileName()).absoluteFilePath(), file);
        QVERIFY(editor->isModified());
        QCOMPARE(window().windowTitle(), QStringLiteral("Query Vandrel: before"));
        auto &started = m_processes->launcher.started;
        if (executable.isEmpty()) {
            QCOMPARE(m_services->messages.texts(),
                     QStringList{"SQL*Plus Executable is not set. Use the OPTIONS menu to set the SQL*PLUS "
                                 "Executable. Example: /opt/oracle/instantclient/sqlplus"});
            QCOMPARE(m_services->messages.shown.first().kind, vandrel::MessageService::Kind::Error);
            QVERIFY(started.isEmpty());
            return;
        }
        QCOMPARE(m_services->messages.texts(), QStringList());
        // Exactly one process is started for one click.
        QCOMPARE(started.size(), 1);
        // The relay in the terminal: SQL*Plus, user, database and the file; the password
        // only in its environment.
        const QStringList arguments = started.first().arguments;
        // Only the last four arguments are compared: the relay's own, after whatever the terminal
        // program itself needs.
        QCOMPARE(arguments.mid(arguments.size() - 4), (QStringList{executable, "scott", database, file}));
        // Checks the program name and every argument together, so the password appears nowhere on
        // the command line.
        QVERIFY(!(QStringList(started.first().program) + arguments).join(' ').contains("tiger"));
        QCOMPARE(started.first().environment.value(QString::fromLatin1(vandrel::PasswordVariable)),
                 QStringLiteral("tiger"));
        QCOMPARE(vandrel::sqlPlusConnectLine(window().SQLSession->logon()), connectLine);
        // The script line puts the file path in double quotes after "@", so a path with spaces
        // stays one argument.
        QCOMPARE(vandrel::sqlPlusScriptLine(file), "@\"" + file + "\"");
    }

    // SQL*Plus reads its script as UTF-8: the text goes to its file in UTF-8, without a
    // byte-order mark, whatever the file was read in; the file is UTF-8 from then on, so
    // the next save writes the same bytes and asks nothing.
    void sqlPlusScriptIsUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("select '\u20AC \u201Cx\u201D' from dual\r\n");
        QByteArray utf16 = QByteArray("\xFF\xFE");
        // Builds the UTF-16 form after its mark, each character as its low byte followed by its
        // high byte.
        for (const QChar c : text)
            utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
        QTest::newRow("UTF-16") << utf16;
        QTest::newRow("Windows-1252") << QByteArray("select '\x80 \x93x\x94' from dual\r\n");
        QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + text.toUtf8();
    }
    void sqlPlusScriptIsUtf8()
    {
        QFETCH(QByteArray, bytes);
        const QString file = m_folder->filePath("mine.sql");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
        vandrel::MemoEditor *editor = ui().rtfSQL;
        editor->loadFromFile(file);
        editor->setFocus();
        // Ctrl+End moves to the end of the text, so the addition comes after the loaded final line
        // break.
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, "-- ");
        // Sent as a key event carrying only text, because the character has no key code of its
        // own.
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QStringLiteral("\u03A9"), Qt::NoModifier);
        query::Options.SQLExeFile = QStringLiteral("/opt/sqlplus");
        window().SQLSession->setLogon({"scott", "tiger", "PROD"});
        QTest::mouseClick(ui().btnSQLplus, Qt::LeftButton);
        // The expected bytes are the loaded text, now UTF-8 and without a mark, plus the typed "--
        // " and the character, with no final line break.
        const QByteArray utf8 = QStringLiteral("select '\u20AC \u201Cx\u201D' from dual\r\n-- \u03A9").toUtf8();
        QCOMPARE(fileBytesOrMissing(file), utf8);
        QCOMPARE(m_processes->launcher.started.size(), 1);
        QCOMPARE(m_services->messages.texts(), QStringList());
        // A plain save after the SQL*Plus save must ask nothing, write the same bytes and clear
        // the modified mark.
        QTest::mouseClick(ui().SaveBtn, Qt::LeftButton);
        QCOMPARE(m_services->messages.texts(), QStringList());
        QCOMPARE(fileBytesOrMissing(file), utf8);
        QVERIFY(!editor->isModified());
    }

    void helpTexts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        // Each row names either a push button (fcShapeBtn1 on the TkProf page) or a menu action;
        // both must open the same help text.
        QTest::newRow("Explain Plan") << "ExplainPlan1" << "Explain Plan - Interpreting Execution Plans";
        QTest::newRow("Rule Optimizer") << "RuleOptimizer1" << "Rule Optimizer Rankings";
        QTest::newRow("Optimizer Hints") << "OptimizerHints1" << "Optimizer Hints";
        QTest::newRow("Tkprof") << "Tkprof1" << "TkProf - SQL Tracing Utility";
        QTest::newRow("TkProf page's Help") << "fcShapeBtn1" << "TkProf - SQL Tracing Utility";
    }
    void helpTexts()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        // Used twice, so the check that windows.size() equals time proves that a second use opens
        // a second window instead of reusing the first.
        for (int time = 1; time <= 2; ++time) {
            if (auto *button = window().findChild<QPushButton *>(command))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                window().findChild<QAction *>(command)->trigger();
            // Each use is another window: maximised, read-only, with its text.
            const QList<vandrel::TfrmHelp *> windows = helpWindows();
            QCOMPARE(windows.size(), time);
            for (vandrel::TfrmHelp *help : windows) {
                QCOMPARE(help->windowTitle(), caption);
                QVERIFY(help->windowState() & Qt::WindowMaximized);
                QVERIFY(help->rchHelp->isReadOnly());
                // More than 200 characters serves as the sign that the real help text was loaded,
                // not an empty or placeholder text.
                QVERIFY(help->rchHelp->toPlainText().size() > 200);
                QVERIFY(!help->parent());
            }
        }
        QCOMPARE(m_services->messages.texts(), QStringList());
    }

    // Help windows have no owner: closing the main window still ends the program.
    void closingTheWindowEndsTheProgramWithHelpOpen()
    {
        window().show();
        ui().ExplainPlan1->trigger();
        QCOMPARE(helpWindows().size(), 1);
        // A zero-delay timer closes the window only after the event loop below has started.
        QTimer::singleShot(0, &window(), [this] { window().close(); });
        // Should the program go on, this ends the loop with another code.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); });
        // A result of 0 means the loop ended after the close; 7 would mean only the five-second
        // timer ended it.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window().isVisible());
    }

    void helpPage()
    {
        ui().Contents1->trigger();
        // The Contents command opens one document through the launcher; no help window is created
        // for it.
        QCOMPARE(m_processes->launcher.documents.size(), 1);
        QVERIFY(m_processes->launcher.documents.first().endsWith("Html/query.htm"));
        // The named file must exist on disk and be the program's page; a missing file yields
        // "<missing>", which fails this check.
        QVERIFY(fileBytesOrMissing(m_processes->launcher.documents.first()).contains("<title>Query Vandrel"));
    }

    void multiOrgDialog()
    {
        int shown = 0;
        // The callback runs when the modal dialog appears and rejects it, so the click returns;
        // shown proves that it ran exactly once.
        querytest::ModalDriver driver({}, [this, &shown](QDialog &dialog) {
            QVERIFY(qobject_cast<vandrel::TMultiOrgForm *>(&dialog));
            // Over the editor's window, not at the screen's corner.
            QCOMPARE(dialog.parentWidget(), static_cast<QWidget *>(&window()));
            const QPoint offset = dialog.frameGeometry().center() - window().frameGeometry().center();
            // The tolerance is the window's frame thickness plus two pixels; with a frame width of
            // 810 and a client width of 803, the dialog's centre may differ from the window's by
            // up to 9 pixels on each axis.
            const int frame = window().frameGeometry().width() - window().width() + 2;
            QVERIFY(qAbs(offset.x()) <= frame && qAbs(offset.y()) <= frame);
            ++shown;
            dialog.reject();
        });
        QTest::mouseClick(ui().btnOrgFilter, Qt::LeftButton);
        QCOMPARE(shown, 1);
    }
};

QTEST_MAIN(TestQueryTools)
#include "test_query_tools.moc"
