// The whole filter run on the embedded database: tables described through the real
// backend, the statement rewritten, reopened and fetched.
#include "DbFixture.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "filter/OraFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

struct Criterion {
    QString field;
    QString searchType;
    QString start;
    QString end;
};

// Fills the dialog with the criteria once it shows, then presses OK.
void answerDialog(const QList<Criterion> &criteria)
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
        answerDialog(criteria);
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
};

QTEST_MAIN(TestFilterSqlite)
#include "test_filter_sqlite.moc"
