// Filtering a data set: the tables are described on its session, the dialog runs, and
// the data set is reopened with the new statement. The session talks to a recording
// backend, so the test sees every statement the filter sends.
#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/Backend.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "filter/OraFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// What the recording backend knows and what it was sent.
struct Database {
    // The key is the text after "select * from ", so "EMP" and "SCOTT.EMP" need separate entries.
    QHash<QString, QList<vdb::ColumnInfo>> tables; // by the name after "select * from "
    // Every statement given to prepare is added here, in order, including the ones that are
    // refused.
    QStringList prepared;
    // While this is empty, nothing is refused.
    QString refuse; // a statement containing this text is refused
};

// Reports the columns it was given and no rows, since fetch returns false at once, so a describe
// gets column information only.
class RecordingStatement : public vdb::Statement {
public:
    explicit RecordingStatement(QList<vdb::ColumnInfo> columns) : m_columns(std::move(columns)) {}
    QStringList markerNames() const override { return {}; }
    void bind(const QString &, const vdb::BoundValue &) override {}
    void execute() override {}
    bool returnsRows() const override { return true; }
    QList<vdb::ColumnInfo> columns() const override { return m_columns; }
    bool fetch() override { return false; }
    bool isNull(int) const override { return true; }
    qint64 integerValue(int) const override { return 0; }
    double floatValue(int) const override { return 0; }
    QString textValue(int) const override { return {}; }
    QDateTime dateValue(int) const override { return {}; }
    QByteArray blobValue(int) const override { return {}; }
    qint64 rowsAffected() const override { return 0; }

private:
    QList<vdb::ColumnInfo> m_columns;
};

// prepare records the statement first and then decides. A statement holding the refused text
// throws code 904. A "select * from X" statement is looked up as X, any other statement is read as
// SCOTT.EMP, and an unknown table throws code 942.
class RecordingConnection : public vdb::Connection {
public:
    explicit RecordingConnection(Database &database) : m_database(database) {}
    std::unique_ptr<vdb::Statement> prepare(const QString &sql) override
    {
        m_database.prepared << sql;
        if (!m_database.refuse.isEmpty() && sql.contains(m_database.refuse))
            throw vdb::DatabaseError("ORA-00904: invalid identifier", 904);
        static const QLatin1String describe("select * from ");
        const QString table = sql.startsWith(describe) ? sql.mid(describe.size()) : QStringLiteral("SCOTT.EMP");
        if (!m_database.tables.contains(table))
            throw vdb::DatabaseError("ORA-00942: table or view does not exist", 942);
        return std::make_unique<RecordingStatement>(m_database.tables.value(table));
    }
    void interrupt() override {}
    bool inTransaction() override { return false; }
    void commit() override {}
    void rollback() override {}
    void setSqlTrace(bool) override {}
    void setOptimizerGoal(int) override {}
    QString backendName() const override { return QStringLiteral("Recording"); }

private:
    // A reference into the test's Database, so that object must live as long as any connection
    // made from it.
    Database &m_database;
};

// The "Where 1=1" lets a filter condition be added as a further "And" line.
const QString kGridStatement = QStringLiteral("Select A.* From SCOTT.EMP A Where 1=1");

// Clicks through the filter dialog once it shows: ENAME starts with "sm", then the button.
void answerDialog(const char *button, bool *shown = nullptr)
{
    // The single shot runs once the event loop turns, which the modal dialog's own loop does. If
    // the active modal widget is not the filter dialog, it does nothing and leaves *shown false.
    QTimer::singleShot(0, [button, shown] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("TfrmFilterDialog"))
            return;
        if (shown)
            *shown = true;
        auto *fields = dialog->findChild<QListWidget *>("lstFields");
        // value(0) gives a null item when ENAME is not listed.
        fields->setCurrentItem(fields->findItems("ENAME", Qt::MatchExactly).value(0));
        auto *searchType = dialog->findChild<QComboBox *>("cbxSearchType");
        searchType->setCurrentIndex(searchType->findText("starts with"));
        dialog->findChild<QLineEdit *>("txtStartValue")->setText("sm");
        // The button is found by its object name, for example "btnOk".
        dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    });
}

} // namespace

// Each test gets a fresh Database with SCOTT.EMP, a session whose connections record into it, a
// data set on that session and the recording message service. cleanup removes the service, then
// the data set, then the session.
class TestFilterDataSet : public QObject {
    Q_OBJECT
    Database m_database;
    std::unique_ptr<vdb::Session> m_session;
    std::unique_ptr<vdb::DataSet> m_dataSet;
    vandrel::RecordingMessageService m_messages;

    // queryAllRecords is turned on, and the statements recorded while opening are cleared, so a
    // test sees only what the filter sends.
    void openGrid(const QString &sql)
    {
        m_dataSet->setSqlText(sql);
        m_dataSet->setQueryAllRecords(true);
        m_dataSet->open();
        m_database.prepared.clear();
    }

private slots:
    void init()
    {
        m_database = Database();
        m_database.tables["SCOTT.EMP"] = {{"EMPNO", vdb::FieldType::Integer},
                                          {"ENAME", vdb::FieldType::String},
                                          {"SAL", vdb::FieldType::Float},
                                          {"HIREDATE", vdb::FieldType::Date}};
        // Unqualified EMP describes with the same columns, for statements that name no owner.
        m_database.tables["EMP"] = m_database.tables["SCOTT.EMP"];
        m_session = std::make_unique<vdb::Session>();
        // Every connection the session makes records into this test's Database.
        m_session->setConnectionFactory(
            [this](const vdb::LogonValues &) { return std::make_unique<RecordingConnection>(m_database); });
        m_session->setLogon({"scott", "secret", "recording"});
        m_session->connect();
        m_dataSet = std::make_unique<vdb::DataSet>();
        m_dataSet->setSession(m_session.get());
        vandrel::setMessageService(&m_messages);
    }
    void cleanup()
    {
        vandrel::setMessageService(nullptr);
        m_dataSet.reset();
        m_session.reset();
    }

    // The filter first describes SCOTT.EMP, then adds "And Upper(A.ENAME) like 'SM%'" and a line
    // feed, and the reopen prepares that text last. The reopen also turns queryAllRecords off.
    void okDescribesRewritesAndReopens()
    {
        openGrid(kGridStatement);
        QString newSql;
        answerDialog("btnOk");
        QVERIFY(vfilter::FilterOracleDataSet(*m_dataSet, newSql, true));
        const QString expected = kGridStatement + "\nAnd    Upper(A.ENAME) like 'SM%'\n";
        QCOMPARE(newSql, expected);
        QCOMPARE(m_database.prepared.value(0), QString("select * from SCOTT.EMP"));
        QCOMPARE(m_database.prepared.last(), expected);
        // Both sides are trimmed because of the trailing line feed.
        QCOMPARE(m_dataSet->sqlText().trimmed(), expected.trimmed());
        QVERIFY(!m_dataSet->queryAllRecords());
        QVERIFY(m_dataSet->isActive());
    }

    // Without a reopen, only the describe is sent, and the data set keeps its statement and
    // queryAllRecords.
    void withoutReopenTheDataSetStaysAsItWas()
    {
        openGrid(kGridStatement);
        QString newSql;
        answerDialog("btnOk");
        QVERIFY(vfilter::FilterOracleDataSet(*m_dataSet, newSql, false));
        QVERIFY(newSql.endsWith("like 'SM%'\n"));
        QCOMPARE(m_database.prepared, QStringList("select * from SCOTT.EMP"));
        QCOMPARE(m_dataSet->sqlText(), kGridStatement);
        QVERIFY(m_dataSet->queryAllRecords());
    }

    // The describe is still sent before the dialog, but a cancel returns false and leaves newSql
    // as it was.
    void cancelChangesNothing()
    {
        openGrid(kGridStatement);
        QString newSql = "untouched";
        answerDialog("btnCancel");
        QVERIFY(!vfilter::FilterOracleDataSet(*m_dataSet, newSql, true));
        QCOMPARE(newSql, QString("untouched"));
        QCOMPARE(m_database.prepared, QStringList("select * from SCOTT.EMP"));
        QCOMPARE(m_dataSet->sqlText(), kGridStatement);
        QVERIFY(m_dataSet->isActive());
    }

    // The data set is never opened here. The table(...) FROM item is rejected, and shown in upper
    // case in the message, before any statement is prepared.
    void unsafeFromItemIsNeverSent()
    {
        m_dataSet->setSqlText("select * from table(rows_of('emp')) where 1=1");
        QString newSql;
        bool shown = false;
        answerDialog("btnOk", &shown);
        try {
            vfilter::FilterOracleDataSet(*m_dataSet, newSql, true);
            QFAIL("no error raised");
        } catch (const vandrel::Error &error) {
            QVERIFY(error.message().contains("TABLE(ROWS_OF('EMP'))"));
        }
        QVERIFY(m_database.prepared.isEmpty());
        // Pending events are run so a queued answer would have seen a dialog; shown stays false
        // because none appeared.
        QCoreApplication::processEvents();
        QVERIFY(!shown);
    }

    void describeFailureReachesTheCaller()
    {
        // A FROM item the database does not know (ORDER BY without WHERE no longer
        // reads as further tables: it ends the FROM list).
        m_dataSet->setSqlText("select * from emp, nosuch order by ename");
        QString newSql;
        bool shown = false;
        answerDialog("btnOk", &shown);
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, vfilter::FilterOracleDataSet(*m_dataSet, newSql, true));
        // Each FROM item is described in order under its upper-case name, and the unknown second
        // one throws before the dialog.
        QCOMPARE(m_database.prepared, QStringList({"select * from EMP", "select * from NOSUCH"}));
        QCoreApplication::processEvents();
        QVERIFY(!shown);
    }

    // No answer is queued, so this call has to fail before any dialog waits for input; 'abc'
    // cannot be read as a value of the Float column SAL.
    void valueThatDoesNotConvertReachesTheCaller()
    {
        m_dataSet->setSqlText(kGridStatement + "\nAnd A.SAL = 'abc'");
        QString newSql;
        try {
            vfilter::FilterOracleDataSet(*m_dataSet, newSql, true);
            QFAIL("no error raised");
        } catch (const vandrel::Error &error) {
            QCOMPARE(error.message(), QString("'abc' is not a valid floating point value"));
        }
    }

    void reopenFailureLeavesTheNewStatementClosed()
    {
        openGrid(kGridStatement);
        // Only the rewritten statement holds this text, so the describe passes and the reopen is
        // refused.
        m_database.refuse = "like 'SM%'";
        QString newSql;
        answerDialog("btnOk");
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, vfilter::FilterOracleDataSet(*m_dataSet, newSql, true));
        // After the refused reopen the data set is closed but holds the new statement.
        QVERIFY(!m_dataSet->isActive());
        QVERIFY(m_dataSet->sqlText().contains("like 'SM%'"));
    }
};

// The filter dialog is a widget, so this test needs the full application, unlike the export test.
QTEST_MAIN(TestFilterDataSet)
#include "test_filter_dataset.moc"
