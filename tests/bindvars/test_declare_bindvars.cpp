/*
 * Runs bind-variable declaration against a real session over SQLite files: initTestCase makes
 * SYS.db with a dual table and TEST.db with two emp rows in a temporary directory, then connects
 * the one session every slot uses. DeclareBindVariables is checked for typed variables, skipped
 * untyped items and declaring nothing when a value is refused; SetBindVars for replacing a data
 * set's variables with stored values even when its dialog is cancelled.
 */
#include "bindvars/BindVariableStore.h"
#include "bindvars/DeclareBindVariables.h"
#include "bindvars/ParamEditItems.h"
#include "bindvars/ParamEditor.h"
#include "bindvars/SetBindVars.h"
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {

// Opens the SQLite file, runs the statements and closes it; the error text is copied before
// sqlite3_free releases it, and QVERIFY2 reports it on failure.
void runSql(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// Replaces the list's contents with one item per row, setting the raw DataType number so a row can
// use 0 for an untyped item.
void fillDeclared(TDCParamEditItems &items, const QList<std::tuple<QString, int, QString>> &rows)
{
    items.Clear();
    for (const auto &[name, type, value] : rows) {
        TDCParamEditItem &item = items.Add(name);
        item.DataType = quint8(type);
        item.Value = value;
    }
}

} // namespace

// The confirmed values reach a data set as typed variables and bind in a real statement.
class TestDeclareBindVariables : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<vdb::Session> m_session;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        runSql(m_dir.filePath("SYS.db"), "create table dual (dummy varchar2(1)); insert into dual values ('X');");
        runSql(m_dir.filePath("TEST.db"),
               "create table emp (empno number(4), ename varchar2(10), sal number(7,2), hired date);"
               "insert into emp values (7369, 'SMITH', 800.5, '1980-12-17 00:00:00');"
               "insert into emp values (7499, 'ALLEN', 1600, '1981-02-20 00:00:00');");
        m_session = std::make_unique<vdb::Session>();
        m_session->setLogon({QStringLiteral("TEST"), QString(), m_dir.path()});
        m_session->connect();
    }
    void cleanupTestCase() { m_session.reset(); }

    void declaresByType()
    {
        // The decimal separator is "." whatever the locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TDCParamEditItems items;
        // UNTYPED has type 0 and is left out, so three variables are declared in item order:
        // String, Float and Date.
        fillDeclared(items, {{"NAME", 3, "SMITH"}, {"SAL", 1, "800.5"}, {"HIRED", 2, "12/17/1980"}, {"UNTYPED", 0, "x"}});
        vdb::DataSet dataSet;
        dataSet.setSession(m_session.get());
        DeclareBindVariables(dataSet, items);
        // The locale is reset before the checks so a failing comparison does not leave the German
        // default for later slots.
        QLocale::setDefault(QLocale::c());

        QCOMPARE(dataSet.variables().size(), 3);
        QVERIFY(!dataSet.hasVariable("UNTYPED"));
        QCOMPARE(dataSet.variables()[0].type, vdb::VariableType::String);
        QCOMPARE(dataSet.variable("NAME").toString(), QStringLiteral("SMITH"));
        QCOMPARE(dataSet.variables()[1].type, vdb::VariableType::Float);
        QCOMPARE(dataSet.variable("SAL").toDouble(), 800.5);
        QCOMPARE(dataSet.variables()[2].type, vdb::VariableType::Date);
        QCOMPARE(dataSet.variable("HIRED").toDateTime(), QDateTime(QDate(1980, 12, 17), QTime(0, 0)));

        // The open binds NAME and SAL; only SMITH has sal 800.5, so one row comes back.
        dataSet.setSqlText("select ename from emp where ename = :name and sal = :sal");
        dataSet.open();
        QCOMPARE(dataSet.recordCount(), 1);
        QCOMPARE(dataSet.text(0, 0), QStringLiteral("SMITH"));
    }

    // A comma decimal and a day-first date are refused with these messages.
    void refusedValueDeclaresNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << 1 << "1,5" << "'1,5' is not a valid floating point value";
        QTest::newRow("date") << 2 << "31/12/2024" << "'31/12/2024' is not a valid date and time";
    }
    void refusedValueDeclaresNothing()
    {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TDCParamEditItems items;
        fillDeclared(items, {{"FIRST", 3, "ok"}, {"BAD", type, value}});
        vdb::DataSet dataSet;
        try {
            DeclareBindVariables(dataSet, items);
            QFAIL("the value was accepted");
        } catch (const vandrel::Error &e) {
            QCOMPARE(e.message(), message);
        }
        // FIRST comes before the bad item yet is absent, so a refused value leaves the data set
        // with no variables at all.
        QVERIFY(dataSet.variables().isEmpty());
    }

    void setBindVarsReplacesTheDeclaredVariables()
    {
        // Removing the file named by VANDREL_SETTINGS_FILE starts from an empty store; the block
        // then writes DEPTNO as type 1 with 7499 and syncs before the store goes out of scope.
        QFile::remove(qEnvironmentVariable("VANDREL_SETTINGS_FILE"));
        {
            const auto store = vandrel::SettingsStore::open(bindvars::VariablesKeyPath);
            QVERIFY(store);
            store->writeString("DEPTNO", "1;7499");
            store->sync();
        }
        vdb::DataSet dataSet;
        dataSet.setSession(m_session.get());
        dataSet.declareVariable("OLD", vdb::VariableType::String);
        dataSet.setSqlText("select ename from emp where empno = :deptno");

        // The user cancels: the stored value is bound all the same.
        bool shown = false;
        // The zero-delay timer fires once SetBindVars' modal dialog runs its event loop; it checks
        // that the stored type preselects Number, then cancels.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<TfrmParamEditor *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = true;
            QCOMPARE(dialog->Combos[0]->currentText(), QStringLiteral("Number"));
            dialog->reject();
        });
        SetBindVars(dataSet);
        QVERIFY(shown);
        // After the cancel OLD is gone and DEPTNO is bound as 7499.0, which matches ALLEN's empno.
        QVERIFY(!dataSet.hasVariable("OLD"));
        QCOMPARE(dataSet.variable("DEPTNO").toDouble(), 7499.0);
        dataSet.open();
        QCOMPARE(dataSet.recordCount(), 1);
        QCOMPARE(dataSet.text(0, 0), QStringLiteral("ALLEN"));
    }
};

// A full application object is needed because SetBindVars shows a modal widget dialog.
QTEST_MAIN(TestDeclareBindVariables)
#include "test_declare_bindvars.moc"
