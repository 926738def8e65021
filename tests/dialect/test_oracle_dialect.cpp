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

    // Depth-first: a row, then its subtree; siblings in the order the table gives them.
    // The hand-written form orders by the path of row ids from the root.
    void hierarchies_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("sqlite");
        auto handWritten = [](const char *start, const char *join, const char *select, const char *where) {
            return QStringLiteral("with recursive h(empno, ename, mgr, deptno, lvl, path) as ("
                                  "select empno, ename, mgr, deptno, 1, printf('%08d', rowid) from emp where %1 "
                                  "union all select e.empno, e.ename, e.mgr, e.deptno, h.lvl + 1, "
                                  "h.path || printf('%08d', e.rowid) from h join emp e on %2) "
                                  "select %3 from h where %4 order by path")
                .arg(QLatin1String(start), QLatin1String(join), QLatin1String(select), QLatin1String(where));
        };
        QTest::newRow("levels, indented")
            << "select lpad(' ', 2*(level-1)) || ename, level from emp start with mgr is null connect by prior empno = mgr"
            << handWritten("mgr is null", "e.mgr = h.empno", "substr('          ', 1, 2*(lvl-1)) || ename, lvl", "1 = 1");
        QTest::newRow("WHERE after the hierarchy keeps the subtree of a filtered row")
            << "select ename, level from emp where deptno <> 10 start with mgr is null connect by prior empno = mgr"
            << handWritten("mgr is null", "e.mgr = h.empno", "ename, lvl", "deptno <> 10");
        QTest::newRow("PRIOR on the right, several roots")
            << "select e.ename, level from emp e start with e.job = 'MANAGER' connect by e.mgr = prior e.empno"
            << handWritten("job = 'MANAGER'", "e.mgr = h.empno", "ename, lvl", "1 = 1");
        QTest::newRow("LEVEL in the CONNECT BY condition")
            << "select ename from emp start with mgr is null connect by prior empno = mgr and level <= 2"
            << handWritten("mgr is null", "e.mgr = h.empno and h.lvl + 1 <= 2", "ename", "1 = 1");
        QTest::newRow("START WITH after CONNECT BY, LEVEL in WHERE")
            << "select ename from emp where level = 3 connect by prior empno = mgr start with ename = 'KING'"
            << handWritten("ename = 'KING'", "e.mgr = h.empno", "ename", "lvl = 3");
        QTest::newRow("in a subquery")
            << "select count(*) from (select ename from emp start with ename = 'JONES' connect by prior empno = mgr)"
            << "select count(*) from (" + handWritten("ename = 'JONES'", "e.mgr = h.empno", "ename", "1 = 1") + ")";
    }
    void hierarchies()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        const QList<QStringList> expected = rowsOf(*session, sqlite);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(rowsOf(*session, oracle), expected);
    }

    void hierarchyLoopFails()
    {
        session->execute(QStringLiteral("create temp table loop_nodes (id integer, parent_id integer)"));
        session->execute(QStringLiteral("insert into temp.loop_nodes values (1, 2), (2, 1)"));
        session->commit();
        DataSet ds;
        ds.setSession(session.get());
        ds.setSqlText(QStringLiteral("select id from loop_nodes start with id = 1 connect by prior id = parent_id"));
        ds.setQueryAllRecords(true);
        try {
            ds.open();
            QFAIL("The loop was not reported.");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("CONNECT BY loop")), qPrintable(e.message()));
        }
        session->execute(QStringLiteral("drop table temp.loop_nodes"));
    }

    // What Oracle refuses is refused where it breaks the rule; an outer join never becomes inner.
    void refusedForms_data()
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
        QTest::newRow("CONNECT BY over a join")
            << "select 1 from emp e, dept d connect by prior e.empno = e.mgr" << "one table" << 29;
        QTest::newRow("PRIOR outside CONNECT BY")
            << "select prior ename from emp connect by prior empno = mgr" << "PRIOR is allowed only" << 8;
        QTest::newRow("with JOIN")
            << "select 1 from dept d join emp e on 1 = 1, bonus b where b.ename(+) = e.ename" << "JOIN" << 64;
    }
    void refusedForms()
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
