/*
 * Tests the saved-query features of the query window against a fresh copy of the demo database,
 * logged on as APPS, with each test driving the real widgets. The combo of saved queries is worked
 * through pick(), which opens its drop-down and presses Enter. The Save To Database dialog is
 * worked through saveToDatabase(), whose callback runs while the dialog is shown modally. Message
 * boxes are recorded rather than shown: replies queued in messages().replies answer them in order,
 * and messages().texts() lists what was asked. Outcomes are checked by reading Krv_User_Queries
 * directly through stored(), not only through the window.
 */
#include "DataModule.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SaveDBForm.h"
#include "SaveDBFormUi.h"
#include "SavedQueries.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/LookupCombo.h"
#include "editor/MemoEditor.h"
#include "sound/SoundPlayer.h"
#include "support/DemoCopy.h"
#include "widgets/Messages.h"
#include "SQLFormUi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QScreen>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using querytest::ModalDriver;
using querytest::QueryWindowFixture;
using vandrel::ProgramCommandLine;

namespace {

// The titles of a table's shown columns, left to right.
QStringList shownTitles(QTableView *table)
{
    // The loop walks visual positions and maps each to its logical column, so the titles come out
    // in the order the user sees after any column moves. For example, if logical column 2 has been
    // dragged to the front, its title is listed first; hidden columns are skipped.
    QStringList titles;
    QHeaderView *header = table->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!table->isColumnHidden(logical))
            titles << table->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return titles;
}

// One row of Krv_User_Queries as read by stored(), with columns in the order of its select list;
// applicationId keeps what DataSet::value returned and is compared with toInt().
struct StoredQuery {
    QString sql;
    QVariant applicationId;
    QDateTime created;
    QDateTime updated;
};

// On failure, QVERIFY returns only from this helper, so the calling test records the failure but
// carries on. The check stops a null or disabled action from being clicked to no effect.
void clickNavigator(query::TfrmSaveDB &dialog, QAction *button)
{
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(dialog.form().wwDBNavigator1->toolButton(button), Qt::LeftButton);
}

} // namespace

// The saved queries on a copy of the demo database: the combo above the pages and the
// dialog "Save Query To Database", driven through their widgets.
class TestQuerySaved : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_copy;
    // Owns the session and window on the copy; cleanup resets it before m_copy so nothing still
    // has the copied database open when the folder is removed.
    std::unique_ptr<QueryWindowFixture> m_fixture;

    // All these accessors go through m_fixture, so they are valid only between init and cleanup.
    query::TSQLForm &window() { return m_fixture->window(); }
    Ui::SQLForm &ui() { return m_fixture->ui(); }
    vandrel::RecordingMessageService &messages() { return m_fixture->services.messages; }
    vandrel::LookupCombo *combo() { return ui().edWindowTitle; }

    // Item texts in combo order, used to check both the order of the list and how many entries it
    // has.
    QStringList comboNames()
    {
        QStringList names;
        for (int row = 0; row < combo()->count(); ++row)
            names << combo()->itemText(row);
        return names;
    }

    // Opens the drop-down, goes to the query's row and presses Enter.
    void pick(const QString &name)
    {
        // findText returns -1 for an unknown name, which fails here with that name as the message
        // instead of picking a wrong row.
        const int row = combo()->findText(name);
        QVERIFY2(row >= 0, qPrintable(name));
        // The spy is made before the popup opens so the closedUp that Enter triggers is counted.
        QSignalSpy closedUp(combo(), &vandrel::LookupCombo::closedUp);
        combo()->setFocus();
        combo()->showPopup();
        QAbstractItemView *list = combo()->view();
        QTRY_VERIFY(list->isVisible());
        // The index uses modelColumn, the column the combo displays, so the current cell is that
        // row's name, as the user's highlight would be.
        list->setCurrentIndex(list->model()->index(row, combo()->modelColumn()));
        QTest::keyClick(list, Qt::Key_Return);
        // Waiting for exactly one closedUp makes the pick's effects, such as the editor text and
        // the caption, settled before the caller checks them.
        QTRY_COMPARE(closedUp.count(), 1);
    }

    // The rows of that name as stored, in row order.
    QList<StoredQuery> stored(const QString &name)
    {
        // Reads through the window's own session, so it sees exactly what that session has stored.
        vdb::DataSet read;
        read.setSession(window().SQLSession);
        read.setSql({"Select SQL_TEXT, APPLICATION_ID, CREATION_DATE, LAST_UPDATE_DATE From Krv_User_Queries",
                     "Where NAME = :NAME Order By RowId"});
        read.declareVariable("NAME", vdb::VariableType::String);
        read.setVariable("NAME", name);
        // Without this, recordCount would count only the rows fetched so far, as the 25-row grid
        // in the KRV_SEARCHES test shows.
        read.setQueryAllRecords(true);
        read.open();
        QList<StoredQuery> rows;
        for (int row = 0; row < read.recordCount(); ++row)
            rows.append({read.text(row, 0), read.value(row, 1), read.dateTime(row, 2), read.dateTime(row, 3)});
        return rows;
    }

    // Opens Save To Database with the tool button; the action works the dialog.
    int saveToDatabase(std::function<void(query::TfrmSaveDB &)> action)
    {
        // The driver exists before the click, so it catches the dialog that the click shows
        // modally. It captures action by reference, which stays valid because the driver dies when
        // this function returns.
        ModalDriver driver(QStringLiteral("frmSaveDB"),
                           [&action](QDialog &d) { action(static_cast<query::TfrmSaveDB &>(d)); });
        QTest::mouseClick(ui().ToolButton4, Qt::LeftButton);
        // Tests compare this with 1, so a dialog that failed to show, or showed twice, fails them.
        return driver.timesShown();
    }

private slots:
    // Each test gets its own copy, so rows inserted by one test and the table renamed in
    // refusedPostClaimsNoSave never reach the next test.
    void init()
    {
        m_copy = std::make_unique<QTemporaryDir>();
        QVERIFY(vandrel::testing::copyDemoDatabase(m_copy->path()));
        m_fixture = std::make_unique<QueryWindowFixture>(ProgramCommandLine::fromText("APPS apps " + m_copy->path()));
        QVERIFY(window().SQLSession->isConnected());
        // The window must be on screen for the popup, focus and key events that pick() and the
        // shortcut tests rely on.
        QVERIFY(m_fixture->showWindow());
    }
    void cleanup()
    {
        m_fixture.reset();
        m_copy.reset();
    }

    // A picked query starts at the left of the editor, however far a long line had
    // scrolled it sideways (the first letters of its lines were hidden).
    void pickedQueryStartsAtTheLeft()
    {
        // A 300-character line with the cursor at End scrolls the editor sideways. The QTRY waits
        // until the x offset is really above zero, so the test's precondition holds before the
        // pick.
        vandrel::MemoEditor *editor = ui().rtfSQL;
        editor->setText(QStringLiteral("select ") + QString(300, QLatin1Char('x')) + QStringLiteral(" from dual"));
        editor->setModified(false);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End);
        QTRY_VERIFY(editor->SendScintilla(QsciScintilla::SCI_GETXOFFSET) > 0);
        pick("Suppliers");
        QVERIFY(editor->text().startsWith(QStringLiteral("Select Vendor_Id")));
        // SendScintilla returns a long, hence 0L for QCOMPARE's matching types.
        QCOMPARE(editor->SendScintilla(QsciScintilla::SCI_GETXOFFSET), 0L);
    }

    // Covers the combo's order, its column titles, a pick that keeps the editor's file name, and a
    // popup closed without a choice.
    void listAndPick()
    {
        // Opened at the connection: by application name, then name.
        QCOMPARE(comboNames(), (QStringList{"Active Users", "Responsibilities", "Invoices", "Supplier Sites", "Suppliers"}));
        // The titles come from the field definitions of the data module's query list; the
        // drop-down's table shows only these three, in this order.
        const vdb::DataSet *list = window().dataModule().dbsetQuery;
        QCOMPARE(list->fieldDef(list->fieldIndex("NAME")).label, QStringLiteral("Query Name"));
        QCOMPARE(list->fieldDef(list->fieldIndex("APPLICATION_NAME")).label, QStringLiteral("Application Name"));
        QCOMPARE(list->fieldDef(list->fieldIndex("PRIVATE")).label, QStringLiteral("Private"));
        QCOMPARE(shownTitles(qobject_cast<QTableView *>(combo()->view())),
                 (QStringList{"Query Name", "Application Name", "Private"}));

        // The file name is set before the pick to show that loading a saved query replaces the
        // text but not the file name.
        ui().rtfSQL->setFileName("/tmp/kept.sql");
        pick("Suppliers");
        QCOMPARE(ui().rtfSQL->text(),
                 QStringLiteral("Select Vendor_Id, Segment1 Vendor_Number, Vendor_Name\nFrom   Po_Vendors\nOrder  By Vendor_Name"));
        QCOMPARE(ui().rtfSQL->fileName(), QStringLiteral("/tmp/kept.sql"));
        QCOMPARE(window().windowTitle(), QStringLiteral("Query Vandrel: Suppliers (From Database)"));
        // The picked statement runs on the demo.
        QVERIFY(querytest::executeAndWait(window(), ui().rtfSQL->text()));
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join('\n')));

        // Closed without a pick: the editor keeps its text.
        ui().rtfSQL->setText("select 1 from dual");
        // Opening and closing the popup with no row chosen must not load anything into the editor.
        combo()->showPopup();
        combo()->hidePopup();
        QCoreApplication::processEvents(); // what is still queued arrives now
        QCOMPARE(ui().rtfSQL->text(), QStringLiteral("select 1 from dual"));
    }

    // A pick over a modified text asks New's question. No replaces the text; Cancel
    // keeps it, and the combo, the list's row and the caption go back to the query the
    // text came from, so that a save afterwards goes to that query and no other.
    void pickOverModifiedText_data()
    {
        // The button is stored as an int and cast back at the reply. savedTo is the query the
        // combo and list row must show after the question, and the one a later save writes to.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("savedTo");
        QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("Invoices");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("Suppliers");
    }
    void pickOverModifiedText()
    {
        QFETCH(int, answer);
        QFETCH(QString, savedTo);
        // value(0) yields an empty StoredQuery if no row exists, so a missing Invoices row would
        // show up as an empty-text mismatch below.
        const QString invoicesSql = stored("Invoices").value(0).sql;
        pick("Suppliers");
        const QString suppliersCaption = window().windowTitle();
        ui().rtfSQL->setFocus();
        // Ctrl+End puts the cursor at the end of the text, so the typed comment is appended and
        // the text becomes modified.
        QTest::keyClick(ui().rtfSQL, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(ui().rtfSQL, " -- my work");
        const QString myWork = ui().rtfSQL->text();
        // Queued before the pick, so this reply answers the modified-text question that the pick
        // raises.
        messages().replies = {QMessageBox::StandardButton(answer)};
        pick("Invoices");
        QCOMPARE(messages().texts(), QStringList{"SQL File was Modified, Save File Before Clearing Editor?"});
        QCOMPARE(combo()->currentText(), savedTo);
        QCOMPARE(window().savedQueries().currentValue("NAME").toString(), savedTo);
        if (savedTo == "Invoices") {
            QCOMPARE(ui().rtfSQL->text(), invoicesSql);
            return;
        }
        QCOMPARE(ui().rtfSQL->text(), myWork);
        QCOMPARE(window().windowTitle(), suppliersCaption);

        // Ctrl+D, then Post: the question and the stored rows name Suppliers.
        messages().shown.clear();
        messages().replies = {QMessageBox::Ok};
        // The dialog must open on Suppliers. Post saves, and BitBtn2, captioned Cancel, closes the
        // dialog afterwards.
        ModalDriver driver(QStringLiteral("frmSaveDB"), [](QDialog &d) {
            auto &dialog = static_cast<query::TfrmSaveDB &>(d);
            QCOMPARE(dialog.form().edName->text(), QStringLiteral("Suppliers"));
            clickNavigator(dialog, dialog.Post);
            QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
        });
        // Ctrl+D reaches the window's shortcut only when the window is active and the editor has
        // focus.
        QApplication::setActiveWindow(&window());
        ui().rtfSQL->setFocus();
        QTest::keyClick(ui().rtfSQL, Qt::Key_D, Qt::ControlModifier);
        QTRY_COMPARE(driver.timesShown(), 1);
        QCOMPARE(messages().texts(), QStringList{"Save Contents of SQL Window to Suppliers ?"});
        // Only Suppliers holds the edited text; Invoices keeps what it had before, so Cancel did
        // not redirect the save.
        QCOMPARE(stored("Suppliers").value(0).sql, myWork);
        QCOMPARE(stored("Invoices").value(0).sql, invoicesSql);
    }

    // The dialog's components by name, with their captions and hints.
    void saveDialogComponents_data()
    {
        // One row per widget: its object name, the text it must show, and its tooltip; an empty
        // caption skips the text check.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("lblApplication") << "lblApplication" << "Application:" << "";
        QTest::newRow("cbApplication") << "cbApplication" << "" << "Filter";
        QTest::newRow("lblQueryName") << "lblQueryName" << "Query Name:" << "";
        QTest::newRow("edName") << "edName" << "" << "Query Name";
        QTest::newRow("fcLabel1") << "fcLabel1" << "Description:" << "";
        QTest::newRow("edDescription") << "edDescription" << "" << "Query Name";
        QTest::newRow("cbPrivate") << "cbPrivate" << "Private:" << "Private Query";
        QTest::newRow("fcLabel2") << "fcLabel2"
                                  << "Checked = Private Query, UnChecked = Public Query, ie) shared with other Users."
                                  << "";
        QTest::newRow("fcLabel3") << "fcLabel3" << "Arvenmoor Consultants Inc." << "";
        QTest::newRow("BitBtn1") << "BitBtn1" << "OK" << "";
        QTest::newRow("BitBtn2") << "BitBtn2" << "Cancel" << "";
    }
    void saveDialogComponents()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QCOMPARE(saveToDatabase([&](query::TfrmSaveDB &dialog) {
                     const auto *widget = dialog.findChild<QWidget *>(name);
                     QVERIFY(widget && widget->isVisible());
                     if (!caption.isEmpty())
                         QCOMPARE(widget->property("text").toString(), caption);
                     QCOMPARE(widget->toolTip(), hint);
                     QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                     // The dialog's size is asserted as these fixed numbers.
                     QCOMPARE(dialog.size(), QSize(607, 453));
                     QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
                 }),
                 1);
    }

    // Centred on the desktop, not over the main window, each time it shows.
    void saveDialogIsCentredOnTheDesktop()
    {
        // With the main window in the corner, a dialog centred over the window would miss the
        // screen centre. The loop makes sure the second showing is centred too.
        window().move(0, 0);
        for (int time = 0; time < 2; ++time)
            QCOMPARE(saveToDatabase([](query::TfrmSaveDB &dialog) {
                         const QPoint centre = dialog.screen()->availableGeometry().center();
                         const QPoint shown = dialog.frameGeometry().center();
                         // Two pixels of slack allow for rounding; for example, centres 960,540
                         // and 961,541 differ by 2 and pass.
                         QVERIFY2((shown - centre).manhattanLength() <= 2,
                                  qPrintable(QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y())));
                         QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
                     }),
                     1);
    }

    // With no query picked, the dialog opens inserting a new row with an empty name, and a save
    // fills in the combo afterwards.
    void insertFromAnEmptyCombo()
    {
        ui().rtfSQL->setText("select count(*) from fnd_user");
        ui().rtfSQL->setModified(true);
        messages().replies = {QMessageBox::Ok};
        // Backdated one second, so a save made in the same second as this line still counts as at
        // or after it.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(saveToDatabase([this](query::TfrmSaveDB &dialog) {
                     QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Query To Database"));
                     QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Insert);
                     QVERIFY(dialog.form().edName->text().isEmpty());
                     QTest::keyClicks(dialog.form().edName, "User Count");
                     QTest::keyClicks(dialog.form().edDescription, "How many users");
                     // Clicked five pixels from the left at half height, where the box itself is
                     // drawn, to toggle it.
                     QTest::mouseClick(dialog.form().cbPrivate, Qt::LeftButton, {}, QPoint(5, dialog.form().cbPrivate->height() / 2));
                     clickNavigator(dialog, dialog.Post);
                     QCOMPARE(messages().texts(), QStringList{"Save Contents of SQL Window to User Count ?"});
                     QCOMPARE(window().windowTitle(), QStringLiteral("Query Vandrel:User Count Saved to Database."));
                     QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
                 }),
                 1);
        const QList<StoredQuery> rows = stored("User Count");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().sql, QStringLiteral("select count(*) from fnd_user"));
        QCOMPARE(rows.first().applicationId.toInt(), 0); // the first application by name
        QVERIFY(rows.first().created >= before && rows.first().updated >= before);
        // A successful save clears the editor's modified flag.
        QVERIFY(!ui().rtfSQL->isModified());
        // After the close the combo shows the new query.
        QCOMPARE(combo()->currentText(), QStringLiteral("User Count"));
        QVERIFY(comboNames().contains("User Count"));
    }

    // A post the database refuses (here the table went away under the dialog) claims
    // nothing: the caption stays, the text stays marked modified, the row in insert mode.
    void refusedPostClaimsNoSave()
    {
        ui().rtfSQL->setText("select count(*) from fnd_user");
        ui().rtfSQL->setModified(true);
        // A known caption, so any success caption written after the failed post would show.
        window().setWindowTitle(QStringLiteral("before"));
        messages().replies = {QMessageBox::Ok};
        saveToDatabase([this](query::TfrmSaveDB &dialog) {
            QTest::keyClicks(dialog.form().edName, "User Count");
            // A separate KRV session renames the table and commits, so the dialog's Post fails in
            // the database.
            vdb::Session other;
            other.connectAs({QStringLiteral("KRV"), QStringLiteral("krv"), m_copy->path()});
            other.execute(QStringLiteral("alter table krv_user_queries rename to krv_user_queries_gone"));
            other.commit();
            clickNavigator(dialog, dialog.Post);
            // Two messages: the save question, answered Ok, then the database error.
            QCOMPARE(messages().texts().size(), 2);
            QVERIFY2(messages().texts().last().startsWith(QStringLiteral("Oracle Error: ")),
                     qPrintable(messages().texts().join('\n')));
            QCOMPARE(window().windowTitle(), QStringLiteral("before"));
            QVERIFY(ui().rtfSQL->isModified());
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Insert);
            QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
        });
    }

    // Another session (the join builder, its explain half done) holds the suite schema's
    // file: Save Query is refused with the owner named, the row stays in insert mode and
    // nothing is stored; once the other session lets go, Post again stores the query once.
    void saveRefusedThenPostAgainStoresItOnce()
    {
        ui().rtfSQL->setText(QStringLiteral("select * from krv_searches where search_word like 'Ω%'"));
        // Three Ok replies: the question before each of the two Posts, and the refusal after the
        // first.
        messages().replies = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
        vdb::Session holder;
        holder.connectAs({QStringLiteral("APPS"), QStringLiteral("apps"), m_copy->path()});
        saveToDatabase([&](query::TfrmSaveDB &dialog) {
            // Typed as a keyboard of the user's script sends it: text beyond ASCII.
            for (const QChar c : QStringLiteral("Ωmega 検索"))
                QTest::sendKeyEvent(QTest::Click, dialog.form().edName, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QCOMPARE(dialog.form().edName->text(), QStringLiteral("Ωmega 検索"));
            // The holder's delete stays uncommitted, so the first Post is refused with a message
            // that names that pending change.
            holder.execute(QStringLiteral("delete from krv_plan_table where statement_id = '<None>'"));
            clickNavigator(dialog, dialog.Post);
            QCOMPARE(messages().texts().size(), 2);
            QVERIFY2(messages().texts().last().contains(QStringLiteral("has uncommitted changes to KRV")),
                     qPrintable(messages().texts().join('\n')));
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Insert);
            QVERIFY(dialog.Post->isEnabled());
            // The refused save leaves no transaction open on the window's session.
            QVERIFY(!window().SQLSession->inTransaction());
            QCOMPARE(stored(QStringLiteral("Ωmega 検索")).size(), 0);

            // After the holder commits, the second Post goes through and the dialog returns to
            // browse.
            holder.commit();
            clickNavigator(dialog, dialog.Post);
            QCOMPARE(messages().texts().size(), 3);
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Browse);
            QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
        });
        // Exactly one row: the refused attempt left nothing behind, and the retry did not store a
        // duplicate.
        QCOMPARE(stored(QStringLiteral("Ωmega 検索")).size(), 1);
    }

    // The workbench shows KRV_SEARCHES: its grid has fetched 25 of its rows (over a hundred) and keeps
    // its statement open. Meanwhile the query editor explains and saves; both go through.
    void explainAndSaveWhileAGridHasReadHalfOfKrvSearches()
    {
        // A separate session with a 25-row fetch buffer leaves its statement open after the first
        // fetch, as recordCount of 25 confirms.
        vdb::Session workbench;
        workbench.connectAs({QStringLiteral("APPS"), QStringLiteral("apps"), m_copy->path()});
        vdb::DataSet grid;
        grid.setSession(&workbench);
        grid.setFetchBuffer(25);
        grid.setSqlText(QStringLiteral("select * from krv.krv_searches"));
        grid.open();
        QCOMPARE(grid.recordCount(), 25);

        ui().rtfSQL->setText(QStringLiteral("select table_name, column_name\n  from krv_searches\n where search_id = 7"));
        ui().PageControl1->setCurrentWidget(ui().TsExplainPlan);
        QTest::mouseClick(ui().ExplainBtn, Qt::LeftButton);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join('\n')));
        QVERIFY(!ui().mwExplain->lines().isEmpty());

        messages().replies = {QMessageBox::Ok};
        saveToDatabase([](query::TfrmSaveDB &dialog) {
            QTest::keyClicks(dialog.form().edName, QStringLiteral("Searches of 7"));
            clickNavigator(dialog, dialog.Post);
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Browse);
            QTest::mouseClick(dialog.form().BitBtn2, Qt::LeftButton);
        });
        QCOMPARE(messages().texts(), QStringList{"Save Contents of SQL Window to Searches of 7 ?"});
        QCOMPARE(stored(QStringLiteral("Searches of 7")).size(), 1);
        // last() fetches the remaining rows. The count must match a fresh count(*), so the open
        // cursor still reads every row after the explain and save.
        grid.last();
        vdb::DataSet count;
        count.setSession(&workbench);
        count.setSqlText(QStringLiteral("select count(*) from krv.krv_searches"));
        count.open();
        QCOMPARE(qint64(grid.recordCount()), count.integer(0, 0));
    }

    // After the pick the dialog edits the existing Suppliers row, and OK alone saves it without
    // Post.
    void okSavesTheChosenRow()
    {
        pick("Suppliers");
        ui().rtfSQL->setText("Select Vendor_Name From Po_Vendors");
        messages().replies = {QMessageBox::Ok};
        saveToDatabase([](query::TfrmSaveDB &dialog) {
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Edit);
            QCOMPARE(dialog.form().edName->text(), QStringLiteral("Suppliers"));
            QCOMPARE(dialog.form().cbApplication->currentText(), QStringLiteral("Purchasing"));
            QCOMPARE(shownTitles(dialog.form().wwDBGrid1),
                     (QStringList{"APPLICATION_ID", "NAME", "DESCRIPTION", "PRIVATE", "SQL_TEXT"}));
            QTest::mouseClick(dialog.form().BitBtn1, Qt::LeftButton); // OK, not Post
        });
        QCOMPARE(messages().texts(), QStringList{"Save Contents of SQL Window to Suppliers ?"});

        const QList<StoredQuery> rows = stored("Suppliers");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().sql, QStringLiteral("Select Vendor_Name From Po_Vendors"));
        // The stored row keeps application id 201, and both of its dates fall on today.
        QCOMPARE(rows.first().applicationId.toInt(), 201);
        QVERIFY(rows.first().updated.date() == QDate::currentDate());
        QVERIFY(rows.first().created.date() == QDate::currentDate());
    }

    // Posting with an empty name raises an error-kind message, stays in insert mode, stores
    // nothing, and leaves the five listed queries unchanged.
    void anEmptyNameSavesNothing()
    {
        saveToDatabase([this](query::TfrmSaveDB &dialog) {
            clickNavigator(dialog, dialog.Post);
            QCOMPARE(messages().texts(), QStringList{"Query Name must be Specified!"});
            QCOMPARE(messages().shown.first().kind, vandrel::MessageService::Kind::Error);
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Insert);
        });
        QCOMPARE(stored("").size(), 0);
        QCOMPARE(comboNames().size(), 5);
    }

    // A second Invoices row is inserted and committed behind the window, and the list is reopened
    // so the combo sees it. Only the first stored row takes the saved text; the directly inserted
    // row keeps its own.
    void twoRowsOfOneName()
    {
        vdb::DataSet add;
        add.setSession(window().SQLSession);
        add.setSql({"Insert Into Krv_User_Queries (NAME, PRIVATE, SQL_TEXT, APPLICATION_ID)",
                    "Values ('Invoices', 'N', 'select 2 from dual', 200)"});
        add.execute();
        window().SQLSession->commit();
        window().savedQueries().reopenListAt(QString());
        pick("Invoices");
        ui().rtfSQL->setText("select 3 from dual");
        messages().replies = {QMessageBox::Ok};
        saveToDatabase([](query::TfrmSaveDB &dialog) { clickNavigator(dialog, dialog.Post); });
        const QList<StoredQuery> rows = stored("Invoices");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].sql, QStringLiteral("select 3 from dual"));
        QCOMPARE(rows[1].sql, QStringLiteral("select 2 from dual"));
    }

    // Picking a query puts the dialog in edit mode. Cancel then Insert starts a new row, and the
    // main window's combo is cleared with it.
    void insertClearsTheCombo()
    {
        pick("Responsibilities");
        saveToDatabase([this](query::TfrmSaveDB &dialog) {
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Edit);
            clickNavigator(dialog, dialog.form().wwDBNavigator1->button(vandrel::NavigatorButton::Cancel));
            clickNavigator(dialog, dialog.form().wwDBNavigator1->button(vandrel::NavigatorButton::Insert));
            QVERIFY(combo()->currentText().isEmpty());
            QCOMPARE(dialog.dbsetSaveQuery->state(), vdb::DataSet::State::Insert);
        });
    }
};

// QTEST_MAIN supplies main() with a QApplication and runs the private slots in order, with init
// and cleanup around each test.
QTEST_MAIN(TestQuerySaved)
#include "test_query_saved.moc"
