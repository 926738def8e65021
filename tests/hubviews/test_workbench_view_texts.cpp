// The texts behind the workbench's compile commands, tree-folder queries and fixed views:
// the statement per kind with the names quoted, captions and messages; the folder
// statements where they differ from the tabs'; the views' layout where it matters.
#include "compile/CompileStatements.h"
#include "tabs/ObjectTabStatements.h"
#include "views/DatabaseViewStatements.h"

#include <QTest>

using namespace hub;

// Each slot compares what one family of hub text functions returns with fixed strings written out
// in full. Any change to spacing, case, quoting or line layout in those functions therefore fails
// here. The slots ending in _data supply rows to the slot of the same name without the suffix, and
// QtTest runs that slot once per row.
class TestWorkbenchViewTexts : public QObject {
    Q_OBJECT

private slots:
    void compileStatementPerKind_data();
    void compileStatementPerKind();
    void compileMessages();
    void folderStatements_data();
    void folderStatements();
    void viewStatementsKeepTheirLayout();
};

// Each row gives a kind, an owner and a name, then the statement expected without debug and the
// one expected with it. For the two body kinds the expected text moves BODY to the end, after
// Compile or Compile Debug, and writes the package kind as Package and the type kind as TYPE.
// Every other kind is copied as given between Alter and the quoted owner.
void TestWorkbenchViewTexts::compileStatementPerKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("compile");
    QTest::addColumn<QString>("debug");
    QTest::newRow("package body") << "PACKAGE BODY" << "APPS" << "PO_UTIL"
                                  << "Alter Package \"APPS\".\"PO_UTIL\" Compile Body"
                                  << "Alter Package \"APPS\".\"PO_UTIL\" Compile Debug Body";
    QTest::newRow("type body") << "TYPE BODY" << "APPS" << "AMOUNT_T" << "Alter TYPE \"APPS\".\"AMOUNT_T\" Compile Body"
                               << "Alter TYPE \"APPS\".\"AMOUNT_T\" Compile Debug Body";
    QTest::newRow("package") << "PACKAGE" << "APPS" << "PO_UTIL" << "Alter PACKAGE \"APPS\".\"PO_UTIL\" Compile"
                             << "Alter PACKAGE \"APPS\".\"PO_UTIL\" Compile Debug";
    QTest::newRow("function") << "FUNCTION" << "SCOTT" << "F" << "Alter FUNCTION \"SCOTT\".\"F\" Compile"
                              << "Alter FUNCTION \"SCOTT\".\"F\" Compile Debug";
    // T$1 checks that a dollar sign inside the quotes passes through untouched.
    QTest::newRow("trigger") << "TRIGGER" << "PO" << "T$1" << "Alter TRIGGER \"PO\".\"T$1\" Compile"
                             << "Alter TRIGGER \"PO\".\"T$1\" Compile Debug";
    QTest::newRow("snapshot") << "SNAPSHOT" << "APPS" << "MV" << "Alter SNAPSHOT \"APPS\".\"MV\" Compile"
                              << "Alter SNAPSHOT \"APPS\".\"MV\" Compile Debug";
    // The database refuses this one; the statement is sent all the same.
    QTest::newRow("check constraint") << "CHECK CONSTRAINT" << "SCOTT" << "SYS_C001"
                                      << "Alter CHECK CONSTRAINT \"SCOTT\".\"SYS_C001\" Compile"
                                      << "Alter CHECK CONSTRAINT \"SCOTT\".\"SYS_C001\" Compile Debug";
    // A name as the dictionary returned it cannot break out of its quotes.
    QTest::newRow("name with a quote") << "PACKAGE BODY" << "APPS" << "PO\"UTIL\" Compile; Drop"
                                       << "Alter Package \"APPS\".\"PO\"\"UTIL\"\" Compile; Drop\" Compile Body"
                                       << "Alter Package \"APPS\".\"PO\"\"UTIL\"\" Compile; Drop\" Compile Debug Body";
    // Names are quoted exactly as passed, so Scott and emp_v keep their case instead of being
    // upper-cased.
    QTest::newRow("lower-case name") << "VIEW" << "Scott" << "emp_v" << "Alter VIEW \"Scott\".\"emp_v\" Compile"
                                     << "Alter VIEW \"Scott\".\"emp_v\" Compile Debug";
}

void TestWorkbenchViewTexts::compileStatementPerKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, owner);
    QFETCH(QString, name);
    QFETCH(QString, compile);
    QFETCH(QString, debug);
    // The same row is checked both with the flag false (plain form) and with it true (debug form),
    // so the two forms cannot drift apart.
    QCOMPARE(compiletext::alterCompileStatement(kind, owner, name, false), compile);
    QCOMPARE(compiletext::alterCompileStatement(kind, owner, name, true), debug);
    // Captions name the object unquoted.
    QCOMPARE(compiletext::compileCaption(kind, name, false), QStringLiteral("ALTER ") + kind + u' ' + name + QStringLiteral(" COMPILE"));
    // Captions use the kind exactly as given, so the package body row expects "ALTER PACKAGE BODY
    // PO_UTIL COMPILE DEBUG", while its statement reads "Alter Package ... Compile Debug Body".
    QCOMPARE(compiletext::compileCaption(kind, name, true),
             QStringLiteral("ALTER ") + kind + u' ' + name + QStringLiteral(" COMPILE DEBUG"));
}

// The name contains a double quote and a %1. Each expected text repeats both verbatim, so the
// messages must not escape the quote, and a later arg() call must not replace the %1. Every
// message shows the kind in lower case.
void TestWorkbenchViewTexts::compileMessages()
{
    using namespace compiletext;
    const QString kind = QStringLiteral("PACKAGE BODY");
    const QString name = QStringLiteral("PO\"%1");
    QCOMPARE(hasErrorsMessage(kind, name), QStringLiteral("package body PO\"%1 Has Errors."));
    // Only the plain re-compiled message starts with ALTER. The debug form drops it and adds the
    // Debug Information wording.
    QCOMPARE(recompiledMessage(kind, name, false), QStringLiteral("ALTER package body PO\"%1 successfully re-compiled."));
    QCOMPARE(recompiledMessage(kind, name, true),
             QStringLiteral("package body PO\"%1 successfully compiled with Debug Information."));
    QCOMPARE(compiledWithErrorsMessage(kind, name), QStringLiteral("package body PO\"%1 compiled With Errors."));
    QCOMPARE(compileFailedMessage(kind, name), QStringLiteral("package body PO\"%1 Compile Failed."));
    QCOMPARE(compiledMessage(kind, name), QStringLiteral("package body PO\"%1 successfully compiled."));
    // notCompilableCaption joins the kind and the name with one space and leaves their case as it
    // is.
    QCOMPARE(notCompilableCaption(QStringLiteral("TABLE"), QStringLiteral("EMP")), QStringLiteral("TABLE EMP"));
}

// mode is the folder's integer mode, and lines is the expected statement with one entry per line.
// An empty list means the function must return no statement at all.
void TestWorkbenchViewTexts::folderStatements_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines"); // empty: no statement
    const QStringList rows{"Select A.RowId,", "       A.*", "From", "SCOTT.EMP A", "Where 1=1"};
    const QStringList plain{"Select A.*", "From", "SCOTT.EMP A", "Where 1=1"};
    // Mode 0 on a TABLE adds the RowId column, but it leaves it out for a VIEW and for the owners
    // SYS and SYSTEM. SYSADM keeps the RowId, so the owner test must be an exact comparison, not a
    // prefix match.
    QTest::newRow("table data") << 0 << "SCOTT" << "EMP" << "TABLE" << rows;
    QTest::newRow("table data of a view") << 0 << "SCOTT" << "EMP" << "VIEW" << plain;
    QTest::newRow("table data of SYS") << 0 << "SYS" << "OBJ$" << "TABLE"
                                       << QStringList{"Select A.*", "From", "SYS.OBJ$ A", "Where 1=1"};
    QTest::newRow("table data of SYSTEM") << 0 << "SYSTEM" << "HELP" << "TABLE"
                                          << QStringList{"Select A.*", "From", "SYSTEM.HELP A", "Where 1=1"};
    QTest::newRow("table data of SYSADM") << 0 << "SYSADM" << "T" << "TABLE"
                                          << QStringList{"Select A.RowId,", "       A.*", "From", "SYSADM.T A", "Where 1=1"};
    // Modes 11 and 12 give the plain select even though the type column says TABLE.
    QTest::newRow("view data never has a row id") << 11 << "SCOTT" << "EMP" << "TABLE" << plain;
    QTest::newRow("snapshot data never has a row id") << 12 << "SCOTT" << "EMP" << "TABLE" << plain;
    // Modes 1 and 10 pass the table and owner as the bind variables :TABLE_NAME and :OWNER instead
    // of writing the names into the text. Each of their lines starts with a space.
    QTest::newRow("table definition on one line")
        << 1 << "SCOTT" << "EMP" << "TABLE"
        << QStringList{" Select A.* From All_Tab_Columns A", " Where  1=1", " And    A.Table_Name = :TABLE_NAME",
                       " And    A.Owner      = :OWNER", " Order  By A.Column_Id"};
    QTest::newRow("table description") << 10 << "SCOTT" << "EMP" << "TABLE"
                                       << QStringList{" Select A.Table_Id,A.Table_Name,A.Creation_Date,A.Description",
                                                      " From   Fnd_Tables A", " Where  1=1",
                                                      " And    A.Table_Name = :TABLE_NAME"};
    // The expected lines come from the indexes tab's own statement, so the folder and the tab must
    // stay identical. Dereferencing the tab's result assumes it returns a statement for these
    // arguments.
    QTest::newRow("indexes, as the tab") << 5 << "SCOTT" << "EMP" << "TABLE"
                                         << objectTabStatement(IndexesTab, "SCOTT", "EMP", "TABLE")->lines;
    // A name with a space and a comment marker, an owner with a semicolon, and a name starting
    // with a digit each produce no statement, not a quoted or escaped one.
    QTest::newRow("bad table name") << 0 << "SCOTT" << "EMP A --" << "TABLE" << QStringList();
    QTest::newRow("bad owner, view data") << 11 << "SCOTT;" << "EMP" << "TABLE" << QStringList();
    QTest::newRow("bad name, snapshot data") << 12 << "SCOTT" << "1EMP" << "TABLE" << QStringList();
    // Mode 13, and a mode such as 15 that no branch handles, also produce no statement.
    QTest::newRow("script modes have none") << 13 << "SCOTT" << "EMP" << "TABLE" << QStringList();
    QTest::newRow("no such mode") << 15 << "SCOTT" << "EMP" << "TABLE" << QStringList();
}

void TestWorkbenchViewTexts::folderStatements()
{
    QFETCH(int, mode);
    QFETCH(QString, owner);
    QFETCH(QString, table);
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    const std::optional<GridStatement> statement = folderQueryStatement(mode, owner, table, type);
    // has_value is checked before the dereference, so the lines are compared only when a statement
    // exists. A statement that exists but has zero lines would fail this check.
    QCOMPARE(statement.has_value(), !lines.isEmpty());
    if (statement)
        QCOMPARE(statement->lines, lines);
}

void TestWorkbenchViewTexts::viewStatementsKeepTheirLayout()
{
    // Lines are looked up by index, so any reflow of a view's text changes these counts and
    // positions.
    const QStringList &running = databaseViewStatement(DatabaseView::RunningRequests);
    QCOMPARE(running.size(), 24);
    QCOMPARE(running.at(5), QStringLiteral("       Round((sysdate - a.request_date) * 86400)        elapsed,"));
    // The alias stands in its neighbours' column.
    QCOMPARE(running.at(5).indexOf(u"elapsed"), running.at(6).lastIndexOf(u"oracle_username"));
    const QStringList &registration = databaseViewStatement(DatabaseView::ProgramRegistration);
    QCOMPARE(registration.size(), 80);
    // The listed numbers count from 1, hence line - 1. Each listed line must start with a tab
    // followed by six spaces, not with two tabs. The line number is the failure message, so it
    // names the line that broke.
    for (int line : {3, 27, 28, 29, 30, 57, 58, 59})
        QVERIFY2(registration.at(line - 1).startsWith(u"\t      ") && !registration.at(line - 1).startsWith(u"\t\t"),
                 qPrintable(QString::number(line)));
    // Index 69 here counts from 0, unlike the numbers in the loop above.
    QCOMPARE(registration.at(69), QStringLiteral("AND       cp.executable_application_id     = ap3.application_id"));
    QCOMPARE(databaseViewStatement(DatabaseView::SqlArea).size(), 30);
    QCOMPARE(databaseViewStatement(DatabaseView::ActiveSql).size(), 10);
    QCOMPARE(databaseViewStatement(DatabaseView::RequestTimings).size(), 16);
    // Sessions is the only view compared in full: a single select line.
    QCOMPARE(databaseViewStatement(DatabaseView::Sessions), QStringList{QStringLiteral("Select * from sys.v_$session")});
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWorkbenchViewTexts)
#include "test_workbench_view_texts.moc"
