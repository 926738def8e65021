// The whole filter run on the embedded database: tables described through the real
// backend, the statement rewritten, reopened and fetched.
#include "DbFixture.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "filter/OraFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct Criterion {
    QString field;
    QString searchType;
    QString start;
    QString end;
};

// Fills the dialog with the criteria once it shows, then presses OK.
void answerDialogWith(const QList<Criterion> &criteria)
{
    QTimer::singleShot(0, [criteria] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *fields = dialog->findChild<QListWidget *>("lstFields");
        auto *searchType = dialog->findChild<QComboBox *>("cbxSearchType");
        for (const Criterion &c : criteria) {
            fields->setCurrentItem(fields->findItems(c.field, Qt::MatchExactly).value(0));
            searchType->setCurrentIndex(searchType->findText(c.searchType));
            dialog->findChild<QLineEdit *>("txtStartValue")->setText(c.start);
            dialog->findChild<QLineEdit *>("txtEndValue")->setText(c.end);
        }
        dialog->findChild<QPushButton *>("btnOk")->click();
    });
}

} // namespace

Q_DECLARE_METATYPE(QList<Criterion>)

class TestFilterSqlite : public QObject {
    Q_OBJECT
private slots:
    void filtersRows_data()
    {
        QTest::addColumn<QList<Criterion>>("criteria");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("starts with, any case") << QList<Criterion>{{"NAME", "starts with", "a", ""}}
                                               << QStringList{"Adams"};
        QTest::newRow("between") << QList<Criterion>{{"SALARY", "between", "1000", "3000"}}
                                 << QStringList{"Adams", "Baker"};
        QTest::newRow("two criteria") << QList<Criterion>{{"NAME", "includes", "a", ""}, {"ID", ">", "1", ""}}
                                      << QStringList{"Baker", "Clark", "Evans", "davis"}; // sorted by code point
        QTest::newRow("is null") << QList<Criterion>{{"SALARY", "is null", "", ""}} << QStringList{"davis"};
        QTest::newRow("quote in a value") << QList<Criterion>{{"NAME", "=", "O'Brien", ""}} << QStringList{};
        QTest::newRow("injection stays a value") << QList<Criterion>{{"NAME", "=", "x' or '1'='1", ""}}
                                                 << QStringList{};
    }
    void filtersRows()
    {
        QFETCH(QList<Criterion>, criteria);
        QFETCH(QStringList, names);
        vandrel::RecordingMessageService messages;
        vandrel::setMessageService(&messages);
        auto database = makeTestDatabase("sqlite");
        createPeople(*database->session);
        vdb::DataSet grid;
        grid.setSession(database->session.get());
        grid.setSqlText("Select A.* From TEST.PEOPLE A Where 1=1");
        grid.setQueryAllRecords(true);
        grid.open();

        QString newSql;
        answerDialogWith(criteria);
        QVERIFY(vfilter::FilterOracleDataSet(grid, newSql, true));
        vandrel::setMessageService(nullptr);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
        QVERIFY(grid.isActive());
        grid.fetchAll();
        QStringList found;
        const int nameColumn = grid.fieldIndex("NAME");
        for (int row = 0; row < grid.recordCount(); ++row)
            found << grid.text(row, nameColumn);
        found.sort();
        QCOMPARE(found, names);
    }

    // On the demo database: a filter confirmed without a change returns the rows of the
    // statement, whatever the statement's conditions and clauses are.
    void unchangedFilterKeepsTheRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("or") << "select ename from emp where deptno = 10 or job = 'CLERK'";
        QTest::newRow("or after a recognised condition")
            << "select ename from emp where sal > 1000 and deptno = 10 or job = 'CLERK'";
        QTest::newRow("join after a recognised condition")
            << "select e.ename, d.dname from emp e, dept d where e.sal > 1000 and e.deptno = d.deptno";
        QTest::newRow("join between two recognised conditions")
            << "select e.ename, d.dname from emp e, dept d where e.sal > 1000 and e.deptno = d.deptno and d.loc = 'DALLAS'";
        QTest::newRow("order by") << "select ename from emp where sal > 1000 order by ename";
        QTest::newRow("group by") << "select deptno, count(*) from emp where sal > 1000 group by deptno";
        QTest::newRow("group by without where") << "select deptno, count(*) from emp group by deptno";
        QTest::newRow("two conditions on one field") << "select ename from emp where sal > 1000 and sal < 2000";
        QTest::newRow("connect by")
            << "select ename from emp where sal > 1000 start with mgr is null connect by prior empno = mgr";
    }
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
        try {
            grid.open();
        } catch (const vdb::DatabaseError &error) {
            // Every row is a statement the demo runs: a refusal is a fault of its rewriter.
            QFAIL(qPrintable("the demo database does not run the statement: " + error.message()));
        }
        const QStringList before = allRows(grid);

        QString newSql;
        answerDialogWith({});
        QVERIFY(vfilter::FilterOracleDataSet(grid, newSql, true));
        vandrel::setMessageService(nullptr);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join('\n')));
        QVERIFY(grid.isActive());
        QCOMPARE(allRows(grid), before);
    }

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
            QVERIFY2(error.message().contains("UNION"), qPrintable(error.message()));
        }
        QVERIFY(grid.isActive()); // nothing changed
        QVERIFY(grid.sqlText().contains("union"));
    }

private:
    static QStringList allRows(vdb::DataSet &grid)
    {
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

QTEST_MAIN(TestFilterSqlite)
#include "test_filter_sqlite.moc"
