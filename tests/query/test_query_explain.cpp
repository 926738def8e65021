// The Explain Plan page of the query editor on a copy of the demo database, driven
// through its edit and its Explain button.
#include "DataModule.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "StatementRunner.h"
#include "support/DemoLogon.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "sound/SoundPlayer.h"
#include "support/DemoCopy.h"
#include "widgets/Messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using querytest::QueryProgram;

class TestQueryExplain : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    std::unique_ptr<querytest::RecordedServices> m_services;
    std::unique_ptr<QueryProgram> m_program;

    Ui::SQLForm &ui() { return m_program->window->form(); }

    void explain(const QString &sql)
    {
        ui().rtfSQL->setText(sql);
        ui().PageControl1->setCurrentWidget(ui().TsExplainPlan);
        QTest::mouseClick(ui().ExplainBtn, Qt::LeftButton);
    }
    int gridRows() { return ui().ExplainGrid->model()->rowCount(); }
    QStringList planLines() { return ui().mwExplain->lines(); }

private slots:
    void initTestCase() { QVERIFY(vandrel::testing::copyDemoDatabase(m_folder.path())); }
    void init()
    {
        querytest::resetProgramState();
        m_services = std::make_unique<querytest::RecordedServices>();
        m_program = std::make_unique<QueryProgram>(
            vandrel::ProgramCommandLine::fromText("SCOTT tiger " + m_folder.path()));
        QVERIFY(m_program->window->SQLSession->isConnected());
    }
    void cleanup()
    {
        ui().rtfSQL->setModified(false);
        m_program.reset();
        m_services.reset();
    }

    // An empty identifier becomes "<None>"; the plan fills the grid and the memo, one
    // memo line per grid row, the root first.
    void explainAJoin()
    {
        QVERIFY(ui().ExplainBtn->isEnabled());
        explain(QStringLiteral("select e.ename, d.dname\n  from emp e, dept d\n where e.deptno = d.deptno"));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(ui().edStatementId->text(), QStringLiteral("<None>"));
        const QStringList lines = planLines();
        QVERIFY(lines.size() >= 3);
        QCOMPARE(gridRows(), lines.size());
        QVERIFY(lines.first().startsWith(QStringLiteral(" SELECT STATEMENT    Cost =")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("  2.1 ")));
        QCOMPARE(ui().ExplainGrid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("QUERY_PLAN"));
        QVERIFY(ui().mwExplain->isReadOnly());
    }

    // A statement with bind variables is explained as written, no values asked.
    void bindVariablesNeedNoValues()
    {
        explain(QStringLiteral("select ename from emp\n where empno = :EMPNO\n   and deptno = :dept"));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QVERIFY(planLines().size() >= 2);
        QCOMPARE(gridRows(), planLines().size());
    }

    // The identifier takes at most the plan table's 30 characters; a quote in it is kept.
    void typedIdentifier()
    {
        ui().edStatementId->setFocus();
        QTest::keyClicks(ui().edStatementId, QStringLiteral("O'Hara ") + QString(40, u'x'));
        QCOMPARE(ui().edStatementId->text().size(), 30);
        explain(QStringLiteral("select * from dual"));
        QVERIFY2(m_services->messages.shown.isEmpty(), qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(ui().edStatementId->text(), QStringLiteral("O'Hara ") + QString(23, u'x'));
        QCOMPARE(gridRows(), planLines().size());
    }

    // While a statement runs it holds the session: Explain waits until it has ended.
    void explainWaitsForARunningStatement()
    {
        ui().rtfSQL->setText(vandrel::testing::longStatementText());
        m_program->window->ExecuteSQLBTnClick();
        QVERIFY(m_program->window->runner().isRunning());
        QVERIFY(!ui().ExplainBtn->isEnabled());
        m_program->window->StopSQLBtnClick();
        QVERIFY(vandrel::testing::waitUntilDone(m_program->window->dbsetGrid2));
        QTRY_VERIFY(ui().ExplainBtn->isEnabled());
    }

    // An editor without a statement fails in the database: the error is reported, the
    // previous plan stays in the grid and the memo.
    void emptyEditorKeepsThePreviousPlan()
    {
        explain(QStringLiteral("select * from emp"));
        const QStringList before = planLines();
        QVERIFY(!before.isEmpty());
        explain(QString());
        QCOMPARE(m_services->messages.shown.size(), 1);
        QVERIFY2(m_services->messages.texts().first().startsWith(QStringLiteral("Oracle Error: ")),
                 qPrintable(m_services->messages.texts().join('\n')));
        QCOMPARE(planLines(), before);
        QCOMPARE(gridRows(), before.size());
    }
};

QTEST_MAIN(TestQueryExplain)
#include "test_query_explain.moc"
