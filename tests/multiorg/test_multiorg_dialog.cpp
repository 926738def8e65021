// The Multi-Org dialog on the demo database: the list in either program's form, OK
// setting the session's client information (and so what the multi-organisation views
// return), no choice, failures, and the placement kept at close.
#include "multiorg/MultiOrgForm.h"
#include "multiorg/MultiOrgFormUi.h"
#include "multiorg/MultiOrgStatements.h"
#include "support/DemoCopy.h"
#include "support/DemoLogon.h"
#include "support/ProgramFixture.h"
#include "support/StoredPositions.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LookupCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using vandrel::MultiOrgHost;
using vandrel::TMultiOrgForm;
using namespace vandrel::testing;

// Lets the variant be a test-data column read with QFETCH.
Q_DECLARE_METATYPE(MultiOrgHost::Variant)

namespace {

// A logged-on session with the host's organisation context statement on it.
struct Host {
    // Logs on as APPS to the demo database, or to a modified copy a test passes, and prepares
    // OrgFilterQry with the organisation block and its integer variable for the dialog's host.
    explicit Host(const QString &database = DemoDatabase)
    {
        session.connectAs({QStringLiteral("APPS"), QStringLiteral("demo1"), database});
        OrgFilterQry.setSession(&session);
        OrgFilterQry.setSql(vandrel::OrgFilterBlockSql);
        OrgFilterQry.declareVariable(QString::fromLatin1(vandrel::OrgIdVariable), vdb::VariableType::Integer);
    }
    MultiOrgHost host(MultiOrgHost::Variant variant)
    {
        // Each host built here reports exceptions into handled; tests in which the dialog must
        // deal with a failure itself check that handled stays empty.
        auto handler = [this](const std::exception &error) { handled << QString::fromUtf8(error.what()); };
        return variant == MultiOrgHost::Variant::QueryEditor ? MultiOrgHost::queryEditor(&OrgFilterQry, handler)
                                                             : MultiOrgHost::workbench(&OrgFilterQry, handler);
    }
    QString scalar(const QString &sql)
    {
        vdb::DataSet query;
        query.setSession(&session);
        query.setSqlText(sql);
        query.open();
        // First column of the first row as text, or the marker <no row> when nothing comes back,
        // so an empty result differs from an empty value.
        return query.isEmpty() ? QStringLiteral("<no row>") : query.text(0, 0);
    }
    // The session's client information, which OK in the dialog sets and which decides what the
    // multi-organisation views return.
    QString clientInfo() { return scalar(QStringLiteral("select userenv('CLIENT_INFO') from dual")); }

    // Members are destroyed in reverse order, so OrgFilterQry goes before the session it runs on.
    vdb::Session session;
    vdb::DataSet OrgFilterQry;
    QStringList handled;
};

// Opens the drop-down, moves to the entry with the keyboard and takes it with Enter.
void chooseEntry(vandrel::LookupCombo *lookup, const QString &entry)
{
    // A missing entry fails here with its text; otherwise the list is opened, the row marked and
    // Enter pressed as a user would, waiting for the popup to show and to close before checking
    // the chosen text.
    const int row = lookup->findText(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    lookup->setFocus();
    lookup->showPopup();
    QAbstractItemView *list = lookup->view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(row, lookup->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(lookup->currentText(), entry);
}

} // namespace

class TestMultiOrgDialog : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh program fixture under the SQL Query key; its recorded messages are
    // what the dialog showed.
    void init() { m_fixture = std::make_unique<ProgramFixture>(QStringLiteral("SQL Query")); }
    void cleanup() { m_fixture.reset(); }

    void listEntries_data();
    void listEntries();
    void longNamesCutInTheEditorOnly_data();
    void longNamesCutInTheEditorOnly();
    void okSetsTheClientInformation_data();
    void okSetsTheClientInformation();
    void okWithoutChoiceRunsNothing();
    void eachDialogKeepsItsOwnChoice();
    void cancelLeavesTheClientInformation();
    void listThatCannotOpen();
    void blockThatFails();
    void maximisedCloseKeepsThePosition_data();
    void maximisedCloseKeepsThePosition();
    void positionOfAVanishedMonitor_data() { vandrel::testing::addVanishedMonitorPositions(); }
    void positionOfAVanishedMonitor();

private:
    std::unique_ptr<ProgramFixture> m_fixture;
};

void TestMultiOrgDialog::listEntries_data()
{
    QTest::addColumn<MultiOrgHost::Variant>("variant");
    QTest::newRow("query editor") << MultiOrgHost::Variant::QueryEditor;
    QTest::newRow("workbench") << MultiOrgHost::Variant::Workbench;
}

void TestMultiOrgDialog::listEntries()
{
    QFETCH(MultiOrgHost::Variant, variant);
    Host host;
    TMultiOrgForm dialog(host.host(variant));
    const auto &form = dialog.form();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Multi-Org Filter"));
    QCOMPARE(form.OrgLabel->text(), QStringLiteral("Organization Filter:"));
    // The list starts with 202, offers 204 and has nothing chosen; the id field is empty and
    // hidden.
    QVERIFY(form.OrgLookup->findText(QStringLiteral("204 - Vision Operations")) >= 0);
    QCOMPARE(form.OrgLookup->itemText(0), QStringLiteral("202 - Vision Corporation"));
    QCOMPARE(form.OrgLookup->currentIndex(), -1);
    QVERIFY(form.OrgIdText->text().isEmpty());
    QVERIFY(!form.OrgIdText->isVisibleTo(&dialog));
    const bool editor = variant == MultiOrgHost::Variant::QueryEditor;
    // The explanatory label shows only in the query editor's form.
    QCOMPARE(form.Label1->isVisibleTo(&dialog), editor);
    QVERIFY(form.Label1->text().startsWith(QStringLiteral("Choosing  an organization")));
    QCOMPARE(dialog.dbsetOrgFilter->fetchBuffer(), 2500);
    QVERIFY(dialog.dbsetOrgFilter->queryAllRecords());
    // The two forms list with different statements; the workbench one keeps whole names, as the
    // next test shows.
    QCOMPARE(dialog.dbsetOrgFilter->sql(),
             editor ? vandrel::OrgFilterListSql : vandrel::OrgFilterListWholeNameSql);
    QVERIFY(host.handled.isEmpty());
}

// The same two variants as listEntries.
void TestMultiOrgDialog::longNamesCutInTheEditorOnly_data() { listEntries_data(); }

void TestMultiOrgDialog::longNamesCutInTheEditorOnly()
{
    QFETCH(MultiOrgHost::Variant, variant);
    QTemporaryDir folder;
    // The organisation is added to a copy in a temporary folder so the demo database stays as it
    // was.
    QVERIFY(copyDemoDatabase(folder.path()));
    const QString longName = QStringLiteral("Vision Operations Western Region Services");
    {
        vdb::Session hr;
        hr.connectAs({QStringLiteral("HR"), QStringLiteral("demo1"), folder.path()});
        vdb::DataSet insert;
        insert.setSession(&hr);
        insert.setSqlText(QStringLiteral("insert into HR_ALL_ORGANIZATION_UNITS (ORGANIZATION_ID, BUSINESS_GROUP_ID, NAME, "
                                         "DATE_FROM, TYPE) values (9001, 202, :name, SYSDATE, 'OU')"));
        insert.declareVariable(QStringLiteral("name"), vdb::VariableType::String);
        insert.setVariable(QStringLiteral("name"), longName);
        // Committed, and the HR session closed when this block ends, before the host reads the
        // copy.
        insert.execute();
        hr.commit();
    }
    Host host(folder.path());
    TMultiOrgForm dialog(host.host(variant));
    // The editor cuts the name to 30 characters, giving Vision Operations Western Regi, while the
    // workbench shows it whole; the new 9001 is expected as the last entry.
    const QString expected = variant == MultiOrgHost::Variant::QueryEditor
                                 ? QStringLiteral("9001 - ") + longName.left(30)
                                 : QStringLiteral("9001 - ") + longName;
    QCOMPARE(dialog.form().OrgLookup->itemText(dialog.form().OrgLookup->count() - 1), expected);
}

void TestMultiOrgDialog::okSetsTheClientInformation_data()
{
    QTest::addColumn<MultiOrgHost::Variant>("variant");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("orgId");
    QTest::newRow("editor 204") << MultiOrgHost::Variant::QueryEditor << "204 - Vision Operations" << "204";
    QTest::newRow("workbench 458") << MultiOrgHost::Variant::Workbench << "458 - Vision Europe" << "458";
}

void TestMultiOrgDialog::okSetsTheClientInformation()
{
    QFETCH(MultiOrgHost::Variant, variant);
    QFETCH(QString, entry);
    QFETCH(QString, orgId);
    Host host;
    TMultiOrgForm dialog(host.host(variant));
    dialog.show();
    chooseEntry(dialog.form().OrgLookup, entry);
    // Choosing an entry puts its id into the hidden id field, e.g. 204 for 204 - Vision
    // Operations.
    QCOMPARE(dialog.form().OrgIdText->text(), orgId);
    // BitBtn1 is OK: it closes the dialog as accepted and sets the session's client information to
    // that id.
    QTest::mouseClick(dialog.form().BitBtn1, Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(host.clientInfo(), orgId);
    // The multi-organisation views now return that organisation's rows only.
    QCOMPARE(host.scalar(QStringLiteral("select count(*) from PO_HEADERS where ORG_ID <> ") + orgId), QStringLiteral("0"));
    QCOMPARE(host.scalar(QStringLiteral("select count(*) from PO_HEADERS_ALL where ORG_ID = ") + orgId),
             host.scalar(QStringLiteral("select count(*) from PO_HEADERS")));
    QVERIFY(host.handled.isEmpty());
}

void TestMultiOrgDialog::okWithoutChoiceRunsNothing()
{
    Host host;
    TMultiOrgForm dialog(host.host(MultiOrgHost::Variant::QueryEditor));
    dialog.show();
    // A typed text that names no organisation is no choice either.
    QTest::keyClicks(dialog.form().OrgLookup->lineEdit(), QStringLiteral("999"));
    QVERIFY(dialog.form().OrgIdText->text().isEmpty());
    // OK still closes the dialog, but sets no client information and shows no message.
    QTest::mouseClick(dialog.form().BitBtn1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(host.clientInfo().isEmpty());
    QVERIFY(m_fixture->messages.texts().isEmpty());
}

void TestMultiOrgDialog::eachDialogKeepsItsOwnChoice()
{
    Host host;
    TMultiOrgForm older(host.host(MultiOrgHost::Variant::Workbench));
    TMultiOrgForm newer(host.host(MultiOrgHost::Variant::Workbench));
    older.show();
    newer.show();
    // Both dialogs share one session; each OK applies its own choice, so the later one, 204,
    // replaces 458.
    chooseEntry(older.form().OrgLookup, QStringLiteral("458 - Vision Europe"));
    chooseEntry(newer.form().OrgLookup, QStringLiteral("204 - Vision Operations"));
    QTest::mouseClick(older.form().BitBtn1, Qt::LeftButton);
    QCOMPARE(host.clientInfo(), QStringLiteral("458"));
    QTest::mouseClick(newer.form().BitBtn1, Qt::LeftButton);
    QCOMPARE(host.clientInfo(), QStringLiteral("204"));
}

void TestMultiOrgDialog::cancelLeavesTheClientInformation()
{
    Host host;
    TMultiOrgForm dialog(host.host(MultiOrgHost::Variant::QueryEditor));
    dialog.show();
    chooseEntry(dialog.form().OrgLookup, QStringLiteral("204 - Vision Operations"));
    // BitBtn2 cancels: the dialog is rejected and the chosen 204 never reaches the session.
    QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(host.clientInfo().isEmpty());
}

void TestMultiOrgDialog::listThatCannotOpen()
{
    QTemporaryDir folder;
    QVERIFY(copyDemoDatabase(folder.path()));
    {
        vdb::Session hr;
        hr.connectAs({QStringLiteral("HR"), QStringLiteral("demo1"), folder.path()});
        vdb::DataSet drop;
        drop.setSession(&hr);
        // Dropping the view in a copy makes the list statement fail when the dialog is built.
        drop.setSqlText(QStringLiteral("drop view HR_ORGANIZATION_UNITS"));
        drop.execute();
        hr.commit();
    }
    Host host(folder.path());
    TMultiOrgForm dialog(host.host(MultiOrgHost::Variant::QueryEditor));
    // Building the dialog shows one plain message naming the view instead of raising, and leaves
    // the list empty; OK then closes without the host's handler being called.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QCOMPARE(m_fixture->messages.shown[0].kind, vandrel::MessageService::Kind::Plain);
    QVERIFY2(m_fixture->messages.shown[0].text.contains(QStringLiteral("HR_ORGANIZATION_UNITS"), Qt::CaseInsensitive),
             qPrintable(m_fixture->messages.shown[0].text));
    QCOMPARE(dialog.form().OrgLookup->count(), 0);
    dialog.show();
    QTest::mouseClick(dialog.form().BitBtn1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(host.handled.isEmpty());
}

void TestMultiOrgDialog::blockThatFails()
{
    Host host;
    // A block the database refuses: the message, and the dialog closes.
    host.OrgFilterQry.setSql({QStringLiteral("BEGIN"), QStringLiteral("no_such_package.call (:ORG_ID);"),
                              QStringLiteral("END;")});
    TMultiOrgForm dialog(host.host(MultiOrgHost::Variant::QueryEditor));
    dialog.show();
    chooseEntry(dialog.form().OrgLookup, QStringLiteral("204 - Vision Operations"));
    QTest::mouseClick(dialog.form().BitBtn1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // The failure appears as one plain message rather than through the handler, and the client
    // information stays unset.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QCOMPARE(m_fixture->messages.shown[0].kind, vandrel::MessageService::Kind::Plain);
    QVERIFY(host.clientInfo().isEmpty());
}

void TestMultiOrgDialog::maximisedCloseKeepsThePosition_data()
{
    QTest::addColumn<MultiOrgHost::Variant>("variant");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reopensMaximised");
    QTest::newRow("query editor") << MultiOrgHost::Variant::QueryEditor << "SQL Query" << true;
    QTest::newRow("workbench") << MultiOrgHost::Variant::Workbench << "SQL Vandrel" << false;
}

void TestMultiOrgDialog::maximisedCloseKeepsThePosition()
{
    QFETCH(MultiOrgHost::Variant, variant);
    QFETCH(QString, key);
    QFETCH(bool, reopensMaximised);
    // A fixture of its own per row, since the two programs store under different keys.
    ProgramFixture fixture(key);
    // Stored geometry the new dialog must open with.
    fixture.storeInt(QStringLiteral("ORGLeft"), 40);
    fixture.storeInt(QStringLiteral("ORGTop"), 50);
    fixture.storeInt(QStringLiteral("ORGWidth"), 470);
    fixture.storeInt(QStringLiteral("ORGHeight"), 210);
    Host host;
    {
        TMultiOrgForm dialog(host.host(variant));
        QCOMPARE(dialog.pos(), QPoint(40, 50));
        QCOMPARE(dialog.size(), QSize(470, 210));
        dialog.showMaximized();
        // Cancelled while maximised; leaving the block destroys the dialog.
        QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
    }
    // The maximised close stores ORGState 2 but keeps the normal geometry, left 40 and width 470,
    // not the maximised one.
    QCOMPARE(fixture.storedInt(QStringLiteral("ORGState")), 2);
    QCOMPARE(fixture.storedInt(QStringLiteral("ORGLeft")), 40);
    QCOMPARE(fixture.storedInt(QStringLiteral("ORGWidth")), 470);

    TMultiOrgForm next(host.host(variant));
    // Only the query editor's key reopens maximised; the workbench opens in normal state although
    // state 2 is stored.
    QCOMPARE(bool(next.windowState() & Qt::WindowMaximized), reopensMaximised);
    // Made normal so the move and close below store a normal geometry: ORGState 0 and the new left
    // 60.
    next.setWindowState(Qt::WindowNoState);
    next.show();
    next.move(60, 70);
    next.close();
    QCOMPARE(fixture.storedInt(QStringLiteral("ORGState")), 0);
    QCOMPARE(fixture.storedInt(QStringLiteral("ORGLeft")), 60);
}

// A position stored on a monitor that is gone opens the dialog on the screen.
void TestMultiOrgDialog::positionOfAVanishedMonitor()
{
    QFETCH(QPoint, stored);
    // Each row's stored point is saved with the usual size; the size must be kept while the
    // position must end up on a screen.
    m_fixture->storeInt(QStringLiteral("ORGLeft"), stored.x());
    m_fixture->storeInt(QStringLiteral("ORGTop"), stored.y());
    m_fixture->storeInt(QStringLiteral("ORGWidth"), 470);
    m_fixture->storeInt(QStringLiteral("ORGHeight"), 210);
    Host host;
    TMultiOrgForm dialog(host.host(MultiOrgHost::Variant::QueryEditor));
    QCOMPARE(dialog.size(), QSize(470, 210));
    // On failure the message gives where the dialog was placed.
    QVERIFY2(vandrel::testing::windowOnScreen(dialog), qPrintable(QStringLiteral("at %1, %2").arg(dialog.x()).arg(dialog.y())));
}

QTEST_MAIN(TestMultiOrgDialog)
#include "test_multiorg_dialog.moc"
