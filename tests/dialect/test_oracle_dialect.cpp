// The Oracle statements the programs send, run on the demo database: each rewritten form
// gives the same rows (in the same order where the statement defines one) as the
// SQLite statement a developer would write by hand.
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/sqlite/SqliteRewriter.h"
#include "support/MachineSkip.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

using namespace vdb;

namespace {

// Opens a DataSet on the given session and returns every value as text, row by row. A
// DatabaseError thrown by open reaches the caller, and several tests catch it.
QList<QStringList> rowsOf(Session &session, const QString &sql)
{
    DataSet ds;
    ds.setSession(&session);
    ds.setSqlText(sql);
    // Set before open so that recordCount and the loop below cover the whole result.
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

// Sorts rows by their fields joined with the unit separator \x1f. This keeps ["ab","c"] and
// ["a","bc"] distinct, where a plain join would make both "abc".
QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a.join(u'\x1f') < b.join(u'\x1f'); });
    return rows;
}

} // namespace

class TestOracleDialect : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session;

    // Logs on with the given user, an empty password and "Demo" as the third field.
    void connectAs(Session &s, const QString &user)
    {
        s.setLogon({user, QString(), QStringLiteral("Demo")});
        s.connect();
    }

private slots:
    void initTestCase()
    {
        // Without the built SYS.db the whole run is skipped rather than failed.
        if (!QFileInfo::exists(QDir(demoDatabaseDirectory()).filePath(QStringLiteral("SYS.db"))))
            SKIP_FOR_THE_MACHINE("The demo database has not been built.");
        // One session, logged on as SCOTT, is shared by the slots. That is why emp, dept and bonus
        // appear unqualified, and why slots that change the date format set it back.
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
        // The "(+)" marks the optional side. The table on the other side becomes the left table of
        // a LEFT JOIN.
        QTest::newRow("(+) on the right of =")
            << "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno (+) order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on d.deptno = e.deptno order by 1, 2" << true;
        QTest::newRow("(+) on the left, table listed first")
            << "select d.dname, e.ename from emp e, dept d where e.deptno(+) = d.deptno order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on e.deptno = d.deptno order by 1, 2" << true;
        // A condition with "(+)" on a constant belongs to the join. It moves into ON, so
        // departments without clerks still appear.
        QTest::newRow("constant condition stays in ON")
            << "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno(+) and e.job(+) = 'CLERK'"
               " order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on d.deptno = e.deptno and e.job = 'CLERK'"
               " order by 1, 2"
            << true;
        // Without "(+)", the job filter applies after the join and drops the unmatched
        // departments. With no ORDER BY, the rows are compared sorted.
        QTest::newRow("condition without (+) filters after the join")
            << "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno(+) and e.job = 'CLERK'"
            << "select d.dname, e.ename from dept d left join emp e on d.deptno = e.deptno where e.job = 'CLERK'" << false;
        QTest::newRow("several tables to one")
            << "select e.ename, m.ename, d.dname from emp e, emp m, dept d"
               " where e.mgr = m.empno(+) and e.deptno = d.deptno(+) order by 1"
            << "select e.ename, m.ename, d.dname from emp e left join emp m on e.mgr = m.empno"
               " left join dept d on e.deptno = d.deptno order by 1"
            << true;
        // Each outer-joined table hangs from the one before it, giving a chain of LEFT JOINs.
        QTest::newRow("chain: b to a, c to b")
            << "select d.dname, e.ename, b.sal from dept d, emp e, bonus b"
               " where d.deptno = e.deptno(+) and e.ename = b.ename(+) order by 1, 2"
            << "select d.dname, e.ename, b.sal from dept d left join emp e on d.deptno = e.deptno"
               " left join bonus b on e.ename = b.ename order by 1, 2"
            << true;
        // The plain equality stays an inner JOIN. Both "(+)" conditions on m merge into one ON
        // clause.
        QTest::newRow("two columns, mixed with a plain join")
            << "select e.ename, m.ename, d.loc from emp e, dept d, emp m"
               " where e.deptno = d.deptno and m.empno(+) = e.mgr and m.deptno(+) = e.deptno order by 1"
            << "select e.ename, m.ename, d.loc from emp e join dept d on e.deptno = d.deptno"
               " left join emp m on m.empno = e.mgr and m.deptno = e.deptno order by 1"
            << true;
        // The rewrite must reach a correlated subquery inside a UNION ALL branch. The compound
        // result has no ORDER BY, so the rows are compared sorted.
        QTest::newRow("inside a UNION branch and a subquery")
            << "select dname, (select count(*) from emp e, bonus b where e.deptno = dept.deptno and e.ename = b.ename(+))"
               " from dept union all select 'x', 1 from dual where 1 = 0"
            << "select dname, (select count(*) from emp e left join bonus b on e.ename = b.ename"
               " where e.deptno = dept.deptno) from dept union all select 'x', 1 from dual where 1 = 0"
            << false;
        // "(+)" inside a function call still marks e as the outer-joined side.
        QTest::newRow("expression on the outer side")
            << "select d.dname, e.ename from dept d, emp e where nvl(e.deptno(+), 0) = d.deptno order by 1, 2"
            << "select d.dname, e.ename from dept d left join emp e on nvl(e.deptno, 0) = d.deptno order by 1, 2" << true;
    }
    void outerJoins()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        QFETCH(bool, ordered);
        // The hand-written result must be non-empty, so a match cannot come from two empty
        // results.
        const QList<QStringList> expected = rowsOf(*session, sqlite);
        QVERIFY(!expected.isEmpty());
        const QList<QStringList> actual = rowsOf(*session, oracle);
        // Ordered rows must match position by position. Unordered rows are compared after sorting.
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
        // Builds a recursive CTE whose path joins each row's rowid, padded to eight digits, from
        // the root down. Ordering by path text then walks depth first with siblings in rowid
        // order: padding makes 9 sort before 10. The four arguments are the root condition, the
        // join from parent to child, the select list and the final filter.
        auto handWritten = [](const char *start, const char *join, const char *select, const char *where) {
            return QStringLiteral("with recursive h(empno, ename, mgr, deptno, lvl, path) as ("
                                  "select empno, ename, mgr, deptno, 1, printf('%08d', rowid) from emp where %1 "
                                  "union all select e.empno, e.ename, e.mgr, e.deptno, h.lvl + 1, "
                                  "h.path || printf('%08d', e.rowid) from h join emp e on %2) "
                                  "select %3 from h where %4 order by path")
                .arg(QLatin1String(start), QLatin1String(join), QLatin1String(select), QLatin1String(where));
        };
        // LEVEL becomes lvl, and the lpad indentation is built from a substring of blanks.
        QTest::newRow("levels, indented")
            << "select lpad(' ', 2*(level-1)) || ename, level from emp start with mgr is null connect by prior empno = mgr"
            << handWritten("mgr is null", "e.mgr = h.empno", "substr('          ', 1, 2*(lvl-1)) || ename, lvl", "1 = 1");
        // The WHERE filter applies after the walk. Rows below a department-10 row stay in the
        // result and keep their depth-first place.
        QTest::newRow("WHERE after the hierarchy keeps the subtree of a filtered row")
            << "select ename, level from emp where deptno <> 10 start with mgr is null connect by prior empno = mgr"
            << handWritten("mgr is null", "e.mgr = h.empno", "ename, lvl", "deptno <> 10");
        QTest::newRow("PRIOR on the right, several roots")
            << "select e.ename, level from emp e start with e.job = 'MANAGER' connect by e.mgr = prior e.empno"
            << handWritten("job = 'MANAGER'", "e.mgr = h.empno", "ename, lvl", "1 = 1");
        // LEVEL in CONNECT BY is the level of the child, so the hand-written form tests h.lvl + 1.
        QTest::newRow("LEVEL in the CONNECT BY condition")
            << "select ename from emp start with mgr is null connect by prior empno = mgr and level <= 2"
            << handWritten("mgr is null", "e.mgr = h.empno and h.lvl + 1 <= 2", "ename", "1 = 1");
        // The clause order does not matter. LEVEL in WHERE filters the finished walk down to its
        // third level.
        QTest::newRow("START WITH after CONNECT BY, LEVEL in WHERE")
            << "select ename from emp where level = 3 connect by prior empno = mgr start with ename = 'KING'"
            << handWritten("ename = 'KING'", "e.mgr = h.empno", "ename", "lvl = 3");
        QTest::newRow("in a subquery")
            << "select count(*) from (select ename from emp start with ename = 'JONES' connect by prior empno = mgr)"
            << "select count(*) from (" + handWritten("ename = 'JONES'", "e.mgr = h.empno", "ename", "1 = 1") + ")";
    }
    // The walk defines the row order, so the rows are always compared in order.
    void hierarchies()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        const QList<QStringList> expected = rowsOf(*session, sqlite);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(rowsOf(*session, oracle), expected);
    }

    // "*" over a hierarchy gives the columns the statement names, as Oracle does: none of
    // the rewrite's own (its level and row order), and LEVEL only where it is asked for.
    void hierarchyColumnsAreTheStatementsOwn_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("columnsOf"); // a statement with the same columns
        QTest::newRow("*") << "select * from emp start with mgr is null connect by prior empno = mgr"
                           << "select * from emp";
        QTest::newRow("alias.* and LEVEL")
            << "select e.*, level from emp e start with e.mgr is null connect by prior e.empno = e.mgr"
            << "select e.*, 1 as level from emp e";
        QTest::newRow("* of a subquery over it")
            << "select * from (select * from emp start with ename = 'JONES' connect by prior empno = mgr) where sal > 0"
            << "select * from emp";
        QTest::newRow("* with LEVEL in WHERE and ORDER BY")
            << "select * from dept d where level = 1 start with deptno = 10 connect by prior deptno = deptno + 100 "
               "order by level, dname"
            << "select * from dept";
    }
    void hierarchyColumnsAreTheStatementsOwn()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, columnsOf);
        // Returns the field names and fills rows with every value as text. Each query needs its
        // own DataSet.
        auto fieldsOf = [this](const QString &sql, QList<QStringList> *rows) {
            DataSet ds;
            ds.setSession(session.get());
            ds.setSqlText(sql);
            ds.setQueryAllRecords(true);
            ds.open();
            for (int r = 0; r < ds.recordCount(); ++r) {
                QStringList row;
                for (int f = 0; f < ds.fieldCount(); ++f)
                    row.append(ds.text(r, f));
                rows->append(row);
            }
            return ds.fieldNames();
        };
        QList<QStringList> rows, expectedRows;
        // The rewrite's helper columns, such as its level and path, must not show, so the names
        // equal those of the plain query.
        QCOMPARE(fieldsOf(oracle, &rows), fieldsOf(columnsOf, &expectedRows));
        QVERIFY(!rows.isEmpty());
        // The values stand under their own columns: the first row (a root, at level 1)
        // is one of the table's rows as they are.
        QVERIFY2(expectedRows.contains(rows.first()), qPrintable(rows.first().join(u'|')));
    }

    // A hierarchy within a larger statement gives it the hierarchy's own columns: a UNION
    // ALL, an INSERT ... SELECT and a CREATE TABLE ... AS over "*" run as on Oracle.
    void hierarchyWithinAStatement_data()
    {
        // Statements to run before the query. Any emp_tree they create is dropped after the row.
        QTest::addColumn<QStringList>("statements"); // run first; the temporary tables go afterwards
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("columnsOf"); // a statement with the query's columns
        QTest::addColumn<int>("rows");
        const QString tree = QStringLiteral("start with mgr is null connect by prior empno = mgr");
        // 28 is the 14 emp rows of the full tree, starting at the row with no manager, plus the 14
        // rows of the plain branch.
        QTest::newRow("UNION ALL") << QStringList() << "select * from emp " + tree + " union all select * from emp"
                                   << "select * from emp" << 28;
        QTest::newRow("UNION ALL of alias.*, a table first")
            << QStringList() << "select * from emp union all select e.* from emp e " + tree << "select * from emp" << 28;
        // The table is created empty with emp's columns. The INSERT must then supply exactly those
        // columns.
        QTest::newRow("INSERT ... SELECT")
            << QStringList{"create temp table emp_tree as select * from emp where 1 = 0",
                           "insert into emp_tree select * from emp " + tree}
            << "select * from emp_tree" << "select * from emp" << 14;
        QTest::newRow("CREATE TABLE ... AS")
            << QStringList{"create temp table emp_tree as select * from scott.emp " + tree}
            << "select * from emp_tree" << "select * from emp" << 14;
        QTest::newRow("over a query of the WITH clause")
            << QStringList()
            << "with staff as (select empno, mgr, ename from emp) select * from staff " + tree
                   + " union all select empno, mgr, ename from emp"
            << "select empno, mgr, ename from emp" << 28;
        QTest::newRow("over a subquery, with LEVEL")
            << QStringList()
            << "select x.*, level from (select empno, mgr from emp) x " + tree + " union all select empno, mgr, 1 from emp"
            << "select empno, mgr, 1 as level from emp" << 28;
    }
    void hierarchyWithinAStatement()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, query);
        QFETCH(QString, columnsOf);
        QFETCH(int, rows);
        // Runs after every row, including failed ones. The exception is swallowed for rows that
        // never created emp_tree.
        const auto dropTables = qScopeGuard([this] {
            try {
                session->execute(QStringLiteral("drop table emp_tree"));
            } catch (const std::exception &) {
                // none was made
            }
        });
        for (const QString &statement : std::as_const(statements))
            session->execute(statement);
        const auto namesOf = [this](const QString &sql, int *count) {
            DataSet ds;
            ds.setSession(session.get());
            ds.setSqlText(sql);
            ds.setQueryAllRecords(true);
            ds.open();
            *count = ds.recordCount();
            return ds.fieldNames();
        };
        int count = 0;
        int expectedCount = 0;
        // Only the column names and the row count are checked. The values are not read.
        QCOMPARE(namesOf(query, &count), namesOf(columnsOf, &expectedCount));
        QCOMPARE(count, rows);
    }

    // Rows 1 and 2 are each other's parent, so the walk from 1 returns to 1 and must be reported
    // as a loop rather than run forever.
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

    // Depth first, and siblings in the table's row order (not their key's), however many
    // siblings each parent has, with or without an index on the parent column. Read
    // through a view or a subquery (no row order of their own), siblings come in the
    // order the rows are read: over a table with an index on the parent column, again
    // the table's row order.
    void hierarchySiblingsInRowOrder_data()
    {
        // An empty parent is inserted as null and marks a root.
        QTest::addColumn<QString>("rows"); // "id:parent" in the order they are inserted
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("walk"); // the ids, in the order the hierarchy gives them
        // Five children of one root, listed in insertion order, with no deeper levels.
        const QString flat = QStringLiteral("0:,1:0,2:0,3:0,4:0,5:0");
        const QString tree = QStringLiteral("0:,1:0,2:0,3:0,4:1,5:1,6:2,7:6,8:3,9:2");
        // Holds the same kind of tree as above, inserted out of key order. The walk follows
        // insertion order: 0's children come as 3, 1, 2, then 3→8, 1→5,4, 2→9,6 and 6→7, giving "0
        // 3 8 1 5 4 2 9 6 7".
        const QString shuffled = QStringLiteral("0:,3:0,1:0,2:0,9:2,6:2,5:1,7:6,4:1,8:3");
        // Each source is combined with each shape, and the source name becomes part of the row
        // tag.
        for (const char *source : {"table", "indexed table", "view over an indexed table", "subquery over an indexed table",
                                   "WITH query over an indexed table"}) {
            QTest::addRow("five siblings, %s", source) << flat << source << "0 1 2 3 4 5";
            QTest::addRow("subtrees, %s", source) << tree << source << "0 1 4 5 2 6 7 9 3 8";
            // (A WITH query is read through an index SQLite builds for it, in key order.)
            if (qstrcmp(source, "WITH query over an indexed table") != 0)
                QTest::addRow("rows out of key order, %s", source) << shuffled << source << "0 3 8 1 5 4 2 9 6 7";
        }
    }
    void hierarchySiblingsInRowOrder()
    {
        QFETCH(QString, rows);
        QFETCH(QString, source);
        QFETCH(QString, walk);
        Session &s = *session;
        s.execute(QStringLiteral("create temp table sibling_nodes (id integer, parent_id integer)"));
        // Drops the view, if made, and the table even when a check fails, so the next row can
        // create them again.
        auto dropTable = qScopeGuard([&] {
            s.execute(QStringLiteral("drop view if exists temp.sibling_view"));
            s.execute(QStringLiteral("drop table temp.sibling_nodes"));
        });
        for (const QString &row : rows.split(u',')) {
            const QStringList idParent = row.split(u':');
            // An empty parent field becomes the SQL literal null.
            s.execute(QStringLiteral("insert into temp.sibling_nodes values (%1, %2)")
                          .arg(idParent[0], idParent[1].isEmpty() ? QStringLiteral("null") : idParent[1]));
        }
        QString from = QStringLiteral("sibling_nodes");
        // Every source except the plain table gets the index on parent_id.
        if (source != QLatin1String("table"))
            s.execute(QStringLiteral("create index temp.sibling_parent on sibling_nodes (parent_id)"));
        if (source.startsWith(QLatin1String("view"))) {
            s.execute(QStringLiteral("create temp view sibling_view as select id, parent_id from sibling_nodes"));
            from = QStringLiteral("sibling_view");
        } else if (source.startsWith(QLatin1String("subquery"))) {
            // The subquery needs the alias n to stand as a FROM item.
            from = QStringLiteral("(select id, parent_id from sibling_nodes) n");
        }
        QString sql = QStringLiteral("select id from %1 start with parent_id is null connect by prior id = parent_id").arg(from);
        if (source.startsWith(QLatin1String("WITH")))
            sql = QStringLiteral("with w as (select id, parent_id from sibling_nodes) ") + sql.replace(from, QStringLiteral("w"));
        QStringList ids;
        for (const QStringList &row : rowsOf(s, sql))
            ids << row.value(0);
        // Ids are joined with single spaces and compared with the expected walk text.
        QCOMPARE(ids.join(u' '), walk);
    }

    // The plan of a join, written into the suite's plan table and read back as a tree
    // with the plan query the programs use; the rows go with the transaction.
    void explainPlanIntoThePlanTable()
    {
        Session &s = *session;
        // Earlier rows under this id are removed so the count of written rows can be compared with
        // the rows read back.
        s.execute(QStringLiteral("delete from krv_plan_table where upper(statement_id) = 'DIALECT'"));
        // The mixed case and the line break before the id test the statement's parsing. The
        // returned count is the number of plan rows written.
        const qint64 written = s.execute(QStringLiteral(
            " Explain Plan Set Statement_Id=\n'dialect' Into Krv_Plan_Table For \n"
            "select d.dname, e.ename from dept d, emp e where d.deptno = e.deptno (+) order by e.ename"));
        QVERIFY(written >= 3);
        // The plan rows are written inside an open transaction, and nothing commits them.
        QVERIFY(s.inTransaction());
        const QList<QStringList> plan = rowsOf(
            s, QStringLiteral("select id, parent_id, level, operation, options, object_owner, object_name, object_type,"
                              " cost, cardinality, bytes, lpad(' ', 2*(level-1))||operation query_plan"
                              " from krv_plan_table"
                              " connect by prior id = parent_id and upper(statement_id) = upper(:id)"
                              " start with id = 0 and upper(statement_id) = upper(:id)")
                   .replace(QLatin1String(":id"), QLatin1String("'dialect'")));
        QCOMPARE(plan.size(), written);
        // The root row has id 0, an empty parent, level 1, the operation "SELECT STATEMENT" and no
        // options.
        QCOMPARE(plan[0].mid(0, 5), (QStringList{"0", "", "1", "SELECT STATEMENT", ""}));
        QStringList objects;
        for (const QStringList &row : plan.mid(1)) {
            QCOMPARE(row[2], QStringLiteral("2")); // the steps of this plan all hang under the statement
            QCOMPARE(row[1], QStringLiteral("0"));
            QCOMPARE(row.mid(8, 3), (QStringList{"", "", ""})); // the engine gives no cost figures
            if (!row[6].isEmpty())
                objects << row[5] + u'.' + row[6] + u' ' + row[7];
        }
        objects.sort();
        // Only rows that name an object are collected, and both joined tables must appear.
        QCOMPARE(objects, (QStringList{"SCOTT.DEPT TABLE", "SCOTT.EMP TABLE"}));
        QVERIFY(plan.last()[3].startsWith(QLatin1String("USE TEMP B-TREE"))); // the ORDER BY
        // The join builder's plan query, as it sends it.
        const QList<QStringList> tree = rowsOf(
            s, QStringLiteral(" select Cost,Cardinality NumRows,Bytes, Decode(id,0,'',\n"
                              " lpad(' ',2*(level-1))||level||'.'||position)||' '||\n"
                              " operation||' '||options||' '||object_name||' '||\n"
                              " object_type||' '||\n"
                              " decode(id,0,'Cost = '||position) Query_plan,\n"
                              " Level,Position,Operation,Object_Type,Object_Name\n"
                              " from krv_plan_table\n"
                              " connect by prior id = parent_id\n"
                              " and upper(statement_id) = upper('dialect')\n"
                              " start with id = 0 and upper(statement_id) = upper('dialect')"));
        QCOMPARE(tree.size(), plan.size());
        QCOMPARE(tree[0][3], QStringLiteral(" SELECT STATEMENT    Cost =")); // the grid trims the last blank
        // The steps under the statement in step order: 2.1, 2.2, 2.3, ...
        for (int step = 1; step < tree.size(); ++step)
            QVERIFY2(tree[step][3].startsWith(QStringLiteral("  2.%1 ").arg(step)), qPrintable(tree[step][3]));
        // The rollback must remove the plan rows written above.
        s.rollback();
        QCOMPARE(rowsOf(s, QStringLiteral("select count(*) from krv_plan_table where statement_id = 'dialect'")),
                 (QList<QStringList>{{"0"}}));
    }

    void explainPlanErrorsPointIntoTheStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        // Positions count characters from 1. The statement is 59 characters long, so 60 points
        // just past "for".
        QTest::newRow("nothing after FOR") << "explain plan set statement_id = 'x' into krv_plan_table for" << 1 << 60;
        QTest::newRow("fault in the statement") << "explain plan into krv_plan_table for\nselect nosuch from dual" << 2 << 8;
    }
    void explainPlanErrorsPointIntoTheStatement()
    {
        QFETCH(QString, sql);
        QFETCH(int, line);
        QFETCH(int, position);
        try {
            session->execute(sql);
            QFAIL("The statement ran.");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.line(), line);
            QCOMPARE(e.position(), position);
        }
        // A failed EXPLAIN PLAN leaves no open transaction.
        QVERIFY(!session->inTransaction());
    }

    // ALTER SESSION: kept per session, shown in NLS_SESSION_PARAMETERS, honoured where a
    // date becomes text without a format; trace is refused.
    void sessionParameters()
    {
        // A second session keeps the default date format while the shared session changes its own.
        Session other;
        connectAs(other, QStringLiteral("SCOTT"));
        const QString hired = QStringLiteral("select to_char(hiredate) from emp where ename = 'KING'");
        // The default format is MM/DD/YYYY HH24:MI:SS.
        QCOMPARE(rowsOf(*session, hired), (QList<QStringList>{{"11/17/1981 00:00:00"}}));
        session->execute(QStringLiteral("Alter Session Set NLS_DATE_FORMAT='DD.MM.YYYY'"));
        QCOMPARE(rowsOf(*session, hired), (QList<QStringList>{{"17.11.1981"}}));
        QCOMPARE(rowsOf(*session, QStringLiteral("select value from nls_session_parameters where parameter = 'NLS_DATE_FORMAT'")),
                 (QList<QStringList>{{"DD.MM.YYYY"}}));
        QCOMPARE(rowsOf(other, hired), (QList<QStringList>{{"11/17/1981 00:00:00"}}));
        // Restores the default format, because later slots read dates through the shared session.
        session->execute(QStringLiteral("alter session set nls_date_format = 'MM/DD/YYYY HH24:MI:SS'"));
        // timed_statistics is accepted without error.
        session->execute(QStringLiteral("Alter Session Set Timed_Statistics=True"));
        try {
            session->execute(QStringLiteral("alter session set sql_trace = true"));
            QFAIL("Trace was accepted.");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("no trace files")), qPrintable(e.message()));
            // Position 19 is where "sql_trace" starts: "alter session set " takes 18 characters.
            QCOMPARE(e.position(), 19);
        }
    }

    // A text compared with a date converts in the session's date format, with or
    // without its time of day; the hand-written form compares stored dates.
    void textsComparedWithDates_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("sqlite");
        // Each Oracle form compares a date with text in the session format MM/DD/YYYY, with or
        // without the time. The SQLite form uses the stored text YYYY-MM-DD HH:MI:SS.
        QTest::newRow("greater than a day")
            << "select po_header_id from po.po_headers_all a where a.approved_date > '08/15/2002' order by 1"
            << "select po_header_id from po.po_headers_all a where a.approved_date > '2002-08-15 00:00:00' order by 1";
        QTest::newRow("text on the left, with the time")
            << "select po_header_id from po.po_headers_all where '08/12/2002 10:00:00' = approved_date"
            << "select po_header_id from po.po_headers_all where approved_date = '2002-08-12 10:00:00'";
        QTest::newRow("between")
            << "select po_header_id from po.po_headers_all where approved_date between '08/01/2002' and '09/30/2002'"
               " order by 1"
            << "select po_header_id from po.po_headers_all where approved_date between '2002-08-01 00:00:00'"
               " and '2002-09-30 00:00:00' order by 1";
        QTest::newRow("not in")
            << "select po_header_id from po.po_headers_all where approved_date not in ('08/12/2002 10:00:00', "
               "'07/08/2002 10:12:00') order by 1"
            << "select po_header_id from po.po_headers_all where approved_date not in ('2002-08-12 10:00:00', "
               "'2002-07-08 10:12:00') order by 1";
    }
    void textsComparedWithDates()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        const QList<QStringList> expected = rowsOf(*session, sqlite);
        // The expected rows must be non-empty, so the comparison cannot pass on two empty results.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(rowsOf(*session, oracle), expected);
    }

    void filterOnADateCountsOnlyLaterDates()
    {
        // The filter writes the value as text: July dates must not pass as "greater".
        QCOMPARE(rowsOf(*session, QStringLiteral("select count(*) from po.po_headers_all A\nWhere 1=1\n"
                                                 "And    A.APPROVED_DATE > '08/15/2002'\n")),
                 (QList<QStringList>{{"7"}}));
        try {
            // "2002/31/31" fits no date, so the comparison must fail with an error.
            rowsOf(*session, QStringLiteral("select 1 from po.po_headers_all where approved_date > '2002/31/31'"));
            QFAIL("A text that is no date was compared.");
        } catch (const DatabaseError &e) {
            // The error message quotes the offending text.
            QVERIFY2(e.message().contains(QLatin1String("'2002/31/31'")), qPrintable(e.message()));
        }
    }

    // The organisation context: the striped views show the rows of the organisation set
    // by the one PL/SQL block the programs send; another session keeps its own.
    void clientInfoStripesTheOrganisationViews_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("allTable");
        QTest::addColumn<int>("org");
        QTest::newRow("purchase orders, 204") << "po_headers" << "po.po_headers_all" << 204;
        QTest::newRow("purchase orders, 458") << "po_headers" << "po.po_headers_all" << 458;
        QTest::newRow("invoices, 204") << "ap_invoices" << "ap.ap_invoices_all" << 204;
    }
    void clientInfoStripesTheOrganisationViews()
    {
        QFETCH(QString, view);
        QFETCH(QString, allTable);
        QFETCH(int, org);
        // Both sessions log on as APPS. Only apps sets an organisation, so other shows what a
        // session without one sees.
        Session apps, other;
        connectAs(apps, QStringLiteral("APPS"));
        connectAs(other, QStringLiteral("APPS"));
        // Only %1 is filled here, with the view's id column. The FROM item for %2 is supplied
        // later, at each use.
        const QString ids = QStringLiteral("select %1_id from %2 order by 1")
                                .arg(view == QLatin1String("po_headers") ? QLatin1String("po_header") : QLatin1String("invoice"));
        // No organisation set: the default operating unit, Vision Operations.
        const QList<QStringList> defaultUnit =
            rowsOf(apps, ids.arg(allTable + QStringLiteral(" where org_id = 204")));
        // With no client info set, the striped view shows the rows of organisation 204.
        QCOMPARE(rowsOf(apps, ids.arg(view)), defaultUnit);
        // The organisation is bound to :ORG_ID in the PL/SQL block.
        apps.execute(QStringLiteral("BEGIN\ndbms_application_info.set_client_info (:ORG_ID);\nEND;"),
                     {{QStringLiteral("ORG_ID"), org}});
        // userenv('CLIENT_INFO') must read back the number that was set.
        QCOMPARE(rowsOf(apps, QStringLiteral("select userenv('CLIENT_INFO') from dual")),
                 (QList<QStringList>{{QString::number(org)}}));
        const QList<QStringList> expected =
            rowsOf(apps, ids.arg(allTable + QStringLiteral(" where org_id = ") + QString::number(org)));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(rowsOf(apps, ids.arg(view)), expected);
        // The other session still sees the default organisation.
        QCOMPARE(rowsOf(other, ids.arg(view)), defaultUnit);
        // Setting the client info opens no transaction.
        QVERIFY(!apps.inTransaction());
    }

    // What the demo cannot run: one message naming it, at the statement's position.
    void needsAnOracleDatabase_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        QTest::newRow("compile") << "alter package apps.xx_po_util compile body" << "ALTER PACKAGE ... COMPILE" << 1 << 1;
        QTest::newRow("create or replace")
            << "\n  create or replace package body x as end;" << "CREATE OR REPLACE PACKAGE BODY" << 2 << 3;
        QTest::newRow("create user") << "create user bob identified by secret" << "CREATE USER" << 1 << 1;
        QTest::newRow("alter user") << "alter user scott identified by tiger" << "ALTER USER" << 1 << 1;
        QTest::newRow("grant") << "grant select on emp to public" << "GRANT" << 1 << 1;
        QTest::newRow("revoke") << "  revoke select on emp from public" << "REVOKE" << 1 << 3;
        QTest::newRow("other block") << "begin dbms_output.put_line('x'); end;" << "A PL/SQL block" << 1 << 1;
        QTest::newRow("declare") << "declare n number; begin null; end;" << "A PL/SQL block" << 1 << 1;
    }
    void needsAnOracleDatabase()
    {
        QFETCH(QString, sql);
        QFETCH(QString, what);
        QFETCH(int, line);
        QFETCH(int, position);
        // The user's pending change survives the refusal: nothing commits or rolls back.
        session->execute(QStringLiteral("insert into bonus (ename, job) values ('DIALECT', 'TEST')"));
        DataSet ds;
        ds.setSession(session.get());
        ds.setSqlText(sql);
        try {
            ds.open();
            QFAIL("The statement ran.");
        } catch (const DatabaseError &e) {
            // The message is the refused form's name followed by this fixed sentence.
            QCOMPARE(e.message(), what + QStringLiteral(" cannot run on the demo database: it needs an Oracle database."));
            QCOMPARE(e.line(), line);
            QCOMPARE(e.position(), position);
        }
        QVERIFY(session->inTransaction());
        QCOMPARE(rowsOf(*session, QStringLiteral("select count(*) from bonus where ename = 'DIALECT'")),
                 (QList<QStringList>{{"1"}}));
        // The rollback removes the pending insert, so the next row starts clean.
        session->rollback();
        QCOMPARE(rowsOf(*session, QStringLiteral("select count(*) from bonus where ename = 'DIALECT'")),
                 (QList<QStringList>{{"0"}}));
    }

    // The statistics of the session move by what a statement did: one execution and its
    // rows, plus the reading query's own execution and row.
    void sessionStatisticsMove()
    {
        // Reads "execute count" for this session from v$mystat, and "rows fetched" through
        // v$sesstat for the session whose AUDSID is this session's.
        const QString figures = QStringLiteral(
            "select (select m.value from v$mystat m, sys.v_$statname n where m.statistic# = n.statistic#"
            " and n.name = 'execute count'),"
            " (select a.value from sys.v_$sesstat a, sys.v_$session b, sys.v_$statname c where a.sid = b.sid"
            " and a.statistic# = c.statistic# and b.audsid = USERENV ('SESSIONID') and c.name = 'rows fetched')"
            " from dual");
        const QStringList before = rowsOf(*session, figures).value(0);
        const QList<QStringList> salesmen =
            rowsOf(*session, QStringLiteral("select ename from emp where deptno = 30 /* moving figures */"));
        const QStringList after = rowsOf(*session, figures).value(0);
        // Two executions: the ename query and the second figures query itself.
        QCOMPARE(after[0].toLongLong() - before[0].toLongLong(), 2);
        // "rows fetched" grows by the salesmen rows plus the single row of the second figures
        // query.
        QCOMPARE(after[1].toLongLong() - before[1].toLongLong(), salesmen.size() + 1);
        // The statistic names carry the class numbers 8 and 64, as the test expects.
        QCOMPARE(rowsOf(*session, QStringLiteral("select name, class from v$statname where name in "
                                                 "('consistent gets', 'execute count') order by 1")),
                 (QList<QStringList>{{"consistent gets", "8"}, {"execute count", "64"}}));
    }

    // A statement's text, in pieces of 64 characters, joined to its area row and to the
    // session that ran it last.
    void statementTextInTheSqlArea()
    {
        const QString statement = QStringLiteral(
            "select e.ename, d.dname from emp e, dept d where e.deptno = d.deptno /* the text is longer than "
            "sixty-four characters, so it comes in pieces */");
        Session other;
        connectAs(other, QStringLiteral("SCOTT"));
        // Runs twice in another session, so the area row counts two executions and two parses of
        // this text.
        rowsOf(other, statement);
        rowsOf(other, statement);
        const QList<QStringList> pieces = rowsOf(
            *session, QStringLiteral("Select B.PIECE, B.SQL_TEXT, A.EXECUTIONS, A.PARSE_CALLS, A.ROWS_PROCESSED\n"
                                     "From   Sys.V_$SQLTEXT B,\n       Sys.V_$SQLAREA A\n"
                                     "Where  B.Address    = A.Address (+)\nAnd    B.Hash_Value = A.Hash_Value (+)\n"
                                     "And    A.SQL_TEXT like 'select e.ename, d.dname from emp e, dept d%'\n"
                                     "Order  By A.Executions Desc,A.BUFFER_GETS Desc,B.Address, B.Piece"));
        // The pieces count rounds up: (n + 63) / 64 gives 3 pieces for 130 characters.
        QCOMPARE(pieces.size(), (statement.size() + 63) / 64);
        QString text;
        for (int i = 0; i < pieces.size(); ++i) {
            // Pieces are numbered from 0 in text order, and joined together they give back the
            // whole statement.
            QCOMPARE(pieces[i][0], QString::number(i));
            QVERIFY(pieces[i][1].size() <= 64);
            text += pieces[i][1];
        }
        QCOMPARE(text, statement);
        // Two runs of a join returning 14 rows each give 28 rows processed.
        QCOMPARE(pieces[0].mid(2), (QStringList{"2", "2", QString::number(2 * 14)}));
        // The other session's last statement is that one.
        const QList<QStringList> running = rowsOf(
            *session, QStringLiteral("Select B.SID, A.PIECE From Sys.V_$SqlText A, Sys.V_$Session B "
                                     "Where A.Address = B.Sql_Address and B.AUDSID <> USERENV('SESSIONID') "
                                     "and A.SQL_TEXT like 'select e.ename, d.dname%'"));
        // The LIKE matches only the first piece, so one row means exactly one other session last
        // ran that statement.
        QCOMPARE(running.size(), 1);
    }

    void sessionsAndParameters()
    {
        // The other session sets organisation 458. That value identifies its row in v$session.
        Session other;
        connectAs(other, QStringLiteral("APPS"));
        other.execute(QStringLiteral("BEGIN dbms_application_info.set_client_info (:ORG_ID); END;"),
                      {{QStringLiteral("ORG_ID"), 458}});
        // The other session shows as INACTIVE. Its paddr matches the address v$process gives, and
        // the comparison gives 1 for true.
        QCOMPARE(rowsOf(*session, QStringLiteral("select username, status, client_info, paddr = (select addr from "
                                                 "v$process) from sys.v_$session where username = 'APPS' and "
                                                 "client_info = '458'")),
                 (QList<QStringList>{{"APPS", "INACTIVE", "458", "1"}}));
        // The reading session sees itself as ACTIVE.
        QCOMPARE(rowsOf(*session, QStringLiteral("select status from v$session where audsid = userenv('SESSIONID')")),
                 (QList<QStringList>{{"ACTIVE"}}));
        // v$process has one row, with the test process's id.
        QCOMPARE(rowsOf(*session, QStringLiteral("select spid from sys.v_$process")),
                 (QList<QStringList>{{QString::number(QCoreApplication::applicationPid())}}));
        QCOMPARE(rowsOf(*session, QStringLiteral("select count(*) from sys.v_$parameter where name = 'user_dump_dest' "
                                                 "and value is not null")),
                 (QList<QStringList>{{"1"}}));
        // A changed parameter shows with isdefault FALSE in this session only. The other session
        // still reports the default.
        session->execute(QStringLiteral("alter session set nls_date_format = 'YYYY-MM-DD'"));
        QCOMPARE(rowsOf(*session, QStringLiteral("select value, isdefault from v$parameter where name = 'nls_date_format'")),
                 (QList<QStringList>{{"YYYY-MM-DD", "FALSE"}}));
        QCOMPARE(rowsOf(other, QStringLiteral("select value from v$parameter where name = 'nls_date_format'")),
                 (QList<QStringList>{{"MM/DD/YYYY HH24:MI:SS"}}));
        // Puts back the format that later slots expect.
        session->execute(QStringLiteral("alter session set nls_date_format = 'MM/DD/YYYY HH24:MI:SS'"));
    }

    void secondStatementIsNumberedOnce()
    {
        try {
            rowsOf(*session, QStringLiteral("select 1 from dual;\n  select 2 from dual"));
            QFAIL("Two statements ran.");
        } catch (const DatabaseError &e) {
            // The position is carried in line() and position(), not written into the message text.
            QVERIFY2(!e.message().contains(QLatin1String("line"), Qt::CaseInsensitive), qPrintable(e.message()));
            QCOMPARE(e.line(), 2);
            QCOMPARE(e.position(), 3);
        }
    }

    // What Oracle refuses is refused where it breaks the rule; an outer join never becomes inner.
    void refusedForms_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        // Position 78 is the second "(+)", the one that ties emp to bonus as a second other table.
        QTest::newRow("outer-joined to two tables")
            << "select 1 from dept d, emp e, bonus b where e.deptno(+) = d.deptno and e.ename(+) = b.ename"
            << "at most one other table" << 78;
        // Position 43 is the first "(+)": "e.deptno" starts at 35 after "where ".
        QTest::newRow("with OR") << "select 1 from dept d, emp e where e.deptno(+) = d.deptno or d.deptno = 10"
                                 << "OR or IN" << 43;
        QTest::newRow("with IN") << "select 1 from dept d, emp e where e.deptno(+) in (10, 20)" << "OR or IN" << 43;
        QTest::newRow("each other") << "select 1 from dept d, emp e where e.deptno(+) = d.deptno and d.loc(+) = e.job"
                                    << "each other" << 43;
        QTest::newRow("two outer tables in one condition")
            << "select 1 from dept d, emp e where e.deptno(+) = d.deptno(+)" << "only one table" << 43;
        // Position 15 is the "(+)" after "e.ename" in the select list.
        QTest::newRow("outside WHERE") << "select e.ename(+) from emp e, dept d" << "WHERE" << 15;
        // Position 29 is where "connect" starts, after the two-table FROM list.
        QTest::newRow("CONNECT BY over a join")
            << "select 1 from emp e, dept d connect by prior e.empno = e.mgr" << "one table" << 29;
        // Position 8 is "prior" in the select list.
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
            // The message only has to contain the key phrase. The position is compared exactly.
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QCOMPARE(e.line(), 1);
            QCOMPARE(e.position(), position);
        }
    }
};

QTEST_MAIN(TestOracleDialect)
#include "test_oracle_dialect.moc"
