// Logging the workbench on (captions, the tree panel, the owner list, no password kept)
// and the owner and table/view choice, against the demo database.
#include "dbwidgets/LookupCombo.h"
#include "MainForm.h"
#include "OwnerTableChooser.h"
#include "SchemaTree.h"
#include "shell/LogonController.h"
#include "shell/ProgramProfiles.h"
#include "WorkbenchFixture.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "options/OptionsRec.h"
#include "support/DemoLogon.h"
#include "support/SettingsChecks.h"
#include "MainFormUi.h"

#include <QAbstractItemView>
#include <QTreeView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using hub::Options;
using hub::TfrmMainForm;

namespace {

// True when the window's tree has a root node of the text.
bool hasRootNode(const TfrmMainForm &window, const QString &text)
{
    // Only top-level nodes are searched, so a node added beneath a root folder is never found
    // here.
    const hub::SchemaTreeModel &model = window.schemaTree().model();
    for (int i = 0; i < model.topLevelCount(); ++i)
        if (model.topLevelNode(i)->text() == text)
            return true;
    return false;
}

} // namespace

class TestWorkbenchConnection : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and before each data row, so every case gets a
    // fresh fixture and fresh option values.
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void captions_data();
    void captions();
    void logonShowsTreeAndOwners();
    void refusedLogonChangesNothing();
    void logonDialogStartsFromTheSettings();
    void ownerListsItsTablesAndViews_data();
    void ownerListsItsTablesAndViews();
    void viewTypeShowsInRed();
    void ownerChangeEmptiesTheTableBox_data();
    void ownerChangeEmptiesTheTableBox();
    void ownerSoundsFollowTheirGates();
    void noPasswordStoredAfterClose();
    void choosingFromTheDropDownCountsAsAChange();
    void connectMenuWhileConnectedStartsAfresh();
    void failedLogonWhileConnectedKeepsTheSession_data();
    void failedLogonWhileConnectedKeepsTheSession();

private:
    // APPS is the default user; every test that needs a live window logs on as APPS against the
    // demo database.
    std::unique_ptr<TfrmMainForm> connectedWindow(const QString &user = QStringLiteral("APPS"));
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

std::unique_ptr<TfrmMainForm> TestWorkbenchConnection::connectedWindow(const QString &user)
{
    auto window = std::make_unique<TfrmMainForm>();
    // A failed logon only warns and still returns the window, so the caller's own checks report
    // the failure; the joined messages show why the database refused.
    if (!WorkbenchFixture::logOn(*window, user))
        qWarning("Logon as %s to the demo database failed: %s", qPrintable(user),
                 qPrintable(m_fixture->messages.texts().join(QStringLiteral(" | "))));
    return window;
}

void TestWorkbenchConnection::captions_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("caption");
    // The caption is built from the profile alone, without any logon; the password in the triple
    // never appears in it.
    QTest::newRow("SCOTT on ORCL") << "SCOTT" << "ORCL" << "SQL Vandrel - Connected to ORCL as SCOTT.";
    QTest::newRow("APPS on demo") << "APPS" << "demo" << "SQL Vandrel - Connected to demo as APPS.";
}

void TestWorkbenchConnection::captions()
{
    QFETCH(QString, user);
    QFETCH(QString, database);
    QFETCH(QString, caption);
    // The password "secret" is passed only to fill the logon triple and has no part in the
    // expected text.
    QCOMPARE(vandrel::workbenchProfile().connectedCaptionFor({user, QStringLiteral("secret"), database}), caption);
    QCOMPARE(vandrel::workbenchProfile().notConnectedCaption, QStringLiteral("SQL Vandrel - Not Connected"));
}

void TestWorkbenchConnection::logonShowsTreeAndOwners()
{
    auto window = connectedWindow();
    QVERIFY(window->MainSession1->isConnected());
    QCOMPARE(window->windowTitle(), QStringLiteral("SQL Vandrel - Connected to demo as APPS."));
    const auto &form = window->form();
    QVERIFY(form.PanelTree->isVisibleTo(window.get()));
    QVERIFY(form.Browser->isEnabled());
    QVERIFY(!form.Checkboxbtn->isChecked());
    QVERIFY(form.sbExpand->isEnabled() && form.sbCollapse->isEnabled() && form.sbCollapseAll->isEnabled());
    // The result grid stays hidden after a logon until something is loaded into it.
    QVERIFY(!form.wwDBGrid1->isVisibleTo(window.get()));
    // The tree starts afresh with its twelve root folders.
    QCOMPARE(form.Browser->model()->rowCount(), 12);
    // The first of the root folders is always Tables.
    QCOMPARE(window->schemaTree().model().topLevelNode(0)->text(), QStringLiteral("Tables"));

    // The owner box lists the database's users, in name order, and shows none yet.
    QVERIFY(window->ownerTable().ownerList()->isActive());
    QStringList owners;
    for (int row = 0; row < form.dbcbOwner->count(); ++row)
        owners << form.dbcbOwner->itemText(row);
    // Only containment is checked, so the demo database may hold other users as well.
    for (const char *owner : {"AP", "APPLSYS", "APPS", "HR", "PO", "SCOTT", "SYS"})
        QVERIFY2(owners.contains(QLatin1String(owner)), qPrintable(owners.join(u',')));
    // The comparison copy uses QStringList::sort, which is case-sensitive by default, so the box
    // must follow that same order.
    QStringList sorted = owners;
    sorted.sort();
    QCOMPARE(owners, sorted);
    QVERIFY(form.dbcbOwner->currentText().isEmpty());
    // The whole logon leaves exactly one recorded sound.
    QCOMPARE(m_fixture->soundNames(), QStringList{QStringLiteral("Tick.Wav")});
}

void TestWorkbenchConnection::refusedLogonChangesNothing()
{
    TfrmMainForm window;
    // The demo database refuses NOBODY, so logOn returns false.
    QVERIFY(!WorkbenchFixture::logOn(window, QStringLiteral("NOBODY")));
    QCOMPARE(window.windowTitle(), QStringLiteral("SQL Vandrel - Not Connected"));
    QVERIFY(!window.form().PanelTree->isVisibleTo(&window));
    QVERIFY(!window.ownerTable().ownerList()->isActive());
    // The dialog showed the database's own message; the window adds none.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
}

void TestWorkbenchConnection::logonDialogStartsFromTheSettings()
{
    // Both values are stored before the window exists, so its logon dialog has them from the
    // settings when it is first filled.
    m_fixture->storeString(QStringLiteral("Username"), QStringLiteral("SCOTT"));
    m_fixture->storeString(QStringLiteral("Database"), QStringLiteral("demo"));
    TfrmMainForm window;
    QString shownUser, shownPassword, shownDatabase;
    // This prompt runs the dialog's own automatic execute() instead of answering it, and records
    // what the fields held.
    window.connection().setLogonPrompt([&](vandrel::LogonDialog &dialog) {
        // What execute() would show: filled from the session, no password.
        dialog.setAutomatic(true);
        const bool connected = dialog.execute();
        shownUser = dialog.usernameEdit()->text();
        shownPassword = dialog.passwordEdit()->text();
        shownDatabase = dialog.databaseCombo()->currentText();
        return connected;
    });
    // With no password the automatic logon does not try, so execute() would show the
    // dialog: close it at once, as a user's Cancel would.
    QTimer::singleShot(0, window.connection().logonDialog(), &QDialog::reject);
    window.BtnConnectClick();
    QCOMPARE(shownUser, QStringLiteral("SCOTT"));
    QCOMPARE(shownDatabase, QStringLiteral("demo"));
    QVERIFY(shownPassword.isEmpty());
    // A cancelled logon leaves the dialog's retries count at 2.
    QCOMPARE(window.connection().logonDialog()->retries(), 2);
    // After the Cancel the window is still not connected and keeps its not-connected caption.
    QCOMPARE(window.windowTitle(), QStringLiteral("SQL Vandrel - Not Connected"));
}

void TestWorkbenchConnection::ownerListsItsTablesAndViews_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("findsObjects");
    QTest::newRow("SCOTT") << "SCOTT" << true;
    QTest::newRow("AP") << "AP" << true;
    // Bound as a variable: the quote is part of the name, which simply finds nothing.
    QTest::newRow("a quote") << "O'BRIEN" << false;
    // A string shaped like an extra condition also finds nothing, which holds only while the owner
    // is bound as a variable and never spliced into the statement.
    QTest::newRow("a statement") << "X' OR '1'='1" << false;
}

void TestWorkbenchConnection::ownerListsItsTablesAndViews()
{
    QFETCH(QString, owner);
    QFETCH(bool, findsObjects);
    auto window = connectedWindow();
    auto &form = window->form();
    form.dbcbOwner->setEditText(owner);
    // Setting the edit text and then calling the exit handler stands for typing a name and leaving
    // the box.
    window->dbcbOwnerExit();

    // None of the owners, including the quoted ones, may raise an error message.
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'\n')));
    vdb::DataSet *tables = window->ownerTable().tableList();
    QVERIFY(tables->isActive());
    QCOMPARE(tables->variable(hub::OwnerTableChooser::OwnerVariable).toString(), owner);
    // Checked for every row, including the plain SCOTT and AP names: the owner's text must not
    // appear in the SQL at all.
    QVERIFY2(!tables->sqlText().contains(owner), "the owner must not be part of the statement");
    QCOMPARE(!tables->isEmpty(), findsObjects);
    QCOMPARE(form.dbcbTable->count() > 0, findsObjects);
    // The combo's rows are read by index from the data set, so combo row n must be data set row n;
    // only TABLE and VIEW objects may appear.
    for (int row = 0; row < form.dbcbTable->count(); ++row) {
        const QString type = tables->text(row, tables->fieldIndex(QStringLiteral("OBJECT_TYPE")));
        QVERIFY2(type == QLatin1String("TABLE") || type == QLatin1String("VIEW"), qPrintable(type));
    }
    // The type edit shows the current row's OBJECT_TYPE, so it is empty exactly when the owner has
    // no objects.
    QCOMPARE(form.wwDBEdit1->text().isEmpty(), !findsObjects);
}

void TestWorkbenchConnection::viewTypeShowsInRed()
{
    auto window = connectedWindow();
    auto &form = window->form();
    form.dbcbOwner->setEditText(QStringLiteral("APPS"));
    window->dbcbOwnerExit();
    vdb::DataSet *tables = window->ownerTable().tableList();
    const int typeColumn = tables->fieldIndex(QStringLiteral("OBJECT_TYPE"));
    const int nameColumn = tables->fieldIndex(QStringLiteral("TABLE_NAME"));
    // Everything is fetched first so the scan below sees all the rows before looking for one of
    // each type.
    tables->fetchAll();
    // Both start at -1 for not found; the checks on view and table keep only the first row of each
    // type.
    int view = -1, table = -1;
    for (int row = 0; row < tables->recordCount(); ++row) {
        const QString type = tables->text(row, typeColumn);
        if (type == QLatin1String("VIEW") && view < 0)
            view = row;
        if (type == QLatin1String("TABLE") && table < 0)
            table = row;
    }
    QVERIFY2(view >= 0 && table >= 0, "APPS has tables and views in the demo database");

    // Choosing a name (typed or from the list) makes its row current.
    form.dbcbTable->setEditText(tables->text(view, nameColumn));
    QCOMPARE(form.wwDBEdit1->text(), QStringLiteral("VIEW"));
    // A view's type is drawn in red and a table's in black, so switching rows must switch the
    // colour too.
    QCOMPARE(form.wwDBEdit1->palette().color(QPalette::Text), QColor(Qt::red));
    // The data set's row number is used directly as the combo index, relying on both lists having
    // the same order.
    form.dbcbTable->setCurrentIndex(table);
    QCOMPARE(form.wwDBEdit1->text(), QStringLiteral("TABLE"));
    QCOMPARE(form.wwDBEdit1->palette().color(QPalette::Text), QColor(Qt::black));
}

void TestWorkbenchConnection::ownerChangeEmptiesTheTableBox_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("tableKept");
    // Another owner with a user change empties the table box; the same owner again, or a close-up
    // the user did not change, keeps EMP.
    QTest::newRow("another owner") << "SCOTT" << "APPS" << true << false;
    QTest::newRow("the same owner again") << "APPS" << "APPS" << true << true;
    QTest::newRow("not changed by the user") << "SCOTT" << "APPS" << false << true;
}

void TestWorkbenchConnection::ownerChangeEmptiesTheTableBox()
{
    QFETCH(QString, previous);
    QFETCH(QString, chosen);
    QFETCH(bool, modified);
    QFETCH(bool, tableKept);
    auto window = connectedWindow();
    auto &form = window->form();
    form.dbcbOwner->setEditText(previous);
    // Entering the box records the owner shown then as Options.PreviousOwner, the value the
    // close-up compares against.
    window->dbcbOwnerEnter();
    QCOMPARE(Options.PreviousOwner, previous);
    form.dbcbTable->setEditText(QStringLiteral("EMP"));
    // A root node with no database behind it marks the tree; it survives only if the tree is not
    // reset.
    window->schemaTree().model().addNode(nullptr, QStringLiteral("loaded before"));
    form.dbcbOwner->setEditText(chosen);
    // The flag passed here tells the close-up whether the user changed the box.
    window->dbcbOwnerCloseUp(modified);
    QCOMPARE(form.dbcbTable->currentText(), tableKept ? QStringLiteral("EMP") : QString());
    // Another owner resets the tree to its root folders; the same owner keeps it.
    QCOMPARE(hasRootNode(*window, QStringLiteral("loaded before")), tableKept);
    // The focus never left the box (the window is not shown): another owner's tables
    // are listed by the close-up itself.
    if (!tableKept) {
        QVERIFY(window->ownerTable().tableList()->isActive());
        QCOMPARE(window->ownerTable().tableList()->variable(hub::OwnerTableChooser::OwnerVariable).toString(), chosen);
    }
}

void TestWorkbenchConnection::ownerSoundsFollowTheirGates()
{
    auto window = connectedWindow();
    // Clicks and drop-downs follow SoundEffects and key presses follow KeyClick, so here the
    // drop-down and the table click each tick while the key press stays silent.
    Options.SoundEffects = true;
    Options.KeyClick = false;
    // Clearing drops the Tick.Wav left by the logon, so only these calls are counted.
    m_fixture->sounds.clear();
    window->dbcbOwnerDropDown();
    window->dbcbOwnerKeyPress();
    window->dbcbTableClick();
    QCOMPARE(m_fixture->soundNames(), (QStringList{QStringLiteral("Tick.Wav"), QStringLiteral("Tick.Wav")}));

    // With the gates swapped, the click is silent and only the key press plays Type.Wav.
    Options.SoundEffects = false;
    Options.KeyClick = true;
    m_fixture->sounds.clear();
    window->dbcbOwnerClick();
    window->dbcbTableKeyPress();
    QCOMPARE(m_fixture->soundNames(), QStringList{QStringLiteral("Type.Wav")});
}

void TestWorkbenchConnection::choosingFromTheDropDownCountsAsAChange()
{
    auto window = connectedWindow();
    // The window is shown and active so that focus changes really happen and reach the box's enter
    // handler.
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto &form = window->form();
    form.dbcbOwner->setEditText(QStringLiteral("SCOTT"));
    // Focus leaves for the tabs and comes back by Tab, which runs the enter handler and records
    // SCOTT as the previous owner.
    form.TabControl1->setFocus();
    QTRY_VERIFY(form.TabControl1->hasFocus());
    form.dbcbOwner->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.dbcbOwner->hasFocus());
    QCOMPARE(Options.PreviousOwner, QStringLiteral("SCOTT"));
    form.dbcbTable->setEditText(QStringLiteral("EMP"));

    QSignalSpy closedUp(form.dbcbOwner, &vandrel::LookupCombo::closedUp);
    form.dbcbOwner->showPopup();
    QAbstractItemView *list = form.dbcbOwner->view();
    QTRY_VERIFY(list->isVisible());
    // HR is made current in the popup's own view, at the combo's model column, as keyboard
    // navigation would do.
    list->setCurrentIndex(list->model()->index(form.dbcbOwner->findText(QStringLiteral("HR")), form.dbcbOwner->modelColumn()));
    // Return accepts the highlighted item and closes the popup, which emits closedUp.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(closedUp.count(), 1);
    // A choice made from the drop-down arrives with its changed flag set to true.
    QCOMPARE(closedUp.at(0).at(0).toBool(), true);
    QCOMPARE(form.dbcbOwner->currentText(), QStringLiteral("HR"));
    // A new owner: the table/view box is emptied and the focus moves on to it.
    QCOMPARE(form.dbcbTable->currentText(), QString());
    QCOMPARE(window->focusWidget(), form.dbcbTable);
    // Leaving the owner box listed HR's tables and views.
    QCOMPARE(window->ownerTable().tableList()->variable(hub::OwnerTableChooser::OwnerVariable).toString(),
             QStringLiteral("HR"));
}

void TestWorkbenchConnection::connectMenuWhileConnectedStartsAfresh()
{
    auto window = connectedWindow();
    auto &form = window->form();
    form.wwDBGrid1->show();
    window->schemaTree().model().addNode(nullptr, QStringLiteral("EMP"));
    // The stored user differs from the live APPS session, so the test can tell which logon values
    // a reconnect uses.
    m_fixture->storeString(QStringLiteral("Username"), QStringLiteral("SCOTT")); // from an earlier run
    int prompts = 0;
    // The prompt counts every call and would answer true; the count proves it is never reached.
    window->connection().setLogonPrompt([&](vandrel::LogonDialog &) { return ++prompts > 0; });
    window->Connect1Click();
    QCOMPARE(prompts, 0); // no password is asked for
    QVERIFY(window->MainSession1->isConnected());
    // The caption (and what the session hands on) stays the live connection's.
    QCOMPARE(window->windowTitle(), QStringLiteral("SQL Vandrel - Connected to demo as APPS."));
    // Connecting again hides the grid and rebuilds the tree, so the marker node is gone and the
    // twelve root folders are back.
    QVERIFY(!form.wwDBGrid1->isVisibleTo(window.get()));
    QVERIFY(!hasRootNode(*window, QStringLiteral("EMP")));
    QCOMPARE(form.Browser->model()->rowCount(), 12);
}

void TestWorkbenchConnection::noPasswordStoredAfterClose()
{
    const QString password = QStringLiteral("Sesame42");
    {
        TfrmMainForm window;
        QVERIFY(WorkbenchFixture::logOn(window, QStringLiteral("APPS"), QStringLiteral("demo"), password));
        QCOMPARE(window.MainSession1->password(), password); // kept for this run only
        window.close();
    }
    QCOMPARE(m_fixture->storedString(QStringLiteral("Username")), QStringLiteral("APPS"));
    QCOMPARE(m_fixture->storedString(QStringLiteral("Database")), QStringLiteral("demo"));
    // The settings file itself is searched for the literal password text, not only the keys read
    // above.
    const auto found = vandrel::testing::findStoredPasswords(m_fixture->settingsFile(), {password});
    QVERIFY2(found.isEmpty(), qPrintable(vandrel::testing::describeFindings(found)));
}

void TestWorkbenchConnection::failedLogonWhileConnectedKeepsTheSession_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("database"); // "<cancel>": Cancel without a try
    // An empty database or an unknown user makes a real try that fails before the Cancel; the
    // third row cancels without trying at all.
    QTest::newRow("empty database, then Cancel") << "SCOTT" << "";
    QTest::newRow("unknown user, then Cancel") << "NOBODY" << "demo";
    QTest::newRow("Cancel at once") << "SCOTT" << "<cancel>";
}

// Connect pressed while connected, and the new logon fails or is cancelled: nothing
// changes. The old session stays connected, with its logon values, caption, tree and
// owner list; the next action works on it.
void TestWorkbenchConnection::failedLogonWhileConnectedKeepsTheSession()
{
    QFETCH(QString, user);
    QFETCH(QString, database);
    auto window = connectedWindow();
    // A node added before: a fresh tree would not have it.
    hub::SchemaTreeModel &model = window->schemaTree().model();
    // The marker goes under the first root folder, where only a tree kept from before could still
    // have it.
    model.addNode(model.topLevelNode(0), QStringLiteral("EXPANDED"));
    // The earlier logon's messages are cleared, so the count below covers only the new try.
    m_fixture->messages.shown.clear();

    window->connection().setLogonPrompt([&](vandrel::LogonDialog &dialog) {
        // The "<cancel>" row rejects the dialog without ever filling it in.
        if (database == QLatin1String("<cancel>")) {
            dialog.reject();
            return false;
        }
        // Every real try uses the password "x", which the demo database refuses.
        return vandrel::testing::answerLogon(dialog, user, database, QStringLiteral("x"));
    });
    window->BtnConnectClick();

    QVERIFY(window->MainSession1->isConnected());
    QCOMPARE(window->MainSession1->username(), QStringLiteral("APPS"));
    QCOMPARE(window->MainSession1->database(), QStringLiteral("demo"));
    QCOMPARE(window->windowTitle(), QStringLiteral("SQL Vandrel - Connected to demo as APPS."));
    const hub::SchemaNode *first = window->schemaTree().model().topLevelNode(0);
    // The marker must still be the first folder's last child, proving the tree was not rebuilt.
    QVERIFY(first->childCount() > 0 && first->child(first->childCount() - 1)->text() == QLatin1String("EXPANDED"));
    // A failed try shows one message, the database's; a plain Cancel shows none.
    QCOMPARE(m_fixture->messages.shown.size(), database == QLatin1String("<cancel>") ? 0 : 1);
    // The session still answers.
    QVERIFY(window->ownerTable().ownerList()->isActive());
    // A separate data set on the same session runs a query of its own, proving the kept connection
    // still answers.
    vdb::DataSet users;
    users.setSession(window->MainSession1);
    users.setSql({QStringLiteral("select USERNAME from sys.all_users")});
    users.open();
    QVERIFY(!users.isEmpty());
}

QTEST_MAIN(TestWorkbenchConnection)
#include "test_workbench_connection.moc"
