// The whole filter run on the embedded database: tables described through the real
// backend, the statement rewritten, reopened and fetched.
#include "DbFixture.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "filter/FilterErrors.h"
#include "filter/OraFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// One row of the filter dialog as a user would fill it in. The field name must match a list item
// exactly, and the search type must match a combo box entry's text. The start and end values go
// into the two line edits. The end value is left empty for every search type that takes one value
// or none.
struct Criterion {
    QString field;
    QString searchType;
    QString start;
    QString end;
};

// Fills the dialog with the criteria once it shows, then presses OK; not when the
// context is gone first.
void answerDialogWith(const QList<Criterion> &criteria, QObject *context = qApp)
{
    // With a delay of 0, the lambda is queued on the event loop and runs only after
    // FilterOracleDataSet has opened the dialog and entered its modal loop. Binding it to the
    // context drops the call if the context is destroyed before it fires. The criteria are
    // captured by value, so the caller's list may already be gone by then.
    QTimer::singleShot(0, context, [criteria] {
        // When no modal dialog is showing, for example because the filter refused the statement
        // before opening one, the queued answer does nothing. The refusal path then runs
        // undisturbed.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The widgets are found by object name. If any of these names differs from the dialog's
        // own, findChild returns null and the dereferences below end the test run.
        auto *fields = dialog->findChild<QListWidget *>("lstFields");
        auto *searchType = dialog->findChild<QComboBox *>("cbxSearchType");
        for (const Criterion &c : criteria) {
            // The field is selected first, so the search type and values that follow are entered
            // for it. A name that matches no item gives value(0), a null pointer, which selects
            // nothing.
            fields->setCurrentItem(fields->findItems(c.field, Qt::MatchExactly).value(0));
            // findText gives -1 for a text that is not in the combo box, and index -1 leaves no
            // entry selected.
            searchType->setCurrentIndex(searchType->findText(c.searchType));
            dialog->findChild<QLineEdit *>("txtStartValue")->setText(c.start);
            dialog->findChild<QLineEdit *>("txtEndValue")->setText(c.end);
        }
        // With an empty criteria list the loop is skipped and OK is pressed at once. That confirms
        // the dialog as it opened, which unchangedFilterKeepsTheRows relies on.
        dialog->findChild<QPushButton *>("btnOk")->click();
    });
}

} // namespace

// Registers QList<Criterion> as a meta-type so that QTest::addColumn and QFETCH can carry it
// through the data rows.
Q_DECLARE_METATYPE(QList<Criterion>)

class TestFilterSqlite : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the criteria to enter and the NAME values the grid must hold afterwards. The
    // names are listed in the order QStringList::sort gives, which is case-sensitive, so "davis"
    // sorts after every capitalised name.
    void filtersRows_data()
    {
        // Column of criteria: every criterion in a row is entered into the same dialog, and the
        // filter joins them all to the statement.
        QTest::addColumn<QList<Criterion>>("criteria");
        QTest::addColumn<QStringList>("names");
        // The lower-case "a" still finds "Adams": a criterion is entered without any case setting,
        // and the names show that the match ignores case.
        QTest::newRow("starts with, any case") << QList<Criterion>{{"NAME", "starts with", "a", ""}}
                                               << QStringList{"Adams"};
        // "between" uses both values; the bounds 1000 and 3000 are written as numbers because
        // SALARY is a number column.
        QTest::newRow("between") << QList<Criterion>{{"SALARY", "between", "1000", "3000"}}
                                 << QStringList{"Adams", "Baker"};
        // A row must meet both criteria to be listed, since the dialog's criteria are joined to
        // one another and to the statement.
        QTest::newRow("two criteria") << QList<Criterion>{{"NAME", "includes", "a", ""}, {"ID", ">", "1", ""}}
                                      << QStringList{"Baker", "Clark", "Evans", "davis"}; // sorted by code point
        // "is null" takes no value, so start and end stay empty; only the row without a salary
        // comes back.
        QTest::newRow("is null") << QList<Criterion>{{"SALARY", "is null", "", ""}} << QStringList{"davis"};
        // An apostrophe inside a value must reach the database inside a single literal. The
        // expected list is empty, so the statement must run without an error and without a
        // message, and simply match no row.
        QTest::newRow("quote in a value") << QList<Criterion>{{"NAME", "=", "O'Brien", ""}} << QStringList{};
        // The quotes in this value must stay inside the literal. If they closed it, '1'='1' would
        // hold for every row and every name would come back instead of none.
        QTest::newRow("injection stays a value") << QList<Criterion>{{"NAME", "=", "x' or '1'='1", ""}}
                                                 << QStringList{};
    }
    // Each row runs the whole path: a fresh table, a grid opened on the statement form the filter
    // writes itself, the dialog answered, and the grid reopened and fetched.
    void filtersRows()
    {
        QFETCH(QList<Criterion>, criteria);
        QFETCH(QStringList, names);
        // The recording service is installed before anything runs, so a message the filter raises
        // is collected rather than shown. It is reset to nullptr once the filter returns, so the
        // service no longer points at this local object after the test ends.
        vandrel::RecordingMessageService messages;
        vandrel::setMessageService(&messages);
        auto database = makeTestDatabase("sqlite");
        // The PEOPLE table is created and filled through the test database's own session, so the
        // filter describes it through the real backend.
        createPeople(*database->session);
        vdb::DataSet grid;
        grid.setSession(database->session.get());
        // The statement already ends in "Where 1=1", the form the filter writes, so new criteria
        // are appended behind it as And conditions.
        grid.setSqlText("Select A.* From TEST.PEOPLE A Where 1=1");
        grid.setQueryAllRecords(true);
        grid.open();

        QString newSql;
        // The answer is queued before the call because FilterOracleDataSet blocks in the dialog's
        // modal loop until OK is pressed.
        answerDialogWith(criteria);
        QVERIFY(vfilter::FilterOracleDataSet(grid, newSql, true));
        vandrel::setMessageService(nullptr);
        // QVERIFY2 prints every collected message text on failure, so a refusal or a database
        // error shows in the test output.
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
        // The filter must leave the grid open on its rewritten statement; a closed grid would make
        // the row count below meaningless.
        QVERIFY(grid.isActive());
        // fetchAll comes before recordCount so the loop reads every row, not only the rows fetched
        // so far.
        grid.fetchAll();
        QStringList found;
        // The column is looked up by name, since "A.*" gives no fixed position for NAME.
        const int nameColumn = grid.fieldIndex("NAME");
        for (int row = 0; row < grid.recordCount(); ++row)
            found << grid.text(row, nameColumn);
        // Sorting makes the comparison independent of the order in which the database returns the
        // rows.
        found.sort();
        QCOMPARE(found, names);
    }

    // On the demo database: a filter confirmed without a change returns the rows of the
    // statement, whatever the statement's conditions and clauses are.
    void unchangedFilterKeepsTheRows_data()
    {
        // Each row is one statement; the test enters no criterion, so any change in the rows comes
        // from rewriting the statement alone.
        QTest::addColumn<QString>("sql");
        // A top-level OR is kept with its whole clause in parentheses, so the And conditions that
        // follow cannot bind to only one side of it.
        QTest::newRow("or") << "select ename from emp where deptno = 10 or job = 'CLERK'";
        QTest::newRow("or after a recognised condition")
            << "select ename from emp where sal > 1000 and deptno = 10 or job = 'CLERK'";
        // The join condition has a column on its right side and is no criterion. It must stay in
        // the statement after e.sal > 1000 is taken out, or the two tables would be joined without
        // it.
        QTest::newRow("join after a recognised condition")
            << "select e.ename, d.dname from emp e, dept d where e.sal > 1000 and e.deptno = d.deptno";
        // Here the recognised conditions stand on both sides of the join condition, and each is
        // taken out while the join condition between them stays.
        QTest::newRow("join between two recognised conditions")
            << "select e.ename, d.dname from emp e, dept d where e.sal > 1000 and e.deptno = d.deptno and d.loc = 'DALLAS'";
        QTest::newRow("order by") << "select ename from emp where sal > 1000 order by ename";
        QTest::newRow("group by") << "select deptno, count(*) from emp where sal > 1000 group by deptno";
        // Without a WHERE clause, the condition must be placed before GROUP BY, not appended after
        // it.
        QTest::newRow("group by without where") << "select deptno, count(*) from emp group by deptno";
        // When two conditions name one field, only the last one becomes the field's criterion and
        // the earlier one stays in the statement. Confirming the filter unchanged must still give
        // back both bounds.
        QTest::newRow("two conditions on one field") << "select ename from emp where sal > 1000 and sal < 2000";
        // START WITH and CONNECT BY follow the conditions and must be written behind them again.
        QTest::newRow("connect by")
            << "select ename from emp where sal > 1000 start with mgr is null connect by prior empno = mgr";
    }
    // Runs against the demo database through a Session logged on as SCOTT; the rows before and
    // after the confirmed dialog must be identical.
    void unchangedFilterKeepsTheRows()
    {
        QFETCH(QString, sql);
        vandrel::RecordingMessageService messages;
        vandrel::setMessageService(&messages);
        vdb::Session session;
        session.setLogon({"SCOTT", "", "demo"});
        session.connect();
        vdb::DataSet grid;
        grid.setSession(&session);
        grid.setSqlText(sql);
        // open throws vdb::DatabaseError when the database rejects the statement. It is caught
        // here so the failure names the statement's error instead of ending the test run with an
        // exception.
        try {
            grid.open();
        } catch (const vdb::DatabaseError &error) {
            // Every row is a statement the demo runs: a refusal is a fault of its rewriter.
            QFAIL(qPrintable("the demo database does not run the statement: " + error.message()));
        }
        // The rows are taken before filtering, because the filter reopens the same grid on its new
        // statement.
        const QStringList before = allRows(grid);

        QString newSql;
        // No criteria: the dialog is confirmed exactly as it opened.
        answerDialogWith({});
        QVERIFY(vfilter::FilterOracleDataSet(grid, newSql, true));
        vandrel::setMessageService(nullptr);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
        QVERIFY(grid.isActive());
        // allRows compares every column of every row, so a change shows even when the row count
        // stays the same.
        QCOMPARE(allRows(grid), before);
    }

    // The statements users write, on the demo database: each is either filtered so that
    // the grid holds the rows of the statement written by hand with the condition in the
    // main query, or refused before the dialog with a message that names its form.
    void statementsUsersWrite_data()
    {
        // sql is opened in the grid. byHand is the expected statement with the condition written
        // by hand. refusal is empty when the filter must succeed, and otherwise holds the exact
        // text filterErrorText gives for the error.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<Criterion>>("criteria");
        QTest::addColumn<QString>("byHand");
        QTest::addColumn<QString>("refusal");
        // The WITH item's own WHERE and ORDER BY sit inside parentheses. They must not be taken
        // for the main query's clauses, or the condition would land inside the item.
        QTest::newRow("with item holding where and order by")
            << "with d as (select * from dept where loc <> 'BOSTON' order by 1)\n"
               "select e.ename, d.dname from emp e, d where e.deptno = d.deptno"
            << QList<Criterion>{{"E.SAL", ">", "2000", ""}}
            << "with d as (select * from dept where loc <> 'BOSTON' order by 1)\n"
               "select e.ename, d.dname from emp e, d where e.deptno = d.deptno and e.sal > 2000"
            << "";
        // The main query already has a WHERE clause and an ORDER BY, so the new condition goes
        // between them.
        QTest::newRow("with items and the main where")
            << "with a as (select * from emp where job <> 'CLERK'), b as (select * from a where sal > 1000)\n"
               "select ename, sal from b where deptno = 20 order by ename"
            << QList<Criterion>{{"SAL", "<", "3000", ""}}
            << "with a as (select * from emp where job <> 'CLERK'), b as (select * from a where sal > 1000)\n"
               "select ename, sal from b where deptno = 20 and sal < 3000 order by ename"
            << "";
        // The filter ignores case unless told otherwise, so the statement written by hand compares
        // JOB with the upper-cased value.
        QTest::newRow("nested with")
            << "with a as (with b as (select * from emp where deptno = 30) select * from b where sal > 1000)\n"
               "select ename from a"
            << QList<Criterion>{{"JOB", "=", "salesman", ""}}
            << "with a as (with b as (select * from emp where deptno = 30) select * from b where sal > 1000)\n"
               "select ename from a where job = 'SALESMAN'"
            << "";
        // The scalar subquery in the select list holds its own WHERE and ORDER BY. The condition
        // belongs behind the outer e.sal > 1000.
        QTest::newRow("scalar subquery holding where and order by")
            << "select e.ename, (select d.dname from dept d where d.deptno = e.deptno order by 1) as dname\n"
               "from emp e where e.sal > 1000"
            << QList<Criterion>{{"JOB", "=", "CLERK", ""}}
            << "select e.ename, (select d.dname from dept d where d.deptno = e.deptno order by 1) as dname\n"
               "from emp e where e.sal > 1000 and e.job = 'CLERK'"
            << "";
        // A CROSS JOIN without a WHERE clause: the filter adds the clause itself, with the
        // condition on the alias d2.
        QTest::newRow("cross join") << "select d1.dname, d2.loc from dept d1 cross join dept d2"
                                    << QList<Criterion>{{"D2.LOC", "=", "DALLAS", ""}}
                                    << "select d1.dname, d2.loc from dept d1 cross join dept d2 where d2.loc = 'DALLAS'"
                                    << "";
        // The ON condition stays with its join. Both criteria go into a new WHERE clause and are
        // joined by and.
        QTest::newRow("join on") << "select e.ename, d.dname from emp e join dept d on d.deptno = e.deptno"
                                 << QList<Criterion>{{"D.DNAME", "=", "SALES", ""}, {"E.SAL", ">=", "1500", ""}}
                                 << "select e.ename, d.dname from emp e join dept d on d.deptno = e.deptno "
                                    "where d.dname = 'SALES' and e.sal >= 1500"
                                 << "";
        // The "starts with" value "r" becomes the upper-cased pattern 'R%', added behind the
        // existing e.sal > 1000.
        QTest::newRow("left outer join with its where")
            << "select e.ename, d.dname from emp e left outer join dept d\n"
               "  on (d.deptno = e.deptno and d.loc <> 'NEW YORK') where e.sal > 1000"
            << QList<Criterion>{{"D.DNAME", "starts with", "r", ""}}
            << "select e.ename, d.dname from emp e left outer join dept d\n"
               "  on (d.deptno = e.deptno and d.loc <> 'NEW YORK') where e.sal > 1000 and d.dname like 'R%'"
            << "";
        // "is null" on the outer side of a RIGHT JOIN keeps only the departments without
        // employees. The condition must therefore stand in WHERE, not in ON.
        QTest::newRow("right join") << "select d.dname from emp e right join dept d on d.deptno = e.deptno"
                                    << QList<Criterion>{{"E.EMPNO", "is null", "", ""}}
                                    << "select d.dname from emp e right join dept d on d.deptno = e.deptno "
                                       "where e.empno is null"
                                    << "";
        // SAL exists only inside the inline view, so the condition is qualified with the view's
        // alias v.
        QTest::newRow("inline view") << "select v.ename from (select ename, sal from emp where deptno = 20) v"
                                     << QList<Criterion>{{"SAL", ">", "2000", ""}}
                                     << "select v.ename from (select ename, sal from emp where deptno = 20) v "
                                        "where v.sal > 2000"
                                     << "";
        // The q-quote holds an apostrophe and a semicolon, and neither may end the literal or the
        // statement. The hand-written statement uses the same value as an ordinary literal with a
        // doubled quote.
        QTest::newRow("q-quote holding an apostrophe and a semicolon")
            << "select ename, job from emp where job <> q'[don't; ask]' and deptno = 20"
            << QList<Criterion>{{"SAL", ">", "2000", ""}}
            << "select ename, job from emp where job <> 'don''t; ask' and deptno = 20 and sal > 2000" << "";
        // The national literal N'ANALYST' is read as a literal; the hand-written statement
        // compares with the ordinary 'ANALYST'.
        QTest::newRow("national literal") << "select ename from emp where job = N'ANALYST'"
                                          << QList<Criterion>{{"ENAME", "=", "FORD", ""}}
                                          << "select ename from emp where job = 'ANALYST' and ename = 'FORD'" << "";
        // The hand-written statement leaves out the quoted WITH item and puts its condition into
        // the main query. What is compared is the rows, not the text.
        QTest::newRow("quoted with item") << "with \"Big\" as (select * from emp where sal > 1000)\n"
                                             "select ename from \"Big\""
                                          << QList<Criterion>{{"JOB", "=", "CLERK", ""}}
                                          << "select ename from emp where sal > 1000 and job = 'CLERK'" << "";
        QTest::newRow("quoted alias") << "select \"e\".ename from emp \"e\" where \"e\".deptno = 20"
                                      << QList<Criterion>{{"SAL", "<", "2000", ""}}
                                      << "select ename from emp where deptno = 20 and sal < 2000" << "";
        // The "Non Oracle Error: " prefix comes from filterErrorText. The parser's own message for
        // the same form has no prefix.
        QTest::newRow("join with using") << "select ename, dname from emp join dept using (deptno)"
                                         << QList<Criterion>{} << ""
                                         << "Non Oracle Error: A join with USING cannot be filtered: its common "
                                            "columns take no table name. Join with ON instead.";
        QTest::newRow("natural join") << "select ename, dname from emp natural join dept" << QList<Criterion>{} << ""
                                      << "Non Oracle Error: A NATURAL join cannot be filtered: its common columns "
                                         "take no table name. Join with ON instead.";
    }
    // For every row, the filter either succeeds and the grid matches the hand-written statement,
    // or it refuses before the dialog and the grid and its rows are left as they were.
    void statementsUsersWrite()
    {
        QFETCH(QString, sql);
        QFETCH(QList<Criterion>, criteria);
        QFETCH(QString, byHand);
        QFETCH(QString, refusal);
        vdb::Session session;
        session.setLogon({"SCOTT", "", "demo"});
        session.connect();
        vdb::DataSet grid;
        grid.setSession(&session);
        grid.setSqlText(sql);
        grid.open();
        const QStringList before = allRows(grid);

        QString newSql;
        // The answer is bound to this local object, so if the filter refuses before any dialog
        // opens, the queued answer is dropped when the test returns. Otherwise it could fire into
        // a later row's dialog.
        QObject answerOnlyInThisCase;
        answerDialogWith(criteria, &answerOnlyInThisCase);
        try {
            QVERIFY(vfilter::FilterOracleDataSet(grid, newSql, true));
            // A row that expects a refusal must not be filtered. The failure message names the
            // statement the filter produced.
            QVERIFY2(refusal.isEmpty(), qPrintable("filtered to " + newSql));
        } catch (const std::exception &error) {
            QCOMPARE(vfilter::filterErrorText(error), refusal);
            // Having no modal widget at this point shows the refusal came before the dialog, not
            // after the user's answer.
            QVERIFY(!QApplication::activeModalWidget()); // refused before the dialog
            QCOMPARE(grid.sqlText(), sql);                // nothing changed
            QCOMPARE(allRows(grid), before);
            return;
        }
        // The hand-written statement runs on the same session. Its rows must be non-empty and must
        // differ from the unfiltered rows, so a criterion the filter silently dropped cannot pass.
        vdb::DataSet written;
        written.setSession(&session);
        written.setSqlText(byHand);
        written.open();
        const QStringList expected = allRows(written);
        QVERIFY(!expected.isEmpty());
        QVERIFY(expected != before); // the condition did filter
        QCOMPARE(allRows(grid), expected);
    }

    // A UNION must be refused with a message that names it. The grid stays open on the unchanged
    // statement, and no dialog is answered because none may open.
    void compoundQueryIsRefusedClearly()
    {
        vdb::Session session;
        session.setLogon({"SCOTT", "", "demo"});
        session.connect();
        vdb::DataSet grid;
        grid.setSession(&session);
        grid.setSqlText("select ename from emp where deptno = 10 union select ename from emp where job = 'CLERK'");
        grid.open();
        QString newSql;
        try {
            vfilter::FilterOracleDataSet(grid, newSql, true);
            QFAIL("the union was filtered");
        } catch (const vandrel::Error &error) {
            // The message is only checked for "UNION", so the wording around it may change without
            // breaking this test.
            QVERIFY2(error.message().contains("UNION"), qPrintable(error.message()));
        }
        QVERIFY(grid.isActive()); // nothing changed
        QVERIFY(grid.sqlText().contains("union"));
    }

private:
    // Renders each row as its cells joined by '|' and sorts the rows. Two statements compare equal
    // only when their select lists give the same columns in the same order and the same rows in
    // any order.
    static QStringList allRows(vdb::DataSet &grid)
    {
        // Fetches every row first, so recordCount covers the whole result and not only the rows
        // read so far.
        grid.fetchAll();
        QStringList rows;
        for (int row = 0; row < grid.recordCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid.fieldCount(); ++column)
                cells << grid.text(row, column);
            rows << cells.join(u'|');
        }
        rows.sort();
        return rows;
    }
};

// QTEST_MAIN creates a QApplication, which the filter's dialog widgets need; the parser test runs
// without one.
QTEST_MAIN(TestFilterSqlite)
#include "test_filter_sqlite.moc"
