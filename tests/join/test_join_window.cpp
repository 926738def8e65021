// The join builder's window on the demo database, driven through its widgets: start-up
// and settings, choosing tables, the join clauses, the output columns and the statement.
#include "JoinForm.h"
#include "JoinTestSupport.h"
#include "JoinFormUi.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/LogonDialog.h"
#include "settings/SettingsRoutines.h"
#include "support/SettingsChecks.h"
#include "widgets/ShapeButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHeaderView>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace jointest;
using join::TJoinForm;

namespace {


// Chooses the three purchasing tables of the worked example and moves to step 2.
void chooseFixtureTables(TJoinForm &window)
{
    // Each search adds one table, so the chosen list holds them in this order; the worked example
    // expects Gl_Code_Combinations, Po_Headers_All and then Po_Distributions_All.
    addTableBySearch(window, QStringLiteral("GL_CODE_COMBINATIONS"));
    addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
    addTableBySearch(window, QStringLiteral("PO_DISTRIBUTIONS_ALL"));
}

// Rejects the logon dialog whenever it shows, so a failed automatic logon cannot hang.
class LogonDialogCloser : public QObject {
public:
    // Polls every 20 ms for an active modal widget. The timer only fires while an event loop is
    // running, so it can reach a dialog shown during the window's construction only through that
    // dialog's own loop.
    LogonDialogCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // `qobject_cast` gives null for no modal widget or one of another type, so only logon
            // dialogs are counted and rejected.
            if (auto *dialog = qobject_cast<vandrel::LogonDialog *>(QApplication::activeModalWidget())) {
                ++shown;
                dialog->reject();
            }
        });
        // The timer starts in the constructor, so each test makes the closer before the
        // `TJoinForm`, whose construction may try the logon.
        m_timer.start(20);
    }
    // Counts the rejected dialogs. Tests compare `shown > 0` with whether a dialog was expected.
    int shown = 0;

private:
    QTimer m_timer;
};

} // namespace

class TestJoinWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: settings are reset so logons stored by earlier tests cannot reach
    // this one, and messages go to the recording service instead of on-screen boxes.
    void init()
    {
        resetSettings();
        m_messages.shown.clear();
        vandrel::setMessageService(&m_messages);
    }
    void cleanup() { vandrel::setMessageService(nullptr); }

    void startsConnectedFromTheCommandLogon()
    {
        // `DemoLogon` connects during construction; the title names the database and user.
        TJoinForm window(DemoLogon);
        QCOMPARE(window.windowTitle(), QStringLiteral("Join Vandrel - Connected to demo as APPS"));
        QVERIFY(window.session()->isConnected());
        QVERIFY(window.form().TablesGrid->dataSet()->isActive());
        QVERIFY(window.form().TablesGrid->model()->rowCount() > 0);
        QCOMPARE(window.form().PageControl1->currentIndex(), 0);
        // The pages carry no tab bar, so only the Next and Prev buttons change the step.
        QVERIFY(!window.form().PageControl1->findChild<QTabBar *>()); // no tabs to switch the pages by
        QVERIFY(window.joinObject());
        QVERIFY(m_messages.shown.isEmpty());
    }

    // The command line through the shell: only a full logon with a user name connects,
    // without a dialog when the password is known.
    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("passwordVariable");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("dialogShown");
        // Rows: three arguments connect, a fourth is ignored, two arguments or an empty user name
        // leave the window unconnected without a dialog, and an empty password is taken from the
        // environment variable. Without that variable the logon dialog shows.
        QTest::newRow("three") << QStringList{"APPS", "apps", "demo"} << "" << true << false;
        QTest::newRow("four: the fourth ignored") << QStringList{"APPS", "apps", "demo", "extra"} << "" << true << false;
        QTest::newRow("two: ignored") << QStringList{"APPS", "demo"} << "" << false << false;
        QTest::newRow("empty first: ignored") << QStringList{"", "apps", "demo"} << "" << false << false;
        QTest::newRow("empty password from the variable") << QStringList{"APPS", "", "demo"} << "apps" << true << false;
        QTest::newRow("empty password, no variable: the dialog") << QStringList{"APPS", "", "demo"} << "" << false << true;
    }
    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, passwordVariable);
        QFETCH(bool, connected);
        QFETCH(bool, dialogShown);
        // The variable is set only for rows that give one, so the other rows test the case without
        // it.
        if (!passwordVariable.isEmpty())
            qputenv(vandrel::PasswordVariable, passwordVariable.toUtf8());
        vandrel::ProgramCommandLine commandLine = vandrel::ProgramCommandLine::fromArguments(arguments);
        vandrel::takePasswordFromEnvironment(commandLine);
        // After `takePasswordFromEnvironment` the variable must not be set, whether or not the row
        // set it.
        QVERIFY(!qEnvironmentVariableIsSet(vandrel::PasswordVariable));
        LogonDialogCloser closer;
        TJoinForm window(commandLine);
        QCOMPARE(window.session()->isConnected(), connected);
        // The closer's count shows whether the logon dialog appeared. It is compared as a boolean
        // because the timer may see one dialog more than once.
        QCOMPARE(closer.shown > 0, dialogShown);
        QCOMPARE(window.windowTitle(), connected ? QStringLiteral("Join Vandrel - Connected to demo as APPS")
                                                 : QStringLiteral("Join Vandrel - Not Connected"));
    }

    void readsTheBrowsersLogonAndWritesItsOwn()
    {
        // Writes another program's logon under its settings key. The window, given no command
        // line, takes user and database from there but does not connect.
        QVERIFY(OpenSettingsKey(QStringLiteral("Reporting Vandrel")));
        WriteSetting(QStringLiteral("Username"), QStringLiteral("SCOTT"));
        WriteSetting(QStringLiteral("Database"), QStringLiteral("demo"));
        CloseSettingsKey();
        {
            TJoinForm window;
            QCOMPARE(window.windowTitle(), QStringLiteral("Join Vandrel - Not Connected"));
            QCOMPARE(window.session()->username(), QStringLiteral("SCOTT"));
            QCOMPARE(window.session()->database(), QStringLiteral("demo"));
            window.session()->setUsername(QStringLiteral("KRV"));
            window.session()->setPassword(QStringLiteral("secret-krv"));
            // Showing and then closing the window is what makes it store its logon under its own
            // key.
            window.show();
            window.close();
        }
        QVERIFY(OpenSettingsKey(QStringLiteral("Join Vandrel")));
        QString username;
        QString database;
        ReadSetting(QStringLiteral("Username"), QString(), username);
        ReadSetting(QStringLiteral("Database"), QString(), database);
        CloseSettingsKey();
        QCOMPARE(username, QStringLiteral("KRV"));
        QCOMPARE(database, QStringLiteral("demo"));
        // Searches all stored settings for the password text; `describeFindings` turns any hits
        // into the failure message.
        const auto found = vandrel::testing::findStoredPasswordsInSettings({QStringLiteral("secret-krv")});
        QVERIFY2(found.isEmpty(), qPrintable(vandrel::testing::describeFindings(found)));
    }

    // The mend: the model exists although the automatic connect failed, so Add reports
    // the closed catalogue instead of crashing.
    void failedAutomaticConnectThenAdd()
    {
        LogonDialogCloser closer;
        // An unknown database makes the automatic connect fail; the closer rejects the logon
        // dialog that follows.
        TJoinForm window(vandrel::ProgramCommandLine::fromArguments(
            {QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("no_such_database")}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Join Vandrel - Not Connected"));
        QVERIFY(closer.shown >= 1);
        QVERIFY(window.joinObject());
        window.show();
        // Start-up messages are cleared so the count below covers only the Add click.
        m_messages.shown.clear();
        click(window.form().BtnAddTable);
        // Add with no open catalogue shows exactly one error and adds nothing to either the list
        // or the model.
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().kind, vandrel::MessageService::Kind::Error);
        QCOMPARE(window.form().TablesList->topLevelItemCount(), 0);
        QCOMPARE(window.joinObject()->TableItems.Count(), 0);
    }

    // The worked example on the demo database, step by step.
    void threePurchasingTablesToTheStatement()
    {
        TJoinForm window(DemoLogon);
        window.show();
        chooseFixtureTables(window);
        auto &ui = window.form();
        // Step 1 lists the tables in the order chosen, each with its alias and its row count from
        // the demo statistics.
        QCOMPARE(rows(ui.TablesList), QStringList({"Gl_Code_Combinations|GCC|26", "Po_Headers_All|PH|15",
                                                   "Po_Distributions_All|PD|29"}));
        QCOMPARE(images(ui.TablesList), QList<int>({0, 0, 0}));
        QCOMPARE(window.joinObject()->TableItems.Count(), 3);
        // The model item carries the catalogue's id, application, owner and row count, not just
        // the name shown.
        const join::TTableItem &gcc = window.joinObject()->TableItems.Items(0);
        QCOMPARE(gcc.TableId, 50183);
        QCOMPARE(gcc.ApplicationId, 101);
        QCOMPARE(gcc.Owner, QStringLiteral("GL"));
        QCOMPARE(gcc.NumRows, 26);

        click(ui.btnTablesNext);
        QCOMPARE(ui.PageControl1->currentIndex(), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("Join Vandrel - Getting Table Joins..."));
        // Step 2 lists the tables by row count, largest first: 29, 26, 15.
        QCOMPARE(rows(ui.JoinTableList), QStringList({"Po_Distributions_All|PD|29", "Gl_Code_Combinations|GCC|26",
                                                      "Po_Headers_All|PH|15"}));
        // Join 18 has its aliases stored blank-padded; the equals signs still line up.
        QCOMPARE(rows(ui.JoinsList), QStringList({"[x] And    PD.Po_Header_Id        = PH.Po_Header_Id",
                                                  "[ ] And    PD.Code_Combination_Id = GCC.Code_Combination_Id"}));
        // The two join lines show different images; the second line, to GCC, starts unchecked.
        QCOMPARE(images(ui.JoinsList), QList<int>({1, 3}));

        click(ui.btnJoinsNext);
        QCOMPARE(ui.PageControl1->currentIndex(), 2);
        QCOMPARE(window.windowTitle(), QStringLiteral("Join Vandrel - Finished Getting Output Columns..."));
        QCOMPARE(rows(ui.ColumnTableList),
                 QStringList({"Gl_Code_Combinations|GCC", "Po_Distributions_All|PD", "Po_Headers_All|PH"}));
        const QStringList columns = rows(ui.ColumnList);
        QVERIFY(columns.contains(QStringLiteral("[ ] PH.Segment1|Segment1")));
        QVERIFY(columns.contains(QStringLiteral("[ ] GCC.Segment3|Segment3")));
        QStringList captions;
        for (int row = 0; row < ui.ColumnList->topLevelItemCount(); ++row)
            captions.append(ui.ColumnList->topLevelItem(row)->text(0));
        // The captions are compared with a case-insensitive stable sort of themselves, so the
        // column list must already be in that order.
        QStringList sorted = captions;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(captions, sorted);

        // The three columns are ticked in statement order, but the output list below shows them in
        // the column list's order instead.
        for (const char *caption : {"PH.Segment1", "GCC.Segment3", "PD.Code_Combination_Id"})
            toggleRow(ui.ColumnList, rowOf(ui.ColumnList, QString::fromLatin1(caption)));
        click(ui.btnAddColumns);
        QCOMPARE(rows(ui.ColumnOutputList), QStringList({"[x] GCC.Segment3|Segment3",
                                                         "[x] PD.Code_Combination_Id|Code combination id",
                                                         "[x] PH.Segment1|Segment1"}));
        QCOMPARE(images(ui.ColumnOutputList), QList<int>({2, 2, 2}));
        // Two Up clicks move PH.Segment1 from row 2 to row 0. Unticking the new row 2 then keeps
        // PD.Code_Combination_Id out of the statement.
        selectRow(ui.ColumnOutputList, 2);
        click(ui.btnColUp);
        click(ui.btnColUp);
        toggleRow(ui.ColumnOutputList, 2);
        QCOMPARE(rows(ui.ColumnOutputList), QStringList({"[x] PH.Segment1|Segment1", "[x] GCC.Segment3|Segment3",
                                                         "[ ] PD.Code_Combination_Id|Code combination id"}));

        click(ui.btnColumnsNext);
        QCOMPARE(ui.PageControl1->currentIndex(), 3);
        QCOMPARE(window.windowTitle(), QStringLiteral("Join Vandrel - Finished Generating SQL Query "));
        // This equals the pure fixture except for the From order, which here follows the demo row
        // counts of step 2 (29, 26, 15), not the fixture's 5, 10, 10.
        const QStringList expected{
            "Select /*+ ALL_ROWS */",
            "       PH.Segment1             \"Segment1\",",
            "       GCC.Segment3            \"Segment3\" ",
            "From",
            "       Po_Distributions_All  PD,",
            "       Gl_Code_Combinations  GCC,",
            "       Po_Headers_All        PH ",
            "Where  1=1",
            "And    PD.Po_Header_Id        = PH.Po_Header_Id",
            "/* Additional Filtering Criteria ------------------------------------- */",
        };
        QCOMPARE(ui.QueryMemo->lines(), expected);

        // The statement runs on the demo database as written.
        vdb::DataSet run;
        run.setSession(window.session());
        run.setSql(ui.QueryMemo->lines());
        run.open();
        QVERIFY(run.isActive());
        // Only the two ticked columns are selected, so the result has two fields.
        QCOMPARE(run.fieldCount(), 2);

        // Back and forward again: edits of the text are lost, the text comes back.
        click(ui.btnQueryPrev);
        QCOMPARE(ui.PageControl1->currentIndex(), 2);
        ui.QueryMemo->setLines({QStringLiteral("edited")});
        click(ui.btnColumnsNext);
        QCOMPARE(ui.QueryMemo->lines(), expected);
    }

    void selfJoinOfOneTable()
    {
        TJoinForm window(DemoLogon);
        window.show();
        addTableBySearch(window, QStringLiteral("HR_ALL_ORGANIZATION_UNITS"));
        click(window.form().btnTablesNext);
        // A single table joined to itself gives one join with the same alias on both sides, and it
        // starts checked.
        QCOMPARE(rows(window.form().JoinsList),
                 QStringList({"[x] And    HAOU.Business_Group_Id = HAOU.Organization_Id"}));
    }

    // FND_RESPONSIBILITY has no statistics on the demo database: -1, and last in step 2.
    void tableWithoutStatistics()
    {
        TJoinForm window(DemoLogon);
        window.show();
        addTableBySearch(window, QStringLiteral("FND_RESPONSIBILITY"));
        addTableBySearch(window, QStringLiteral("FND_APPLICATION"));
        // A table without statistics shows -1 in step 1. Step 2 puts it after the table with 8
        // rows.
        QCOMPARE(rows(window.form().TablesList), QStringList({"Fnd_Responsibility|FR|-1", "Fnd_Application|FA|8"}));
        QCOMPARE(window.joinObject()->TableItems.Items(0).NumRows, -1);
        click(window.form().btnTablesNext);
        QCOMPARE(rows(window.form().JoinTableList), QStringList({"Fnd_Application|FA|8", "Fnd_Responsibility|FR|-1"}));
        QCOMPARE(rows(window.form().JoinsList), QStringList({"[x] And    FR.Application_Id = FA.Application_Id"}));
    }

    // PH.Segment1 is reached by two terms: listed twice, added once.
    void columnReachedByTwoTerms()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        click(ui.btnTablesNext);
        click(ui.btnJoinsNext);
        const int first = rowOf(ui.ColumnList, QStringLiteral("PH.Segment1"));
        QVERIFY(first >= 0);
        // The same column appears on two adjacent rows; ticking both still adds a single output
        // column.
        QCOMPARE(ui.ColumnList->topLevelItem(first + 1)->text(0), QStringLiteral("PH.Segment1"));
        toggleRow(ui.ColumnList, first);
        toggleRow(ui.ColumnList, first + 1);
        click(ui.btnAddColumns);
        QCOMPARE(rows(ui.ColumnOutputList), QStringList({"[x] PH.Segment1|Segment1"}));
    }

    void noTablesGiveEmptyStepsAndTheBareStatement()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        // With no tables every step stays empty and the statement is the four fixed lines.
        click(ui.btnTablesNext);
        QCOMPARE(ui.JoinsList->topLevelItemCount(), 0);
        click(ui.btnJoinsNext);
        QCOMPARE(ui.ColumnList->topLevelItemCount(), 0);
        click(ui.btnColumnsNext);
        QCOMPARE(ui.QueryMemo->lines(),
                 QStringList({"Select /*+ ALL_ROWS */", "From", "Where  1=1",
                              "/* Additional Filtering Criteria ------------------------------------- */"}));
    }

    // The mend: the selected row's own model item goes, whatever its name.
    void removeTheSelectedRow()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        addTableBySearch(window, QStringLiteral("PO_LINES_ALL"));
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        // Remove with no selected row changes neither the list nor the model.
        click(ui.btnRemoveTable); // nothing selected: nothing happens
        QCOMPARE(ui.TablesList->topLevelItemCount(), 3);

        // Row 2 is the second Po_Headers_All; removing it leaves the first one and Po_Lines_All.
        selectRow(ui.TablesList, 2);
        click(ui.btnRemoveTable);
        QCOMPARE(rows(ui.TablesList), QStringList({"Po_Headers_All|PH|15", "Po_Lines_All|PL|29"}));
        QCOMPARE(window.joinObject()->TableItems.Count(), 2);
        QCOMPARE(window.joinObject()->TableItems.Items(1).TableName, QStringLiteral("Po_Lines_All"));

        // Two model items of one name that differ (as two owners' tables would): the
        // selected row's item goes, not the first of the name.
        window.joinObject()->TableItems.Items(1).TableName = QStringLiteral("Po_Headers_All");
        ui.TablesList->topLevelItem(1)->setText(0, QStringLiteral("Po_Headers_All"));
        selectRow(ui.TablesList, 1);
        click(ui.btnRemoveTable);
        QCOMPARE(window.joinObject()->TableItems.Count(), 1);
        // The surviving item is the first Po_Headers_All (id 30201). A removal by name would have
        // found that item first, so the row's own item was removed.
        QCOMPARE(window.joinObject()->TableItems.Items(0).TableId, 30201);
    }

    void removeAllKeepsTheStatement()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        chooseFixtureTables(window);
        click(ui.btnTablesNext);
        click(ui.btnJoinsNext);
        toggleRow(ui.ColumnList, 0);
        click(ui.btnAddColumns);
        click(ui.btnColumnsNext);
        const QStringList statement = ui.QueryMemo->lines();
        // Three Prev clicks return from step 4 to step 1, where Remove All is.
        for (QAbstractButton *prev : {ui.btnQueryPrev, ui.btnColumnsPrev, ui.btnJoinsPrev})
            click(prev);
        QCOMPARE(ui.PageControl1->currentIndex(), 0);
        click(ui.BtnRemoveAllTables);
        for (QTreeWidget *list : {ui.TablesList, ui.JoinTableList, ui.JoinsList, ui.ColumnTableList, ui.ColumnList,
                                  ui.ColumnOutputList})
            QCOMPARE(list->topLevelItemCount(), 0);
        QCOMPARE(window.joinObject()->TableItems.Count(), 0);
        // Remove All clears every list and the model, but the generated statement text stays.
        QCOMPARE(ui.QueryMemo->lines(), statement);
    }

    void outputColumnButtons()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        click(ui.btnTablesNext);
        click(ui.btnJoinsNext);
        toggleRow(ui.ColumnList, rowOf(ui.ColumnList, QStringLiteral("PH.Segment1")));
        toggleRow(ui.ColumnList, rowOf(ui.ColumnList, QStringLiteral("PH.Agent_Id")));
        click(ui.btnAddColumns);
        // Adding the same ticked columns again adds nothing. The list keeps its order: Agent_Id
        // before Segment1.
        click(ui.btnAddColumns); // no duplicates
        const QStringList added{"[x] PH.Agent_Id|Agent id", "[x] PH.Segment1|Segment1"};
        QCOMPARE(rows(ui.ColumnOutputList), added);

        // Up with nothing selected, Up on the first row and Down on the last row each leave the
        // order unchanged.
        click(ui.btnColUp); // nothing selected
        QCOMPARE(rows(ui.ColumnOutputList), added);
        selectRow(ui.ColumnOutputList, 0);
        click(ui.btnColUp); // first row
        QCOMPARE(rows(ui.ColumnOutputList), added);
        selectRow(ui.ColumnOutputList, 1);
        click(ui.btnColDown); // last row
        QCOMPARE(rows(ui.ColumnOutputList), added);
        click(ui.btnColUp);
        QCOMPARE(rows(ui.ColumnOutputList), QStringList({added.at(1), added.at(0)}));
        // After a move the current item follows the moved row. That is why Delete next removes
        // PH.Segment1.
        QCOMPARE(ui.ColumnOutputList->currentItem()->text(0), QStringLiteral("PH.Segment1"));
        click(ui.btnColDelete);
        QCOMPARE(rows(ui.ColumnOutputList), QStringList({added.at(0)}));

        // Enter on a table of the column tables list lists that table's columns alone.
        selectRow(ui.ColumnTableList, 0);
        // Enter on the column tables list refills the column list with the selected table's
        // columns.
        QTest::keyClick(ui.ColumnTableList, Qt::Key_Return);
        QVERIFY(ui.ColumnList->topLevelItemCount() > 0);
        QVERIFY(rows(ui.ColumnList).first().startsWith(QStringLiteral("[ ] PH.")));
    }

    void chosenTablesListMovesTheGrid()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        addTableBySearch(window, QStringLiteral("AP_CHECKS_ALL"));
        // Selecting a chosen table copies its name into the search box and moves the tables grid
        // to its row; Down then moves the grid with the list.
        selectRow(ui.TablesList, 0);
        QCOMPARE(ui.TableSearch->text(), QStringLiteral("PO_HEADERS_ALL"));
        QCOMPARE(ui.TablesGrid->dataSet()->text(QStringLiteral("TABLE_NAME")), QStringLiteral("PO_HEADERS_ALL"));
        QTest::keyClick(ui.TablesList, Qt::Key_Down);
        QCOMPARE(ui.TablesGrid->dataSet()->text(QStringLiteral("TABLE_NAME")), QStringLiteral("AP_CHECKS_ALL"));
    }

    // The joins grid adds the table of the name column double-clicked, nothing else.
    void joinsGridDoubleClick_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("sideId");
        // Double-clicking a table-name column adds the table whose id is in the matching id field;
        // a column-name column adds nothing.
        QTest::newRow("foreign table name") << "FOREIGN_TABLE_NAME" << "FOREIGN_TABLE_ID";
        QTest::newRow("foreign column name") << "FOREIGN_COLUMN_NAME" << "";
        QTest::newRow("primary table name") << "PRIMARY_TABLE_NAME" << "PRIMARY_TABLE_ID";
        QTest::newRow("primary column name") << "PRIMARY_COLUMN_NAME" << "";
    }
    void joinsGridDoubleClick()
    {
        QFETCH(QString, field);
        QFETCH(QString, sideId);
        TJoinForm window(DemoLogon);
        window.resize(900, 700);
        window.show();
        auto &ui = window.form();
        // Typing the name moves the tables grid there, which fills the joins grid with that
        // table's joins.
        QTest::keyClicks(ui.TableSearch, QStringLiteral("PO_LINES_ALL"));
        vdb::DataSet *joins = ui.JoinsGrid->dataSet();
        QVERIFY(joins->isActive() && !joins->isEmpty());
        const int logical = joins->fieldIndex(field);
        QHeaderView *header = ui.JoinsGrid->horizontalHeader();
        const QStringList visualOrder{"FOREIGN_TABLE_NAME", "FOREIGN_COLUMN_NAME", "PRIMARY_TABLE_NAME",
                                      "PRIMARY_COLUMN_NAME"};
        // The visual order of the header is checked first, so that the mouse lands on the intended
        // column.
        QCOMPARE(header->visualIndex(logical), int(visualOrder.indexOf(field)));
        const QRect cell = ui.JoinsGrid->visualRect(ui.JoinsGrid->model()->index(0, logical));
        // A single click selects the cell before the double click acts on it.
        QTest::mouseClick(ui.JoinsGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(ui.JoinsGrid->viewport(), Qt::LeftButton, {}, cell.center());
        if (sideId.isEmpty()) {
            QCOMPARE(window.joinObject()->TableItems.Count(), 0);
        } else {
            QCOMPARE(window.joinObject()->TableItems.Count(), 1);
            QCOMPARE(window.joinObject()->TableItems.Items(0).TableId, qint32(joins->integer(0, joins->fieldIndex(sideId))));
        }
    }

    void showJoinsOpensAndCloses()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        QVERIFY(ui.JoinsGrid->dataSet()->isActive());
        // The click lands near the left edge, on the check box's indicator. Unchecking closes the
        // joins data set.
        QTest::mouseClick(ui.CheckBox1, Qt::LeftButton, {}, QPoint(6, ui.CheckBox1->height() / 2));
        QVERIFY(!ui.CheckBox1->isChecked());
        QVERIFY(!ui.JoinsGrid->dataSet()->isActive());
        // While unchecked, moving the tables grid leaves the joins closed.
        QTest::keyClicks(ui.TableSearch, QStringLiteral("PO_LINES_ALL")); // moving queries no joins
        QCOMPARE(ui.TablesGrid->dataSet()->text(QStringLiteral("TABLE_NAME")), QStringLiteral("PO_LINES_ALL"));
        QVERIFY(!ui.JoinsGrid->dataSet()->isActive());
        QTest::mouseClick(ui.CheckBox1, Qt::LeftButton, {}, QPoint(6, ui.CheckBox1->height() / 2));
        QVERIFY(ui.JoinsGrid->dataSet()->isActive());
        // Checking again reopens the joins for the table the grid now stands on, not the one it
        // stood on when the box was cleared.
        QCOMPARE(ui.JoinsGrid->dataSet()->variable(QStringLiteral("PRIMARY_TABLE_ID")).toInt(), 30202);
    }

    // A failing Next (here a lost connection) keeps its page and what was there.
    void failingNextKeepsItsPage()
    {
        TJoinForm window(DemoLogon);
        window.show();
        auto &ui = window.form();
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        // With the session disconnected, Next fails: one error message, step 1 stays current and
        // the chosen table is kept.
        window.session()->disconnect();
        click(ui.btnTablesNext);
        QCOMPARE(ui.PageControl1->currentIndex(), 0);
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().kind, vandrel::MessageService::Kind::Error);
        QCOMPARE(ui.TablesList->topLevelItemCount(), 1);
    }

    // The user moves between the steps by Next and Prev only: the keys that switch the
    // pages of a tab widget, typed where the focus is on each page as a user types them,
    // leave the page (and so step 4's statement always matches step 3).
    void onlyNextAndPrevChangeThePage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << (Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
    void onlyNextAndPrevChangeThePage()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        TJoinForm window(DemoLogon);
        window.show();
        window.activateWindow();
        // Waiting until the window is active makes sure the keys typed below reach the focused
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto &ui = window.form();
        addTableBySearch(window, QStringLiteral("PO_HEADERS_ALL"));
        const QList<QWidget *> focused{ui.TablesList, ui.JoinsList, ui.ColumnList, ui.QueryMemo};
        const QList<QAbstractButton *> next{ui.btnTablesNext, ui.btnJoinsNext, ui.btnColumnsNext};
        for (int page = 0; page < focused.size(); ++page) {
            if (page > 0)
                click(next.at(page - 1));
            QCOMPARE(ui.PageControl1->currentIndex(), page);
            focused.at(page)->setFocus();
            // The key goes to the window, as a user's key would, with each page's main widget
            // focused in turn.
            QTest::keyClick(window.windowHandle(), Qt::Key(key), modifiers);
            QCOMPARE(ui.PageControl1->currentIndex(), page);
        }
        // From step 4, Prev goes back exactly one step.
        click(ui.btnQueryPrev);
        QCOMPARE(ui.PageControl1->currentIndex(), 2);
    }

    void hoverColours_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("restingCaption");
        const QColor red(255, 0, 0);
        // Resting captions are red on some buttons and black on others. Hovering gives every
        // button the same blue face and white caption.
        QTest::newRow("Connect") << "BtnConnect" << red;
        QTest::newRow("Add (three blanks)") << "BtnAddTable" << QColor(Qt::black);
        QTest::newRow("Next") << "btnTablesNext" << QColor(Qt::black);
        QTest::newRow("Add Columns") << "btnAddColumns" << red;
        QTest::newRow("Run Query") << "btnRunQuery" << red;
        QTest::newRow("Filter Query") << "btnFilterQuery" << red;
        QTest::newRow("Remove All") << "BtnRemoveAllTables" << QColor(Qt::black);
    }
    void hoverColours()
    {
        QFETCH(QString, button);
        QFETCH(QColor, restingCaption);
        TJoinForm window;
        auto *shape = window.findChild<vandrel::ShapeButton *>(button);
        QVERIFY(shape);
        QCOMPARE(shape->captionColor(), restingCaption);
        // The enter event takes its local, scene and global positions; all lie inside the button.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(shape, &enter);
        QCOMPARE(shape->color(), QColor(0, 0, 255));
        QCOMPARE(shape->captionColor(), QColor(Qt::white));
        QCOMPARE(shape->captionHighlightColor(), QColor(255, 160, 160));
        QCOMPARE(shape->captionShadeColor(), QColor(128, 0, 0));
        QCOMPARE(shape->captionOutlineColor(), QColor(128, 0, 0));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(shape, &leave);
        // Leaving restores the palette's button and dark colours and the resting caption colour.
        QCOMPARE(shape->color(), QApplication::palette().color(QPalette::Button));
        QCOMPARE(shape->captionColor(), restingCaption);
        QCOMPARE(shape->captionShadeColor(), QApplication::palette().color(QPalette::Dark));
    }

    void eighteenShapeButtonsAndTheQueryButtons()
    {
        TJoinForm window;
        // The window holds 18 shape buttons; the four query buttons are enabled even without a
        // connection.
        QCOMPARE(window.shapeButtons().size(), 18);
        auto &ui = window.form();
        for (QWidget *button : {ui.btnFilterQuery, ui.btnExplain, ui.btnSaveQuery, ui.btnRunQuery})
            QVERIFY(button->isEnabled());
        // The Add caption ends in three blanks.
        QCOMPARE(ui.BtnAddTable->text(), QStringLiteral("Add   "));
    }

    void nextButtonsFollowTheWidth()
    {
        TJoinForm window;
        window.show();
        // The outer width, frame included, counts.
        window.resize(800 - (window.frameGeometry().width() - window.width()), 632);
        QTRY_COMPARE(window.frameGeometry().width(), 800);
        for (QWidget *next : {window.form().btnTablesNext, window.form().btnJoinsNext, window.form().btnColumnsNext})
            QCOMPARE(next->x(), 729);
    }

private:
    // Records every message the window shows, with its kind, so tests can count errors instead of
    // clicking boxes away.
    vandrel::RecordingMessageService m_messages;
};

// Widgets need a full application object, unlike the pure statement tests.
QTEST_MAIN(TestJoinWindow)
#include "test_join_window.moc"
