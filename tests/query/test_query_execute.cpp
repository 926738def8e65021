#include "DataModule.h"
#include "dbwidgets/LogonDialog.h"
#include "shell/LogonController.h"
#include "QueryTestSupport.h"
#include "support/DemoLogon.h"
#include "SQLForm.h"
#include "StatementRunner.h"
#include "bindvars/BindVariableStore.h"
#include "bindvars/ParamEditor.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/NavigatorImages.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "support/DemoCopy.h"
#include "support/FilterDialogDriver.h"
#include "SQLFormUi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

using vandrel::testing::FilterCriterion;
using vandrel::testing::FilterDialogDriver;
using vandrel::ProgramCommandLine;
using querytest::BindDialogDriver;
using querytest::QueryProgram;
using querytest::setBindRow;

namespace {

// A statement that runs for minutes unless it is broken off.
const QString LongStatement = vandrel::testing::longStatementText();

} // namespace

// Execute SQL against the demo database: bind variables asked, declared and remembered,
// the result in the grid, the elapsed time, errors placing the caret, Stop SQL, and one
// statement at a time.
class TestQueryExecute : public QObject {
    Q_OBJECT
    std::unique_ptr<querytest::RecordedServices> m_services;
    std::unique_ptr<QueryProgram> m_program;

    query::TSQLForm &window() { return *m_program->window; }
    vdb::DataSet &result() { return *window().dbsetGrid2; }
    // The first column of every row of the result, sorted.
    QStringList sortedFirstColumn()
    {
        result().fetchAll();
        QStringList values;
        for (int row = 0; row < result().recordCount(); ++row)
            values << result().text(row, 0);
        values.sort();
        return values;
    }

private slots:
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        m_program = std::make_unique<QueryProgram>(ProgramCommandLine::fromText("SCOTT tiger demo"));
        QVERIFY(window().SQLSession->isConnected());
    }
    void cleanup()
    {
        m_program.reset();
        m_services.reset();
    }

    void selectFromDual()
    {
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select * from dual")));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(result().fieldNames(), QStringList{"DUMMY"});
        QCOMPARE(result().fieldDef(0).displayWidth, 7); // the name and two characters
        QVERIFY(!window().form().wwDBGrid1->isHidden());
        QCOMPARE(window().form().wwDBGrid1->dataSet(), &result());
        QVERIFY(QRegularExpression("^Elapsed: \\d+ ms$").match(window().form().ElapsedPanel->text()).hasMatch());
        QCOMPARE(querytest::playedSounds(m_services->sounds), QStringList{"wav\\Beep.Wav"});
    }

    // At least the name and two characters; short text columns as wide as their values.
    void columnWidths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("one-character text") << "DUMMY" << int(vdb::FieldType::String) << 1 << 7;
        QTest::newRow("text wider than its name") << "JOB" << int(vdb::FieldType::String) << 9 << 9;
        QTest::newRow("long text capped") << "DESCRIPTION" << int(vdb::FieldType::String) << 240 << 30;
        QTest::newRow("number") << "SAL" << int(vdb::FieldType::Float) << 0 << 5;
        QTest::newRow("date") << "HIREDATE" << int(vdb::FieldType::Date) << 0 << 10;
    }
    void columnWidths()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(int, size);
        vdb::FieldDef field;
        field.name = name;
        field.type = vdb::FieldType(type);
        field.size = size;
        QTEST(query::StatementRunner::displayWidth(field), "width");
    }

    // String, number and date variables, confirmed in the dialog, bound and remembered:
    // the next run offers the same values.
    void bindVariablesAreAskedBoundAndRemembered()
    {
        const QString sql = QStringLiteral("select ename, sal, hiredate\n"
                                           "  from emp\n"
                                           " where job = :JOB and sal > :SAL\n"
                                           "   and hiredate > :HIRED\n"
                                           " order by ename");
        BindDialogDriver first([](TfrmParamEditor &dialog) {
            setBindRow(dialog, "JOB", 3, "SALESMAN");
            setBindRow(dialog, "SAL", 1, "1249.5");
            setBindRow(dialog, "HIRED", 2, "02/21/1981");
        });
        QVERIFY(querytest::executeAndWait(window(), sql));
        QCOMPARE(first.timesShown(), 1);
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        // Salesmen earning more than 1249.5, hired after 21 Feb 1981 (not ALLEN, hired the day before).
        QStringList names;
        for (int row = 0; row < result().recordCount(); ++row)
            names << result().text(row, 0);
        QCOMPARE(names, (QStringList{"MARTIN", "TURNER", "WARD"}));
        // Kept until the next Execute replaces them: a filter reopens the statement.
        QCOMPARE(result().variables().size(), 3);
        QCOMPARE(querytest::storedBindValue("JOB"), QStringLiteral("3;SALESMAN"));
        QCOMPARE(querytest::storedBindValue("SAL"), QStringLiteral("1;1249.5"));
        QCOMPARE(querytest::storedBindValue("HIRED"), QStringLiteral("2;02/21/1981"));

        QStringList offered;
        BindDialogDriver second([&offered](TfrmParamEditor &dialog) {
            for (int row = 0; row < dialog.Labels.size(); ++row)
                offered << dialog.Labels[row]->text() + "=" + dialog.Combos[row]->currentText() + ":"
                               + TfrmParamEditor::valueText(dialog.Edits[row]);
        });
        QVERIFY(querytest::executeAndWait(window(), sql));
        QCOMPARE(offered, (QStringList{"JOB=String:SALESMAN", "SAL=Number:1249.5", "HIRED=DateTime:02/21/1981"}));
        QCOMPARE(result().recordCount(), 3);
    }

    // A stored number that does not convert, bound after a cancelled dialog, ends the
    // command before anything runs; the grid stays hidden.
    void refusedNumberRunsNothing()
    {
        {
            const auto store = vandrel::SettingsStore::open(bindvars::VariablesKeyPath);
            QVERIFY(store);
            store->writeString(QStringLiteral("N"), QStringLiteral("1;abc"));
        }
        BindDialogDriver driver([](TfrmParamEditor &dialog) { dialog.reject(); });
        QVERIFY(!querytest::executeAndWait(window(), QStringLiteral("select :n from dual")));
        QCOMPARE(driver.timesShown(), 1);
        QCOMPARE(m_services->messages.texts(),
                 QStringList{"Non Oracle Error: 'abc' is not a valid floating point value"});
        QCOMPARE(querytest::playedSounds(m_services->sounds), QStringList{"wav\\Sigh.Wav"});
        QVERIFY(!window().runner().isRunning());
        QVERIFY(window().form().wwDBGrid1->isHidden());
        QVERIFY(window().form().ExecuteSQLBTn->isEnabled());
    }

    // Rows beyond the first fetch buffer still arrive after the completion.
    void laterFetchesArrive()
    {
        BindDialogDriver driver([](TfrmParamEditor &dialog) { setBindRow(dialog, "ROWS_WANTED", 1, "3000"); });
        QVERIFY(querytest::executeAndWait(
            window(), QStringLiteral("with r (n) as (select 1 from dual union all select n + 1 from r where n < :ROWS_WANTED)\n"
                                     "select n from r")));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        result().fetchAll();
        QCOMPARE(result().recordCount(), 3000);
    }

    // The database's error position becomes the caret's line and column in the editor
    // and the message's location.
    void errorPlacesTheCaret()
    {
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select ename,\n       sal\n  from emp whre sal > 0")));
        QCOMPARE(m_services->messages.shown.size(), 1);
        const QString text = m_services->messages.shown[0].text;
        QVERIFY2(text.startsWith("Oracle Error: ") && text.contains(" at Line:2 Column:"), qPrintable(text));
        QCOMPARE(window().form().rtfSQL->caretLine(), 2);
        QCOMPARE(query::Options.ErrorLine, 2);
        QCOMPARE(window().form().rtfSQL->caretColumn(), query::Options.ErrorColumn);
        QVERIFY(text.endsWith(QStringLiteral("Column:%1").arg(query::Options.ErrorColumn)));
        // The thread's error sound, then the completion handler's sound.
        QCOMPARE(querytest::playedSounds(m_services->sounds), (QStringList{"wav\\Help.Wav", "wav\\Beep.Wav"}));
        QVERIFY(!window().form().wwDBGrid1->isHidden());
        QVERIFY(!result().isActive());
    }

    // Stop SQL breaks a long statement; the thread reports the break and the window is
    // free for the next statement. While it ran, a second Execute was refused.
    void stopBreaksALongStatement()
    {
        Ui::SQLForm &ui = window().form();
        ui.rtfSQL->setText(LongStatement);
        QSignalSpy running(&window().runner(), &query::StatementRunner::runningChanged);
        ui.ExecuteSQLBTn->click();
        QCOMPARE(running.size(), 1);
        QVERIFY(window().runner().isRunning());
        QVERIFY(!ui.ExecuteSQLBTn->isEnabled());
        QVERIFY(!ui.ExecuteSQL1->isEnabled());
        QVERIFY(ui.wwDBGrid1->isHidden());
        QVERIFY(ui.wwDBGrid1->dataSet() == nullptr); // the grid lets go while the thread owns it
        QTRY_VERIFY_WITH_TIMEOUT(window().SQLSession->isExecuting(), 5000);

        QVERIFY(!window().runner().execute()); // refused: one statement at a time
        window().ExecuteSQL1Click();
        QCOMPARE(running.size(), 1);

        ui.StopSQLBtn->click();
        // The statement alone would run for many minutes: an end with the break's message
        // within the generous wait is Stop's doing.
        QVERIFY(running.wait(120000));
        QCOMPARE(running.last().at(0).toBool(), false);
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY2(m_services->messages.shown[0].text.startsWith("Oracle Error: "),
                 qPrintable(m_services->messages.shown[0].text));
        QVERIFY(ui.ExecuteSQLBTn->isEnabled());
        QVERIFY(ui.ExecuteSQL1->isEnabled());

        m_services->messages.shown.clear();
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select count(*) from emp")));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(result().text(0, 0), QStringLiteral("14"));
    }

    // Stop SQL pressed in the instant between the start and the statement reaching the
    // database (held here by the session lock, as a reconnect or a busy session holds
    // it): the break is repeated until it lands, so the count does not run for minutes.
    void stopBeforeTheStatementStartsIsNotLost()
    {
        Ui::SQLForm &ui = window().form();
        ui.rtfSQL->setText(LongStatement);
        QSignalSpy running(&window().runner(), &query::StatementRunner::runningChanged);
        {
            vdb::SessionLock hold(*window().SQLSession);
            ui.ExecuteSQLBTn->click();
            QVERIFY(window().runner().isRunning());
            QVERIFY(!window().SQLSession->isExecuting());
            ui.StopSQLBtn->click();
        }
        QVERIFY(running.wait(20000));
        QCOMPARE(running.last().at(0).toBool(), false);
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY2(m_services->messages.shown[0].text.startsWith("Oracle Error: "),
                 qPrintable(m_services->messages.shown[0].text));
        QVERIFY(!result().isActive());
    }

    void stopWithNothingRunningDoesNothing()
    {
        window().form().StopSQLBtn->click();
        QVERIFY(m_services->messages.shown.isEmpty());
    }

    // Closing the window while a statement runs breaks it and waits for it.
    void closeBreaksARunningStatement()
    {
        window().form().rtfSQL->setText(LongStatement);
        window().ExecuteSQLBTnClick();
        QVERIFY(window().runner().isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(window().SQLSession->isExecuting(), 10000);
        QVERIFY(window().close());
        QVERIFY(!window().runner().isRunning());
        QVERIFY(!result().isActive()); // broken: the count alone runs for many minutes
    }

    // Each statement runs in a fresh database session: the Connect button's date format
    // does not reach it.
    void executeReconnects()
    {
        int connects = 0;
        connect(window().SQLSession, &vdb::Session::connected, this, [&connects] { ++connects; });
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select 1 from dual")));
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select 2 from dual")));
        QCOMPARE(connects, 2);
    }

    // Execute before any logon: the reconnect fails in the launch; nothing runs and the
    // grid stays hidden.
    void executeWithoutLogon()
    {
        m_program = std::make_unique<QueryProgram>();
        QVERIFY(!querytest::executeAndWait(window(), QStringLiteral("select * from dual")));
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY(m_services->messages.shown[0].text.startsWith("Oracle Error: ")
                || m_services->messages.shown[0].text.startsWith("Non Oracle Error: "));
        QVERIFY(window().form().wwDBGrid1->isHidden());
        QVERIFY(window().form().ExecuteSQLBTn->isEnabled());
    }

    // The session has no rollback on disconnect: the reconnect before the next statement
    // and the end of the program commit what a statement changed, as a normal logoff does.
    void changesSurviveTheNextExecuteAndTheClose()
    {
        QTemporaryDir folder;
        QVERIFY(vandrel::testing::copyDemoDatabase(folder.path()));
        m_program = std::make_unique<QueryProgram>(ProgramCommandLine::fromText("SCOTT tiger " + folder.path()));
        QVERIFY(window().SQLSession->isConnected());
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("update emp set sal = 1234 where empno = 7369")));
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select sal from emp where empno = 7369")));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(result().text(0, 0), QStringLiteral("1234"));

        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("update emp set sal = 4321 where empno = 7369")));
        m_services->messages.replies = {QMessageBox::No}; // do not save the editor's text
        QVERIFY(window().close());
        m_program.reset();
        QVERIFY2(m_services->messages.texts().filter("Error").isEmpty(),
                 qPrintable(m_services->messages.texts().join('\n')));

        vdb::Session later;
        later.setLogon({QStringLiteral("SCOTT"), QString(), folder.path()});
        later.connect();
        vdb::DataSet check;
        check.setSession(&later);
        check.setSqlText(QStringLiteral("select sal from emp where empno = 7369"));
        check.open();
        QCOMPARE(check.text(0, 0), QStringLiteral("4321"));
    }

    // The Filter button reopens the result of a statement with bind variables: the
    // variables are still declared, and the filtered rows come.
    void filterReopensABoundStatement()
    {
        Ui::SQLForm &ui = window().form();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        BindDialogDriver bind([](TfrmParamEditor &dialog) { setBindRow(dialog, "DEPT", 1, "20"); });
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select ename, sal from emp where deptno = :DEPT")));
        ui.PageControl1->setCurrentIndex(1);
        QToolButton *filterButton = ui.wwDBNavigator1->toolButton(window().Filter);
        QVERIFY(filterButton && filterButton->isEnabled());

        FilterDialogDriver filter({{"SAL", ">", "2000", ""}});
        QTest::mouseClick(filterButton, Qt::LeftButton);
        QCOMPARE(filter.timesShown(), 1);
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QVERIFY(result().isActive());
        QCOMPARE(sortedFirstColumn(), (QStringList{"FORD", "JONES", "SCOTT"}));
        QVERIFY(result().sqlText().contains(":DEPT"));
    }

    // The Filter button stays usable after a filter: the result reopens while the closing
    // dialog still holds the activation, and the user filters again at once.
    void filterTwiceInARow()
    {
        Ui::SQLForm &ui = window().form();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select ename, sal, deptno from emp")));
        ui.PageControl1->setCurrentIndex(1);
        QToolButton *filterButton = ui.wwDBNavigator1->toolButton(window().Filter);
        QVERIFY(filterButton && filterButton->isEnabled());

        const QList<QList<FilterCriterion>> rounds = {{{"SAL", ">", "2000", ""}},
                                                        {{"DEPTNO", "=", "20", ""}}};
        for (const auto &criteria : rounds) {
            FilterDialogDriver filter(criteria);
            QTest::mouseClick(filterButton, Qt::LeftButton);
            QCOMPARE(filter.timesShown(), 1);
            QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
            // The window manager gives the activation back to the window as the dialog closes.
            window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window()));
            QTRY_VERIFY(filterButton->isEnabled());
            QCOMPARE(window().Filter->buttonImage(), vandrel::NavigatorImage::FilterEditor);
        }
        // Both criteria hold: the second filter read the first one's condition back.
        QCOMPARE(sortedFirstColumn(), (QStringList{"FORD", "JONES", "SCOTT"}));
    }

    // While a statement runs the Filter handler shows no dialog; an error in the dialog goes to the window's HandleExcepts (its sound included).
    void filterRefusedWhileRunningAndReportsThroughTheWindow()
    {
        Ui::SQLForm &ui = window().form();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select ename, sal from emp")));
        ui.PageControl1->setCurrentIndex(1);
        QVERIFY(window().Filter->isEnabled());

        ui.rtfSQL->setText(LongStatement);
        ui.ExecuteSQLBTn->click();
        QVERIFY(window().runner().isRunning());
        {
            FilterDialogDriver unseen({});
            window().FilterClick();
            QCoreApplication::processEvents(); // what is still queued arrives now
            QCOMPARE(unseen.timesShown(), 0);
        }
        QSignalSpy running(&window().runner(), &query::StatementRunner::runningChanged);
        ui.StopSQLBtn->click();
        QVERIFY(running.wait(10000));

        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select ename, sal from emp")));
        ui.PageControl1->setCurrentIndex(0);
        ui.PageControl1->setCurrentIndex(1);
        m_services->messages.shown.clear();
        m_services->sounds.clear();
        query::Options.SoundEffects = true;
        FilterDialogDriver refused({{"SAL", "=", "abc", ""}});
        QTest::mouseClick(ui.wwDBNavigator1->toolButton(window().Filter), Qt::LeftButton);
        QCOMPARE(refused.timesShown(), 1);
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY2(m_services->messages.shown[0].text.startsWith("Non Oracle Error: "),
                 qPrintable(m_services->messages.shown[0].text));
        QCOMPARE(querytest::playedSounds(m_services->sounds), QStringList{"wav\\Sigh.Wav"});
    }

    // Connect breaks a running statement only when the logon succeeded.
    void connectBreaksTheStatementOnlyAfterALogon()
    {
        Ui::SQLForm &ui = window().form();
        ui.rtfSQL->setText(LongStatement);
        ui.ExecuteSQLBTn->click();
        QTRY_VERIFY_WITH_TIMEOUT(window().SQLSession->isExecuting(), 5000);
        window().dataModule().logon().setLogonPrompt([](vandrel::LogonDialog &dialog) {
            dialog.reject();
            return false;
        });
        ui.btnConnect->click();
        QCoreApplication::processEvents(); // what is still queued arrives now
        QVERIFY(window().runner().isRunning());

        QSignalSpy running(&window().runner(), &query::StatementRunner::runningChanged);
        window().dataModule().logon().setLogonPrompt([](vandrel::LogonDialog &dialog) {
            dialog.usernameEdit()->setText(QStringLiteral("SCOTT"));
            dialog.passwordEdit()->setText(QStringLiteral("tiger"));
            dialog.databaseCombo()->setEditText(QStringLiteral("demo"));
            return dialog.attemptLogon();
        });
        ui.btnConnect->click();
        QVERIFY(!window().runner().isRunning());
        QVERIFY(!result().isActive()); // broken: the count alone runs for many minutes
        QVERIFY(window().SQLSession->isConnected());
    }

    // The navigator and the Filter button follow the Data page and the result.
    void navigatorFollowsThePage()
    {
        Ui::SQLForm &ui = window().form();
        ui.PageControl1->setCurrentIndex(1);
        QVERIFY(!ui.wwDBNavigator1->isEnabled());
        QCOMPARE(window().Filter->buttonImage(), vandrel::NavigatorImage::FilterEditorOff);
        ui.PageControl1->setCurrentIndex(0);
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select * from emp")));
        ui.PageControl1->setCurrentIndex(1);
        QVERIFY(ui.wwDBNavigator1->isEnabled());
        QVERIFY(window().Filter->isEnabled());
        QCOMPARE(window().Filter->buttonImage(), vandrel::NavigatorImage::FilterEditor);
        QCOMPARE(ui.GlyphPanel->property("glyphIndex").toInt(), 1);
        ui.PageControl1->setCurrentIndex(5);
        QVERIFY(!ui.wwDBNavigator1->isEnabled());
        QCOMPARE(ui.GlyphPanel->property("glyphIndex").toInt(), 7);
    }
};

QTEST_MAIN(TestQueryExecute)
#include "test_query_execute.moc"
