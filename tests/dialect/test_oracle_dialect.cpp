// The Oracle statements the programs send, run on the demo database: each rewritten form
// gives the same rows (in the same order where the statement defines one) as the
// SQLite statement a developer would write by hand.
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/sqlite/SqliteRewriter.h"

#include <QDir>
#include <QtTest>

using namespace vdb;

namespace {

QList<QStringList> rowsOf(Session &session, const QString &sql)
{
    DataSet ds;
    ds.setSession(&session);
    ds.setSqlText(sql);
    ds.setQueryAllRecords(true);
    ds.open();
    QList<QStringList> rows;
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < ds.fieldCount(); ++f)
            row.append(ds.text(r, f));
        rows.append(row);
    }
    return rows;
}

QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a.join(u'\x1f') < b.join(u'\x1f'); });
    return rows;
}

} // namespace

class TestOracleDialect : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session;

    void connectAs(Session &s, const QString &user)
    {
        s.setLogon({user, QString(), QStringLiteral("Demo")});
        s.connect();
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(QDir(demoDatabaseDirectory()).filePath(QStringLiteral("SYS.db"))))
            QSKIP("The demo database has not been built.");
        session = std::make_unique<Session>();
        connectAs(*session, QStringLiteral("SCOTT"));
    }
    void cleanupTestCase() { session.reset(); }

    // Same rows as the hand-written form; "ordered" when both order them the same way.
    void outerJoins_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<bool>("ordered");
        QTest::newRow("(+) on the right of =")
            << "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno (+) order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on d.deptno = e.deptno order by 1, 2" << true;
        QTest::newRow("(+) on the left, table listed first")
            << "select d.dname, e.ename from emp e, dept d where e.deptno(+) = d.deptno order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on e.deptno = d.deptno order by 1, 2" << true;
        QTest::newRow("constant condition stays in ON")
            << "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno(+) and e.job(+) = 'CLERK'"
               " order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on d.deptno = e.deptno and e.job = 'CLERK'"
               " order by 1, 2"
            << true;
        QTest::newRow("condition without (+) filters after the join")
            << "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno(+) and e.job = 'CLERK'"
            << "select d.dname, e.ename from dept d left join emp e on d.deptno = e.deptno where e.job = 'CLERK'" << false;
        QTest::newRow("several tables to one")
            << "select e.ename, m.ename, d.dname from emp e, emp m, dept d"
               " where e.mgr = m.empno(+) and e.deptno = d.deptno(+) order by 1"
            << "select e.ename, m.ename, d.dname from emp e left join emp m on e.mgr = m.empno"
               " left join dept d on e.deptno = d.deptno order by 1"
            << true;
        QTest::newRow("chain: b to a, c to b")
            << "select d.dname, e.ename, b.sal from dept d, emp e, bonus b"
               " where d.deptno = e.deptno(+) and e.ename = b.ename(+) order by 1, 2"
            << "select d.dname, e.ename, b.sal from dept d left join emp e on d.deptno = e.deptno"
               " left join bonus b on e.ename = b.ename order by 1, 2"
            << true;
        QTest::newRow("two columns, mixed with a plain join")
            << "select e.ename, m.ename, d.loc from emp e, dept d, emp m"
               " where e.deptno = d.deptno and m.empno(+) = e.mgr and m.deptno(+) = e.deptno order by 1"
            << "select e.ename, m.ename, d.loc from emp e join dept d on e.deptno = d.deptno"
               " left join emp m on m.empno = e.mgr and m.deptno = e.deptno order by 1"
            << true;
        QTest::newRow("inside a UNION branch and a subquery")
            << "select dname, (select count(*) from emp e, bonus b where e.deptno = dept.deptno and e.ename = b.ename(+))"
               " from dept union all select 'x', 1 from dual where 1 = 0"
            << "select dname, (select count(*) from emp e left join bonus b on e.ename = b.ename"
               " where e.deptno = dept.deptno) from dept union all select 'x', 1 from dual where 1 = 0"
            << false;
        QTest::newRow("expression on the outer side")
            << "select d.dname, e.ename from dept d, emp e where nvl(e.deptno(+), 0) = d.deptno order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on nvl(e.deptno, 0) = d.deptno order by 1, 2" << true;
    }
    void outerJoins()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        QFETCH(bool, ordered);
        const QList<QStringList> expected = rowsOf(*session, sqlite);
        QVERIFY(!expected.isEmpty());
        const QList<QStringList> actual = rowsOf(*session, oracle);
        if (ordered)
            QCOMPARE(actual, expected);
        else
            QCOMPARE(sorted(actual), sorted(expected));
    }

    // What Oracle refuses is refused, at the (+) that breaks the rule; never an inner join.
    void refusedOuterJoins_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        QTest::newRow("outer-joined to two tables")
            << "select 1 from dept d, emp e, bonus b where e.deptno(+) = d.deptno and e.ename(+) = b.ename"
            << "at most one other table" << 78;
        QTest::newRow("with OR") << "select 1 from dept d, emp e where e.deptno(+) = d.deptno or d.deptno = 10"
                                 << "OR or IN" << 43;
        QTest::newRow("with IN") << "select 1 from dept d, emp e where e.deptno(+) in (10, 20)" << "OR or IN" << 43;
        QTest::newRow("each other") << "select 1 from dept d, emp e where e.deptno(+) = d.deptno and d.loc(+) = e.job"
                                    << "each other" << 43;
        QTest::newRow("two outer tables in one condition")
            << "select 1 from dept d, emp e where e.deptno(+) = d.deptno(+)" << "only one table" << 43;
        QTest::newRow("outside WHERE") << "select e.ename(+) from emp e, dept d" << "WHERE" << 15;
        QTest::newRow("with JOIN")
            << "select 1 from dept d join emp e on 1 = 1, bonus b where b.ename(+) = e.ename" << "JOIN" << 64;
    }
    void refusedOuterJoins()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(int, position);
        DataSet ds;
        ds.setSession(session.get());
        ds.setSqlText(sql);
        try {
            ds.open();
            QFAIL("The statement ran.");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QCOMPARE(e.line(), 1);
            QCOMPARE(e.position(), position);
        }
    }
};

QTEST_MAIN(TestOracleDialect)
#include "test_oracle_dialect.moc"
