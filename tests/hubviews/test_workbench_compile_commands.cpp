// Recompiling in the workbench window: the tree's popup menu follows the selected object
// (captions, enabling, the statement each item sends); the outcomes of a compile (done,
// done with errors, refused) set the invalid mark, the message and the error pane; the
// source pane's compile stores the pane's text and, after a warning, tells errors from a
// failure; Ctrl+S with a table selected does nothing; the demo database refuses to compile.
//
// The database's side of a compile is played by a connection that wraps the demo's: it
// answers the ALTER and CREATE statements as scripted and passes everything else on.
#include "MainForm.h"
#include "MainFormUi.h"
#include "WorkbenchWindowDriver.h"
#include "compile/CompileCommands.h"
#include "db/Backend.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "sqlthread/SQLThread.h"
#include "support/WrappedConnection.h"
#include "tree/SchemaTree.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace hub;

namespace {

// How the scripted database answers a compile statement, and what it was sent.
struct CompileScript {
    // A nonzero code is returned as the statement's last warning after a successful execute.
    int warningCode = 0; // 0: compiled cleanly
    bool refuse = false; // raise as a refused statement
    // Each compile statement as prepared, in the order executed, refused ones included.
    QStringList sent;
};

// Surrounding space is ignored and the prefixes match in any case, so 'ALTER PACKAGE' and 'create
// or replace' are both caught; any other SQL goes to the wrapped connection.
bool isCompileStatement(const QString &sql)
{
    const QString text = sql.trimmed();
    return text.startsWith(u"Alter ", Qt::CaseInsensitive) || text.startsWith(u"Create Or Replace", Qt::CaseInsensitive);
}

// A compile statement that never reaches the database: it takes no binds, returns no rows and
// reports only the scripted warning code.
class ScriptedCompile : public vdb::Statement {
public:
    ScriptedCompile(QString sql, CompileScript &script) : m_sql(std::move(sql)), m_script(script) {}
    QStringList markerNames() const override { return {}; }
    void bind(const QString &, const vdb::BoundValue &) override {}
    // The SQL is recorded before any refusal, so a refused compile still shows up in sent.
    void execute() override
    {
        m_script.sent.append(m_sql);
        // A refusal throws a DatabaseError with code 1031 and the message text that the refusal
        // tests check.
        if (m_script.refuse)
            throw vdb::DatabaseError(QStringLiteral("ORA-01031: insufficient privileges"), 1031);
        m_code = m_script.warningCode;
    }
    bool returnsRows() const override { return false; }
    QList<vdb::ColumnInfo> columns() const override { return {}; }
    bool fetch() override { return false; }
    bool isNull(int) const override { return true; }
    qint64 integerValue(int) const override { return 0; }
    double floatValue(int) const override { return 0; }
    QString textValue(int) const override { return {}; }
    QDateTime dateValue(int) const override { return {}; }
    QByteArray blobValue(int) const override { return {}; }
    qint64 rowsAffected() const override { return 0; }
    int lastWarningCode() const override { return m_code; }

private:
    QString m_sql;
    // A reference to the test's script, which must outlive every statement made from it.
    CompileScript &m_script;
    int m_code = 0;
};

// Wraps a real connection: compile statements are answered by ScriptedCompile and everything else
// is prepared by the inner connection, so the tree's queries still see the demo data.
class ScriptedConnection : public vandrel::testing::WrappedConnection {
public:
    ScriptedConnection(std::unique_ptr<vdb::Connection> inner, CompileScript &script)
        : WrappedConnection(std::move(inner)), m_script(script)
    {
    }
    std::unique_ptr<vdb::Statement> prepare(const QString &sql) override
    {
        if (isCompileStatement(sql))
            return std::make_unique<ScriptedCompile>(sql, m_script);
        return inner().prepare(sql);
    }

private:
    CompileScript &m_script;
};

// Paths from a root folder to the objects that the compile tests open.
const QStringList PackageBody{"Package Bodies", "XX_PO_UTIL"};
const QStringList Procedure{"Procedures", "XX_GET_VENDOR_NAME"};

} // namespace

class TestWorkbenchCompileCommands : public QObject {
    Q_OBJECT

private slots:
    // Each test function, and each data row, gets a new driver and so a new window.
    void init() { m_driver = std::make_unique<WorkbenchWindowDriver>(); }
    void cleanup()
    {
        m_driver.reset();
        // Resetting the script after the window is gone clears sent and the scripted answers for
        // the next row.
        m_script = CompileScript();
    }

    void popupFollowsTheSelectedObject_data();
    void popupFollowsTheSelectedObject();
    void treeCompileOutcomes_data();
    void treeCompileOutcomes();
    void sourcePaneCompileOutcomes_data();
    void sourcePaneCompileOutcomes();
    void ctrlSWithATableSelectedDoesNothing();
    void demoDatabaseRefusesToCompile();

private:
    // Logs on as APPS (through the scripted connection unless `demoItself`) and opens the
    // tree of the owner.
    void openWindow(const QString &owner, bool demoItself = false);
    SchemaNode *open(const QStringList &path) { return m_driver->open(path); }
    QRect rectOf(SchemaNode *node) { return m_driver->rectOf(node); }
    // Selects the node with a left click.
    void select(SchemaNode *node);
    // Right-clicks the selected node: the tree's popup menu opens.
    QMenu *popUp(SchemaNode *node);
    // Clicks an item of the open popup menu.
    void choose(QMenu *menu, QAction *item);
    QStringList plainMessages() const { return m_driver->plainMessages(); }
    QStringList errorMessages() const { return m_driver->errorMessages(); }
    Ui::TfrmMainForm &form() { return m_driver->form(); }
    SchemaTree &tree() { return m_driver->tree(); }

    CompileScript m_script;
    std::unique_ptr<WorkbenchWindowDriver> m_driver;
};

void TestWorkbenchCompileCommands::openWindow(const QString &owner, bool demoItself)
{
    vdb::ConnectionFactory scripted;
    // The factory captures this, so every connection shares m_script; with demoItself no factory
    // is passed and the window uses the plain connection.
    if (!demoItself)
        scripted = [this](const vdb::LogonValues &logon) {
            return std::make_unique<ScriptedConnection>(vdb::openConnection(logon), m_script);
        };
    // On a failed logon the recorded messages are joined into the failure text.
    QVERIFY2(m_driver->openWindow(owner, QStringLiteral("demo"), scripted),
             qPrintable(m_driver->fixture().messages.texts().join(u'|')));
}

void TestWorkbenchCompileCommands::select(SchemaNode *node)
{
    m_driver->clickNode(node);
    QCOMPARE(tree().selectedNode(), node);
}

QMenu *TestWorkbenchCompileCommands::popUp(SchemaNode *node)
{
    QWidget *viewport = form().Browser->viewport();
    const QPoint at = rectOf(node).center();
    // Press, context-menu event, release: the event is sent directly, so the menu opens for the
    // point at the node's center.
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &event);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    // The menu is looked up by object name and is null if the window has none by that name.
    auto *menu = m_driver->window().findChild<QMenu *>(QStringLiteral("PopupTreeMenu"));
    // A menu that never shows fails in choose(), which checks it.
    if (menu && !QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        qWarning("The tree menu did not show.");
    return menu;
}

void TestWorkbenchCompileCommands::choose(QMenu *menu, QAction *item)
{
    // The click goes to the item's geometry, so the menu must be on screen.
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

void TestWorkbenchCompileCommands::popupFollowsTheSelectedObject_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("compileCaption");
    QTest::addColumn<QString>("debugCaption");
    QTest::addColumn<QString>("compileStatement");
    QTest::addColumn<QString>("debugStatement");

    // Captions use type and name; statements quote owner and name, and for bodies Body comes after
    // Compile and after Debug.
    QTest::newRow("package body") << "APPS" << PackageBody << true << "ALTER PACKAGE BODY XX_PO_UTIL COMPILE"
                                  << "ALTER PACKAGE BODY XX_PO_UTIL COMPILE DEBUG"
                                  << "Alter Package \"APPS\".\"XX_PO_UTIL\" Compile Body"
                                  << "Alter Package \"APPS\".\"XX_PO_UTIL\" Compile Debug Body";
    QTest::newRow("procedure") << "APPS" << Procedure << true << "ALTER PROCEDURE XX_GET_VENDOR_NAME COMPILE"
                               << "ALTER PROCEDURE XX_GET_VENDOR_NAME COMPILE DEBUG"
                               << "Alter PROCEDURE \"APPS\".\"XX_GET_VENDOR_NAME\" Compile"
                               << "Alter PROCEDURE \"APPS\".\"XX_GET_VENDOR_NAME\" Compile Debug";
    QTest::newRow("type body") << "APPS" << QStringList{"Type Bodies", "XX_AMOUNT_T"} << true
                               << "ALTER TYPE BODY XX_AMOUNT_T COMPILE" << "ALTER TYPE BODY XX_AMOUNT_T COMPILE DEBUG"
                               << "Alter TYPE \"APPS\".\"XX_AMOUNT_T\" Compile Body"
                               << "Alter TYPE \"APPS\".\"XX_AMOUNT_T\" Compile Debug Body";
    QTest::newRow("view") << "SCOTT" << QStringList{"Views", "EMP_DEPT_V"} << true << "ALTER VIEW EMP_DEPT_V COMPILE"
                          << "ALTER VIEW EMP_DEPT_V COMPILE DEBUG" << "Alter VIEW \"SCOTT\".\"EMP_DEPT_V\" Compile"
                          << "Alter VIEW \"SCOTT\".\"EMP_DEPT_V\" Compile Debug";
    // A table's captions show its type and name in place of the command, and both items are
    // disabled.
    QTest::newRow("table") << "SCOTT" << QStringList{"Tables", "EMP"} << false << "TABLE EMP" << "TABLE EMP" << ""
                           << "";
    // With a folder selected the captions hold only the command words.
    QTest::newRow("folder") << "SCOTT" << QStringList{"Tables"} << false << "ALTER Compile" << "ALTER Compile Debug"
                            << "" << "";
}

void TestWorkbenchCompileCommands::popupFollowsTheSelectedObject()
{
    QFETCH(QString, owner);
    QFETCH(QStringList, path);
    QFETCH(bool, enabled);
    QFETCH(QString, compileCaption);
    QFETCH(QString, debugCaption);
    QFETCH(QString, compileStatement);
    QFETCH(QString, debugStatement);
    openWindow(owner);
    SchemaNode *node = open(path);
    QVERIFY(node);
    select(node);

    QMenu *menu = popUp(node);
    QVERIFY(menu);
    QCOMPARE(form().Compile1->text(), compileCaption);
    QCOMPARE(form().CompileDebug1->text(), debugCaption);
    QCOMPARE(form().Compile1->isEnabled(), enabled);
    QCOMPARE(form().CompileDebug1->isEnabled(), enabled);
    // Clicking a disabled item does nothing: no statement is sent and no message appears.
    choose(menu, form().Compile1);
    menu->hide();
    if (!enabled) {
        QVERIFY(m_script.sent.isEmpty());
        QVERIFY(m_driver->fixture().messages.shown.isEmpty());
        return;
    }
    QCOMPARE(m_script.sent, QStringList{compileStatement});
    // Choosing an item closes the menu, so it is opened again for the second command.
    menu = popUp(node);
    choose(menu, form().CompileDebug1);
    QCOMPARE(m_script.sent, (QStringList{compileStatement, debugStatement}));
    // Each successful compile shows one plain message.
    QCOMPARE(plainMessages().size(), 2);
}

void TestWorkbenchCompileCommands::treeCompileOutcomes_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<int>("warningCode");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("markBefore");
    QTest::addColumn<QString>("message"); // plain message; empty: none
    QTest::addColumn<int>("markAfter");

    // In these rows 9 is a mark set before the compile and -1 no mark: a clean compile removes it,
    // a warning sets 9, and a refusal leaves whatever was there.
    QTest::newRow("compiled") << false << 0 << false << 9 << "ALTER package body XX_PO_UTIL successfully re-compiled." << -1;
    QTest::newRow("compiled with debug")
        << true << 0 << false << 9 << "package body XX_PO_UTIL successfully compiled with Debug Information." << -1;
    QTest::newRow("compiled with errors") << false << 24344 << false << -1 << "package body XX_PO_UTIL Has Errors." << 9;
    QTest::newRow("debug with errors") << true << 24344 << false << -1 << "package body XX_PO_UTIL Has Errors." << 9;
    QTest::newRow("refused") << false << 0 << true << -1 << "" << -1;
    QTest::newRow("refused, marked") << true << 0 << true << 9 << "" << 9;
}

void TestWorkbenchCompileCommands::treeCompileOutcomes()
{
    QFETCH(bool, debug);
    QFETCH(int, warningCode);
    QFETCH(bool, refuse);
    QFETCH(int, markBefore);
    QFETCH(QString, message);
    QFETCH(int, markAfter);
    openWindow(QStringLiteral("APPS"));
    SchemaNode *node = open(PackageBody);
    QVERIFY(node);
    select(node);
    // A known text in the error pane shows whether the compile replaced it; a refusal must leave
    // it.
    form().DCMemoErrors->setPlainText(QStringLiteral("<errors before>"));
    // The mark is set after selection, so the outcome alone decides markAfter.
    tree().setStateIndex(node, markBefore);
    m_script.warningCode = warningCode;
    m_script.refuse = refuse;

    QMenu *menu = popUp(node);
    choose(menu, debug ? form().CompileDebug1 : form().Compile1);
    // Exactly one statement is sent whatever the outcome, refused ones included.
    QCOMPARE(m_script.sent.size(), 1);
    QCOMPARE(SchemaTree::stateIndex(node), markAfter);
    if (refuse) {
        QVERIFY(plainMessages().isEmpty());
        QCOMPARE(errorMessages().size(), 1);
        // The refusal becomes a single error message that begins with the prefix checked here and
        // the scripted error code.
        QVERIFY2(errorMessages().first().startsWith(u"Oracle Error: ORA-01031"), qPrintable(errorMessages().first()));
        QCOMPARE(form().DCMemoErrors->toPlainText(), QStringLiteral("<errors before>"));
        return;
    }
    QCOMPARE(plainMessages(), QStringList{message});
    QVERIFY(errorMessages().isEmpty());
    // The error pane lists the dictionary's errors of the package body.
    QVERIFY2(form().DCMemoErrors->toPlainText().contains(u"XX_PO_UTIL"), qPrintable(form().DCMemoErrors->toPlainText()));
}

void TestWorkbenchCompileCommands::sourcePaneCompileOutcomes_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("byButton"); // the pane's Execute button, else Ctrl+S
    QTest::addColumn<int>("warningCode");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("markBefore");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("markAfter");

    // Reading the rows: on PackageBody the pane reports errors and marks 9 with or without a
    // warning, while on Procedure a warning gives 'Compile Failed' and leaves the mark as it was,
    // and no warning clears it.
    QTest::newRow("stored") << Procedure << false << 0 << false << 9
                            << "procedure XX_GET_VENDOR_NAME successfully compiled." << -1;
    QTest::newRow("stored, errors listed") << PackageBody << true << 0 << false << -1
                                           << "package body XX_PO_UTIL compiled With Errors." << 9;
    QTest::newRow("warning, errors listed") << PackageBody << false << 24344 << false << -1
                                            << "package body XX_PO_UTIL compiled With Errors." << 9;
    QTest::newRow("warning, no errors") << Procedure << true << 24344 << false << -1
                                        << "procedure XX_GET_VENDOR_NAME Compile Failed." << -1;
    QTest::newRow("warning, no errors, marked") << Procedure << false << 24344 << false << 9
                                                << "procedure XX_GET_VENDOR_NAME Compile Failed." << 9;
    // A refused store leaves both the mark and the error pane untouched.
    QTest::newRow("refused") << Procedure << false << 0 << true << 9 << "" << 9;
}

void TestWorkbenchCompileCommands::sourcePaneCompileOutcomes()
{
    QFETCH(QStringList, path);
    QFETCH(bool, byButton);
    QFETCH(int, warningCode);
    QFETCH(bool, refuse);
    QFETCH(int, markBefore);
    QFETCH(QString, message);
    QFETCH(int, markAfter);
    openWindow(QStringLiteral("APPS"));
    SchemaNode *node = open(path);
    QVERIFY(node);
    select(node);
    QVERIFY(form().PanelMemoBack->isVisible()); // the object's source is shown
    // The same procedure text is used for every row, package body included; the test checks only
    // that it is sent as typed.
    const QString edited = QStringLiteral("Create Or Replace Procedure XX_GET_VENDOR_NAME Is\nBegin\n  Null;\nEnd;");
    form().DCMemo1->setText(edited);
    form().DCMemo1->setFocus();
    QTRY_VERIFY(form().DCMemo1->hasFocus());
    // Leaving the tree cleared the mark; the mark the node has now is the one before.
    tree().setStateIndex(node, markBefore);
    form().DCMemoErrors->setPlainText(QStringLiteral("<errors before>"));
    m_script.warningCode = warningCode;
    m_script.refuse = refuse;

    // Both ways of compiling from the pane are covered: the Execute button, and Ctrl+S in the
    // editor.
    if (byButton)
        QTest::mouseClick(form().tbMemoRun, Qt::LeftButton);
    else
        QTest::keyClick(form().DCMemo1, Qt::Key_S, Qt::ControlModifier);
    // The pane sends its text unchanged, not a statement built from the selected object.
    QCOMPARE(m_script.sent, QStringList{edited}); // the text as it stands
    QCOMPARE(SchemaTree::stateIndex(node), markAfter);
    if (refuse) {
        QVERIFY(plainMessages().isEmpty());
        QCOMPARE(errorMessages().size(), 1);
        QCOMPARE(form().DCMemoErrors->toPlainText(), QStringLiteral("<errors before>"));
        return;
    }
    QCOMPARE(plainMessages(), QStringList{message});
    // Any outcome other than a refusal replaces the error pane's text.
    QVERIFY(form().DCMemoErrors->toPlainText() != QStringLiteral("<errors before>"));
}

void TestWorkbenchCompileCommands::ctrlSWithATableSelectedDoesNothing()
{
    // Logged on through the scripted connection, so any compile statement would be recorded.
    openWindow(QStringLiteral("SCOTT"));
    SchemaNode *table = open({QStringLiteral("Tables"), QStringLiteral("EMP")});
    QVERIFY(table);
    select(table);
    form().DCMemo1->setText(QStringLiteral("Create Or Replace View X As Select 1 From Dual"));
    form().DCMemo1->setFocus();
    QTRY_VERIFY(form().DCMemo1->hasFocus());
    // Neither Ctrl+S nor the Execute button sends anything while a table is selected.
    QTest::keyClick(form().DCMemo1, Qt::Key_S, Qt::ControlModifier);
    QTest::mouseClick(form().tbMemoRun, Qt::LeftButton);
    QVERIFY(m_script.sent.isEmpty());
    QVERIFY(m_driver->fixture().messages.shown.isEmpty());
}

void TestWorkbenchCompileCommands::demoDatabaseRefusesToCompile()
{
    // No scripted connection here, so the compile reaches the demo backend itself.
    openWindow(QStringLiteral("APPS"), true);
    SchemaNode *node = open(PackageBody);
    QVERIFY(node);
    select(node);
    // The mark before the compile, to show that the refusal does not change it.
    const int mark = SchemaTree::stateIndex(node);
    QMenu *menu = popUp(node);
    choose(menu, form().Compile1);
    QVERIFY(plainMessages().isEmpty());
    QCOMPARE(errorMessages().size(), 1);
    const QString text = errorMessages().first();
    // The demo's refusal names the COMPILE statement and says what kind of database it needs.
    QVERIFY2(text.startsWith(u"Oracle Error: ") && text.contains(u"COMPILE") && text.contains(u"needs an Oracle database"),
             qPrintable(text));
    QCOMPARE(SchemaTree::stateIndex(node), mark);
}

// Supplies main() for this test class.
QTEST_MAIN(TestWorkbenchCompileCommands)
#include "test_workbench_compile_commands.moc"
