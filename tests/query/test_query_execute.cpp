#include "DataModule.h"
#include "QueryTestSupport.h"
#include "support/DemoLogon.h"
#include "SQLForm.h"
#include "StatementRunner.h"
#include "bindvars/BindVariableStore.h"
#include "bindvars/ParamEditor.h"
#include "core/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/NavigatorImages.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "SQLFormUi.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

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
    vandrel::RecordingMessageService m_messages;
    vandrel::RecordingSoundPlayer m_sounds;
    std::unique_ptr<QueryProgram> m_program;

    query::TSQLForm &window() { return *m_program->window; }
    vdb::DataSet &result() { return *window().dbsetGrid2; }

private slots:
    void init()
    {
        querytest::resetProgramState();
        vandrel::setMessageService(&m_messages);
        vandrel::setSoundPlayer(&m_sounds);
        m_messages.shown.clear();
        m_sounds.clear();
        m_program = std::make_unique<QueryProgram>(ProgramCommandLine::fromText("SCOTT tiger demo"));
        QVERIFY(window().SQLSession->isConnected());
    }
    void cleanup()
    {
        m_program.reset();
        vandrel::setMessageService(nullptr);
        vandrel::setSoundPlayer(nullptr);
    }

    void selectFromDual()
    {
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select * from dual")));
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QCOMPARE(result().fieldNames(), QStringList{"DUMMY"});
        QCOMPARE(result().fieldDef(0).displayWidth, 7); // the name and two characters
        QVERIFY(!window().form().wwDBGrid1->isHidden());
        QCOMPARE(window().form().wwDBGrid1->dataSet(), &result());
        QVERIFY(QRegularExpression("^Elapsed: \\d+ ms$").match(window().form().ElapsedPanel->text()).hasMatch());
        QCOMPARE(querytest::playedSounds(m_sounds), QStringList{"wav\\Beep.Wav"});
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
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        // Salesmen earning more than 1249.5, hired after 21 Feb 1981 (not ALLEN, hired the day before).
        QStringList names;
        for (int row = 0; row < result().recordCount(); ++row)
            names << result().text(row, 0);
        QCOMPARE(names, (QStringList{"MARTIN", "TURNER", "WARD"}));
        QVERIFY(result().variables().isEmpty()); // removed once the grid shows the result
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
        QCOMPARE(m_messages.texts(), QStringList{"Non Oracle Error: 'abc' is not a valid floating point value"});
        QCOMPARE(querytest::playedSounds(m_sounds), QStringList{"wav\\Sigh.Wav"});
        QVERIFY(!window().runner().isRunning());
        QVERIFY(window().form().wwDBGrid1->isHidden());
        QVERIFY(window().form().ExecuteSQLBTn->isEnabled());
    }

    // Rows beyond the first fetch buffer still arrive after the variables are gone.
    void laterFetchesNeedNoVariables()
    {
        BindDialogDriver driver([](TfrmParamEditor &dialog) { setBindRow(dialog, "ROWS_WANTED", 1, "3000"); });
        QVERIFY(querytest::executeAndWait(
            window(), QStringLiteral("with r (n) as (select 1 from dual union all select n + 1 from r where n < :ROWS_WANTED)\n"
                                     "select n from r")));
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QVERIFY(result().variables().isEmpty());
        result().fetchAll();
        QCOMPARE(result().recordCount(), 3000);
    }

    // The database's error position becomes the caret's line and column in the editor
    // and the message's location.
    void errorPlacesTheCaret()
    {
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select ename,\n       sal\n  from emp whre sal > 0")));
        QCOMPARE(m_messages.shown.size(), 1);
        const QString text = m_messages.shown[0].text;
        QVERIFY2(text.startsWith("Oracle Error: ") && text.contains(" at Line:2 Column:"), qPrintable(text));
        QCOMPARE(window().form().rtfSQL->caretLine(), 2);
        QCOMPARE(query::Options.ErrorLine, 2);
        QCOMPARE(window().form().rtfSQL->caretColumn(), query::Options.ErrorColumn);
        QVERIFY(text.endsWith(QStringLiteral("Column:%1").arg(query::Options.ErrorColumn)));
        // The thread's error sound, then the completion handler's sound.
        QCOMPARE(querytest::playedSounds(m_sounds), (QStringList{"wav\\Help.Wav", "wav\\Beep.Wav"}));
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
        QElapsedTimer clock;
        clock.start();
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
        QVERIFY(running.wait(10000));
        QCOMPARE(running.last().at(0).toBool(), false);
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown[0].text.startsWith("Oracle Error: "), qPrintable(m_messages.shown[0].text));
        QVERIFY(ui.ExecuteSQLBTn->isEnabled());
        QVERIFY(ui.ExecuteSQL1->isEnabled());

        m_messages.shown.clear();
        QVERIFY(querytest::executeAndWait(window(), QStringLiteral("select count(*) from emp")));
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QCOMPARE(result().text(0, 0), QStringLiteral("14"));
    }

    void stopWithNothingRunningDoesNothing()
    {
        window().form().StopSQLBtn->click();
        QVERIFY(m_messages.shown.isEmpty());
    }

    // Closing the window while a statement runs breaks it and waits for it.
    void closeBreaksARunningStatement()
    {
        window().form().rtfSQL->setText(LongStatement);
        window().ExecuteSQLBTnClick();
        QVERIFY(window().runner().isRunning());
        QTest::qWait(100);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(window().close());
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!window().runner().isRunning());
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
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY(m_messages.shown[0].text.startsWith("Oracle Error: ") || m_messages.shown[0].text.startsWith("Non Oracle Error: "));
        QVERIFY(window().form().wwDBGrid1->isHidden());
        QVERIFY(window().form().ExecuteSQLBTn->isEnabled());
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
