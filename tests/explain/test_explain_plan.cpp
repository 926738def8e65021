// The explain plan on a copy of the demo database: a plan's rows and lines, the lines of
// plan rows as the plan query reads them, the statement identifier (none typed, quotes,
// letter case) and a failed explain that leaves the previous plan.
#include "explain/ExplainPlan.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/Types.h"
#include "support/DemoCopy.h"

#include <QTemporaryDir>
#include <QTest>

using vandrel::ExplainPlan;
using vandrel::PlanStep;

namespace {

const QStringList JoinStatement = {
    QStringLiteral("select e.ename, d.dname"),
    QStringLiteral("  from emp e, dept d"),
    QStringLiteral(" where e.deptno = d.deptno"),
};

int planRowsStored(vdb::Session &session, const QString &statementId)
{
    vdb::DataSet count;
    count.setSession(&session);
    count.setSqlText(QStringLiteral("select count(*) from krv_plan_table where statement_id = :ID"));
    count.declareVariable(QStringLiteral("ID"), vdb::VariableType::String);
    count.setVariable(QStringLiteral("ID"), statementId);
    count.open();
    return int(count.integer(0, 0));
}

} // namespace

class TestExplainPlan : public QObject {
    Q_OBJECT
    QTemporaryDir m_folder;
    std::unique_ptr<vdb::Session> m_session;
    std::unique_ptr<vdb::DataSet> m_plan;

    ExplainPlan explainer() { return ExplainPlan(*m_session, *m_plan); }

    // Plan rows stored as a database other than the demo's would store them.
    void storePlanRow(const QString &id, int rowId, const QVariant &parent, int position, const QString &operation,
                      const QString &options, const QString &object, const QString &type, const QVariant &cost)
    {
        m_session->execute(QStringLiteral("insert into krv_plan_table (statement_id, id, parent_id, position, "
                                          "operation, options, object_name, object_type, cost) "
                                          "values (:S, :I, :P, :POS, :O, :OPT, :N, :T, :C)"),
                           {{"S", id}, {"I", rowId}, {"P", parent}, {"POS", position}, {"O", operation},
                            {"OPT", options.isEmpty() ? QVariant() : QVariant(options)},
                            {"N", object.isEmpty() ? QVariant() : QVariant(object)},
                            {"T", type.isEmpty() ? QVariant() : QVariant(type)}, {"C", cost}});
        m_session->commit();
    }

private slots:
    void initTestCase() { QVERIFY(vandrel::testing::copyDemoDatabase(m_folder.path())); }

    void init()
    {
        m_session = std::make_unique<vdb::Session>();
        m_session->connectAs({QStringLiteral("SCOTT"), QStringLiteral("tiger"), m_folder.path()});
        m_plan = std::make_unique<vdb::DataSet>();
        m_plan->setFetchBuffer(2500);
    }
    void cleanup()
    {
        m_plan.reset();
        m_session.reset();
    }

    // A plan of n rows gives n grid rows and n lines, every row below its parent and
    // each subtree's rows together after it.
    void joinGivesOneLinePerPlanRow()
    {
        ExplainPlan explain = explainer();
        const QStringList lines = explain.Explain(QStringLiteral("JOIN"), JoinStatement);
        m_plan->fetchAll();
        QVERIFY(lines.size() >= 3);
        QCOMPARE(m_plan->recordCount(), lines.size());
        QCOMPARE(m_plan->fieldNames(), (QStringList{"COST", "CARDINALITY", "BYTES", "QUERY_PLAN"}));
        QCOMPARE(m_plan->recNo(), 0);
        QVERIFY2(lines.first().startsWith(QStringLiteral(" SELECT STATEMENT ")), qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(QStringLiteral("Cost =")), qPrintable(lines.join(u'\n')));
        // Depth-first: a row's level is at most one deeper than the row before it.
        int previousLevel = 1;
        for (int k = 1; k < lines.size(); ++k) {
            const QString line = lines.at(k);
            const int indent = int(line.size() - line.trimmed().size() - (line.endsWith(u' ') ? 1 : 0));
            const int level = line.trimmed().section(u'.', 0, 0).toInt();
            QCOMPARE(indent, 2 * (level - 1));
            QVERIFY2(level >= 2 && level <= previousLevel + 1, qPrintable(lines.join(u'\n')));
            previousLevel = level;
        }
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("EMP")));
        QVERIFY(lines.join(u'\n').contains(QStringLiteral("DEPT")));
        QCOMPARE(planRowsStored(*m_session, QStringLiteral("JOIN")), lines.size());
        // The demo engine knows no cost, cardinality or bytes.
        QVERIFY(m_plan->isNull(0, 0));
    }

    // Rows stored as a database with costs stores them, read back with the plan's texts.
    void storedRowsReadAsPlanLines()
    {
        const QString id = QStringLiteral("FIXTURE");
        storePlanRow(id, 0, {}, 7, "SELECT STATEMENT", {}, {}, {}, 7);
        storePlanRow(id, 1, 0, 1, "NESTED LOOPS", {}, {}, {}, 7);
        storePlanRow(id, 2, 1, 1, "TABLE ACCESS", "FULL", "DUAL", "TABLE", 2);
        storePlanRow(id, 3, 2, 1, "INDEX", "UNIQUE SCAN", "PK_DEPT", "INDEX (UNIQUE)", 0);
        storePlanRow(id, 4, 0, 2, "SORT", "ORDER BY", {}, {}, {});
        ExplainPlan explain = explainer();
        const QStringList lines = explain.readPlan(id);
        // The data layer keeps a text without its trailing blanks.
        const QStringList expected = {
            " SELECT STATEMENT    Cost = 7",
            "  2.1 NESTED LOOPS",
            "    3.1 TABLE ACCESS FULL DUAL TABLE",
            "      4.1 INDEX UNIQUE SCAN PK_DEPT INDEX (UNIQUE)",
            "  2.2 SORT ORDER BY",
        };
        QCOMPARE(lines.join(u'\n'), expected.join(u'\n'));
        QCOMPARE(m_plan->text(0, 0), QStringLiteral("7"));
        QCOMPARE(m_plan->text(2, 0), QStringLiteral("2"));
    }

    void planLineTexts_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root") << 1 << "12" << "SELECT STATEMENT" << "" << "" << "" << " SELECT STATEMENT    Cost = 12";
        QTest::newRow("root without cost") << 1 << "" << "SELECT STATEMENT" << "" << "" << ""
                                           << " SELECT STATEMENT    Cost = ";
        QTest::newRow("level 2") << 2 << "1" << "TABLE ACCESS" << "FULL" << "DUAL" << "TABLE"
                                 << "  2.1 TABLE ACCESS FULL DUAL TABLE ";
        QTest::newRow("level 4, nulls") << 4 << "3" << "SORT" << "" << "" << "" << "      4.3 SORT    ";
    }
    void planLineTexts()
    {
        QFETCH(int, level);
        QFETCH(QString, position);
        QFETCH(QString, operation);
        QFETCH(QString, options);
        QFETCH(QString, object);
        QFETCH(QString, type);
        QFETCH(QString, expected);
        QCOMPARE(vandrel::planLineText({level, position, operation, options, object, type}), expected);
    }

    void statementIds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("none typed") << "" << "<None>";
        QTest::newRow("quote") << "O'Hara" << "O'Hara";
        QTest::newRow("quotes at the edges") << "'x''" << "'x''";
        QTest::newRow("thirty characters") << QString(30, u'z') << QString(30, u'z');
    }
    // The identifier is stored as typed, found again by the delete and the plan query.
    void statementIds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QString id = vandrel::statementIdOf(typed);
        QCOMPARE(id, stored);
        ExplainPlan explain = explainer();
        const QStringList first = explain.Explain(id, {QStringLiteral("select * from dual")});
        QVERIFY(!first.isEmpty());
        QCOMPARE(planRowsStored(*m_session, stored), first.size());
        const QStringList second = explain.Explain(id, {QStringLiteral("select * from dual")});
        QCOMPARE(second, first);
        QCOMPARE(planRowsStored(*m_session, stored), first.size());
    }

    // abc then ABC: the second explain replaces the first's rows, so one plan shows.
    void identifiersDifferingInCaseShowOnePlan()
    {
        ExplainPlan explain = explainer();
        explain.Explain(QStringLiteral("abc"), JoinStatement);
        const QStringList lines = explain.Explain(QStringLiteral("ABC"), {QStringLiteral("select * from dual")});
        QCOMPARE(lines.filter(QStringLiteral("SELECT STATEMENT")).size(), 1);
        QCOMPARE(planRowsStored(*m_session, QStringLiteral("abc")), 0);
        QCOMPARE(planRowsStored(*m_session, QStringLiteral("ABC")), lines.size());
    }

    // A statement with bind variables is explained as it stands, without values.
    void bindVariablesNeedNoValues_data()
    {
        QTest::addColumn<QStringList>("statement");
        QTest::newRow("one variable") << QStringList{QStringLiteral("select * from emp where empno = :EMPNO")};
        QTest::newRow("two, one twice, over lines")
            << QStringList{QStringLiteral("select ename from emp"), QStringLiteral(" where deptno = :dept"),
                           QStringLiteral("   and (sal > :Floor or comm > :floor)")};
        QTest::newRow("named as the identifier's")
            << QStringList{QStringLiteral("select * from dept where dname = :STATEMENT_ID")};
    }
    void bindVariablesNeedNoValues()
    {
        QFETCH(QStringList, statement);
        ExplainPlan explain = explainer();
        const QStringList lines = explain.Explain(QStringLiteral("BINDS"), statement);
        QVERIFY(lines.size() >= 2);
        QCOMPARE(planRowsStored(*m_session, QStringLiteral("BINDS")), lines.size());
    }

    // The explain leaves no transaction open: another session (another program on the
    // demo) reads the plan and writes the suite schema at once (a lock left behind would
    // make it wait and fail with "database is locked"), and explains under the same
    // identifier, replacing the rows.
    void anotherSessionWorksAtOnce()
    {
        ExplainPlan explain = explainer();
        const QStringList lines = explain.Explain(vandrel::NoStatementId, JoinStatement);
        QVERIFY(!m_session->inTransaction());

        vdb::Session other;
        other.connectAs({QStringLiteral("APPS"), QStringLiteral("apps"), m_folder.path()});
        QCOMPARE(planRowsStored(other, vandrel::NoStatementId), lines.size());
        other.execute(QStringLiteral("insert into krv.krv_user_queries (name, private, sql_text) values ('Mine', 'N', 'x')"));
        other.commit();
        vdb::DataSet otherPlan;
        ExplainPlan otherExplain(other, otherPlan);
        const QStringList replaced = otherExplain.Explain(vandrel::NoStatementId, {QStringLiteral("select * from dual")});
        QCOMPARE(planRowsStored(*m_session, vandrel::NoStatementId), replaced.size());
    }

    // A refused statement rolls the delete back: the previous plan's rows stay, and the
    // data set still shows them.
    void failedExplainKeepsThePreviousPlan_data()
    {
        QTest::addColumn<QStringList>("statement");
        QTest::newRow("empty editor") << QStringList{};
        QTest::newRow("blank line") << QStringList{QString()};
        QTest::newRow("no such table") << QStringList{QStringLiteral("select * from no_such_table")};
    }
    void failedExplainKeepsThePreviousPlan()
    {
        QFETCH(QStringList, statement);
        ExplainPlan explain = explainer();
        const QStringList before = explain.Explain(QStringLiteral("KEEP"), JoinStatement);
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, explain.Explain(QStringLiteral("KEEP"), statement));
        QVERIFY(m_plan->isActive());
        QCOMPARE(ExplainPlan::planLines(*m_plan), before);
        QCOMPARE(planRowsStored(*m_session, QStringLiteral("KEEP")), before.size());
        QVERIFY(!m_session->inTransaction());
    }
};

QTEST_GUILESS_MAIN(TestExplainPlan)
#include "test_explain_plan.moc"
