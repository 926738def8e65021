// The search tree and the summary list of the reporting browser, on the demo database:
// the tree's applications and term pictures, "Ok" and double clicks handing a term back
// to the business-term search, and the column list that "Save Column to List" fills.
#include "ReportingFixture.h"

#include "SearchController.h"
#include "SearchTree.h"
#include "SummaryForm.h"
#include "SearchTreeUi.h"
#include "SummaryFormUi.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/LookupCombo.h"
#include "widgets/ShapeButton.h"

#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace reporting;

namespace {

QStringList topLevelTexts(const QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QStringList listRows(const QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2)}.join('|');
    }
    return rows;
}

QTreeWidgetItem *topLevelNode(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Makes the node current with a click on it, as the user does.
void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

void doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    const QPoint centre = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
}

// Expands an application node with the keyboard and returns its term node of that text.
QTreeWidgetItem *expandToTerm(QTreeWidget *tree, const QString &application, const QString &term)
{
    QTreeWidgetItem *node = topLevelNode(tree, application);
    if (!node)
        return nullptr;
    clickNode(tree, node);
    QTest::keyClick(tree, Qt::Key_Right);
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == term)
            return node->child(i);
    return nullptr;
}

// Expands the application and clicks its term; null when the term is not there.
QTreeWidgetItem *chooseTerm(QTreeWidget *tree, const QString &application, const QString &term)
{
    QTreeWidgetItem *node = expandToTerm(tree, application, term);
    if (node)
        clickNode(tree, node);
    return node;
}

QToolButton *saveButton(ReportingFixture &f)
{
    vandrel::DataNavigator *navigator = f.form().wwDBNavigator1;
    return qobject_cast<QToolButton *>(
        navigator->widgetForAction(navigator->button(vandrel::NavigatorButton::SaveBookmark)));
}

} // namespace

class TestReportingTree : public QObject {
    Q_OBJECT

    // The window, connected, with its search tree shown by the "Search Tree" button.
    TfrmSearchTree *openTree(ReportingFixture &f)
    {
        f.open().show();
        if (!f.connect())
            return nullptr;
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        return f.window().frmSearchTree;
    }

    // The tree shown with the term of an application chosen by a click.
    QTreeWidgetItem *openTreeOnTerm(ReportingFixture &f, const QString &application, const QString &term)
    {
        TfrmSearchTree *tree = openTree(f);
        return tree ? chooseTerm(tree->form().fcDBTreeView1, application, term) : nullptr;
    }

private slots:
    void treeListsApplicationsWithTermsOnce()
    {
        ReportingFixture f;
        TfrmSearchTree *tree = openTree(f);
        QVERIFY(tree);
        QVERIFY(tree->isVisible());
        QCOMPARE(tree->windowTitle(), "Search Tree");
        // Ordered by short name; Receivables, Inventory and System Administration have no
        // terms, and the French rows of the translated names are not listed.
        QCOMPARE(topLevelTexts(tree->form().fcDBTreeView1),
                 (QStringList{"AP - Payables", "FND - Application Object Library", "GL - General Ledger",
                              "PER - Human Resources", "PO - Purchasing"}));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void termPictures_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("picture");
        QTest::newRow("K: key flexfield value") << "GL - General Ledger" << "Company" << 1;
        QTest::newRow("D: descriptive flexfield value") << "AP - Payables" << "Approver Name" << 2;
        QTest::newRow("blank: search word") << "AP - Payables" << "Invoice" << 0;
        QTest::newRow("D in another application") << "PER - Human Resources" << "Badge Number" << 2;
    }

    void termPictures()
    {
        QFETCH(QString, application);
        QFETCH(QString, term);
        QFETCH(int, picture);
        ReportingFixture f;
        TfrmSearchTree *tree = openTree(f);
        QVERIFY(tree);
        QTreeWidgetItem *node = expandToTerm(tree->form().fcDBTreeView1, application, term);
        QVERIFY2(node, qPrintable(term + " not under " + application));
        QCOMPARE(node->data(0, TfrmSearchTree::StateImageRole).toInt(), picture);
        QVERIFY(!node->icon(0).isNull());
        QCOMPARE(node->parent()->data(0, TfrmSearchTree::StateImageRole).toInt(), -1);
    }

    void flagPictures_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("picture");
        QTest::newRow("K") << "K" << 1;
        QTest::newRow("D") << "D" << 2;
        QTest::newRow("blank") << "" << 0;
        QTest::newRow("other letter") << "X" << 0;
        QTest::newRow("lower-case k") << "k" << 0;
        QTest::newRow("K with a blank") << "K " << 0;
    }

    void flagPictures()
    {
        QFETCH(QString, flag);
        QFETCH(int, picture);
        QCOMPARE(TfrmSearchTree::stateImageOfFlag(flag), picture);
    }

    void okOnAnApplicationTakesItsFirstTerm()
    {
        ReportingFixture f;
        TfrmSearchTree *tree = openTree(f);
        QVERIFY(tree);
        QTreeWidget *view = tree->form().fcDBTreeView1;
        clickNode(view, topLevelNode(view, "PO - Purchasing"));
        QTest::mouseClick(tree->form().fcShapeBtn1, Qt::LeftButton);

        QVERIFY(!tree->isVisible()); // "Ok" hides the tree
        SearchController &search = f.window().search();
        QCOMPARE(f.form().LookupSearchWord->currentText(), "Buyer"); // first by name
        QCOMPARE(search.dbsetSearchWords->integer("SEARCH_ID"), 206);
        QVERIFY(search.dbsetSearchDetails->isActive());
        QCOMPARE(search.dbsetSearchDetails->text("TABLE_NAME"), "PO_HEADERS_ALL");
        QCOMPARE(search.dbsetSearchDetails->text("COLUMN_NAME"), "AGENT_ID");
        // The label and the tab wait for the user's next move in the grid.
        QCOMPARE(f.form().fcDetailsLabel->text(), "(None)");
        QVERIFY(f.messages.shown.isEmpty());
    }

    void okSwitchesColumnNameBackToBusinessTerms()
    {
        ReportingFixture f;
        f.open().show();
        QVERIFY(f.connect());
        f.choose(f.form().ComboFilter, "Payables");
        f.choose(f.form().ComboSearchBy, "Column Name");
        f.choose(f.form().LookupSearchWord, "VENDOR_ID - AP");
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        TfrmSearchTree *tree = f.window().frmSearchTree;
        QVERIFY(chooseTerm(tree->form().fcDBTreeView1, "PO - Purchasing", "Supplier"));
        QTest::mouseClick(tree->form().fcShapeBtn1, Qt::LeftButton);

        SearchController &search = f.window().search();
        QCOMPARE(f.form().ComboFilter->currentText(), "<None>");
        QCOMPARE(f.form().ComboSearchBy->currentText(), "Business Terms");
        QCOMPARE(search.dbsetSearchWords->sql(), searchTypeNamed(BusinessTerms)->wordsStatement);
        QCOMPARE(search.dbsetSearchDetails->sql(), searchTypeNamed(BusinessTerms)->detailsStatement);
        // Every application's terms are listed again; the chosen one is current.
        QVERIFY(ReportingFixture::items(f.form().LookupSearchWord).contains("Invoice - AP"));
        QCOMPARE(search.dbsetSearchWords->integer("SEARCH_ID"), 201);
        QStringList tables;
        for (int row = 0; row < search.dbsetSearchDetails->recordCount(); ++row)
            tables << search.dbsetSearchDetails->text(row, search.dbsetSearchDetails->fieldIndex("TABLE_NAME"));
        QCOMPARE(tables, (QStringList{"PO_HEADERS_ALL", "PO_VENDORS", "PO_VENDORS", "PO_VENDOR_SITES_ALL"}));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void doubleClicksHandBackEachTermAndKeepTheTreeOpen()
    {
        ReportingFixture f;
        TfrmSearchTree *tree = openTree(f);
        QVERIFY(tree);
        QTreeWidget *view = tree->form().fcDBTreeView1;
        SearchController &search = f.window().search();
        const QList<QPair<QString, int>> terms{{"Company", 302}, {"Department", 303}, {"Account Combination", 301}};
        for (const auto &[text, id] : terms) {
            QTreeWidgetItem *node = expandToTerm(view, "GL - General Ledger", text);
            QVERIFY(node);
            doubleClickNode(view, node);
            QVERIFY(tree->isVisible());
            QCOMPARE(f.form().LookupSearchWord->currentText(), text);
            QCOMPARE(search.dbsetSearchWords->integer("SEARCH_ID"), id);
            QCOMPARE(search.dbsetSearchDetails->integer("SEARCH_ID"), id);
        }
    }

    void aMissingTermIsReportedAndTheFirstTermShown()
    {
        ReportingFixture f;
        TfrmSearchTree *tree = openTree(f);
        QVERIFY(tree);
        // A term that is gone from the main window's list (removed since the tree read it).
        vdb::DataSet *words = tree->dbsetTreeSearchWords;
        words->setMaster(nullptr, {}, {});
        words->close();
        words->setSql({"Select 999 SEARCH_ID, 'Vanished' SEARCH_WORD, 201 APPLICATION_ID, 'K' KRV_FLAG From sys.Dual"});
        words->open();
        QTest::mouseClick(tree->form().fcShapeBtn1, Qt::LeftButton);

        QCOMPARE(f.messages.texts(), QStringList{"SEARCH_ID Not Found!"});
        QCOMPARE(f.messages.shown.first().kind, vandrel::MessageService::Kind::Plain);
        SearchController &search = f.window().search();
        QCOMPARE(f.form().LookupSearchWord->currentText(), "Vanished");
        // The first term of the list (sorted by its text) is current, and its details show.
        QCOMPARE(search.dbsetSearchWords->recNo(), 0);
        QCOMPARE(search.dbsetSearchWords->text("SEARCH_WORD"), "Account - AP");
        QVERIFY(search.dbsetSearchDetails->isActive());
        QCOMPARE(search.dbsetSearchDetails->integer("SEARCH_ID"), 113);
    }

    void treeButtonToggles()
    {
        ReportingFixture f;
        TfrmSearchTree *tree = openTree(f);
        QVERIFY(tree && tree->isVisible());
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        QVERIFY(!tree->isVisible());
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        QVERIFY(tree->isVisible());
        QCOMPARE(f.window().frmSearchTree, tree); // created once
        QTest::mouseClick(tree->form().fcShapeBtn2, Qt::LeftButton); // Cancel
        QVERIFY(!tree->isVisible());
    }

    // Enter is "Ok" (the default button) and Escape is Cancel.
    void enterTakesTheTermEscapeCancels()
    {
        ReportingFixture f;
        QTreeWidgetItem *term = openTreeOnTerm(f, "PER - Human Resources", "Employee Number");
        QVERIFY(term);
        TfrmSearchTree *tree = f.window().frmSearchTree;
        QTreeWidget *view = term->treeWidget();
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!tree->isVisible());
        QCOMPARE(f.form().LookupSearchWord->currentText(), "Employee Number");
        QCOMPARE(f.window().search().dbsetSearchDetails->integer("SEARCH_ID"), 502);

        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        QVERIFY(tree->isVisible());
        QCOMPARE(view->currentItem(), term); // the tree is as it was left
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!tree->isVisible());
        QCOMPARE(f.form().LookupSearchWord->currentText(), "Employee Number");
    }

    // Up and Down keep to the level of the current node: from a term past the last term
    // of its application nothing moves, and an application steps to the next one over
    // its open terms.
    void arrowKeysStayWithinALevel()
    {
        ReportingFixture f;
        QTreeWidgetItem *last = openTreeOnTerm(f, "FND - Application Object Library", "Responsibility");
        QVERIFY(last);
        QTreeWidget *view = last->treeWidget();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentItem(), last);
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(view->currentItem()->text(0), "Request Phase");
        QCOMPARE(f.window().frmSearchTree->dbsetTreeSearchWords->text("SEARCH_WORD"), "Request Phase");

        QTreeWidgetItem *application = last->parent();
        clickNode(view, application);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentItem()->text(0), "GL - General Ledger");
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Up); // the first application stays
        QCOMPARE(view->currentItem()->text(0), "AP - Payables");
    }

    // A statement the database refuses reaches the window's error handler.
    void treeStatementErrorReachesTheHandler()
    {
        ReportingFixture f;
        f.open().show();
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton); // created, not shown
        TfrmSearchTree *tree = f.window().frmSearchTree;
        QVERIFY(tree);
        QVERIFY(f.connect());
        tree->dbsetApplication->setSql({"Select * From No_Such_Application_Table"});
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown.first().text.startsWith("Oracle Error: "), qPrintable(f.messages.texts().join('|')));
        QVERIFY(!tree->isVisible());
    }

    void notConnectedTheTreeStaysHiddenAndOkDoesNothing()
    {
        ReportingFixture f;
        f.open().show();
        QTest::mouseClick(f.form().btnTreeView, Qt::LeftButton);
        TfrmSearchTree *tree = f.window().frmSearchTree;
        QVERIFY(tree);
        QVERIFY(!tree->isVisible());
        QVERIFY(!tree->dbsetApplication->isActive());
        tree->fcShapeBtn1Click(tree->form().fcShapeBtn1);
        QVERIFY(!f.window().search().dbsetSearchWords->isActive());
        QVERIFY(f.messages.shown.isEmpty());
    }

    // "Save Column to List" on rows of tables B, A, C lists them A, B, C, each checked.
    void savedColumnsSortByTable()
    {
        ReportingFixture f;
        f.open().show();
        QVERIFY(f.connect());
        f.choose(f.form().LookupSearchWord, "Supplier - PO");
        vdb::DataSet *details = f.window().search().dbsetSearchDetails;
        QCOMPARE(details->recordCount(), 4);
        QToolButton *save = saveButton(f);
        QVERIFY(save && save->isEnabled());
        for (int row : {1, 0, 3}) { // PO_VENDORS, PO_HEADERS_ALL, PO_VENDOR_SITES_ALL
            f.clickSearchRow(row);
            QTest::mouseClick(save, Qt::LeftButton);
        }
        TSummaryForm *summary = f.window().SummaryForm;
        QVERIFY(!summary->isVisible()); // saving does not show the list
        QTreeWidget *list = summary->form().ListView1;
        QCOMPARE(listRows(list), (QStringList{"PO_HEADERS_ALL|VENDOR_ID|" + details->text(0, 2),
                                              "PO_VENDORS|VENDOR_ID|" + details->text(1, 2),
                                              "PO_VENDOR_SITES_ALL|VENDOR_ID|" + details->text(3, 2)}));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Checked);

        // "Column List" shows the list; OK hides it; shown again, it holds the same items.
        QTest::mouseClick(f.form().fcShapeBtn1, Qt::LeftButton);
        QVERIFY(summary->isVisible());
        QTest::mouseClick(summary->form().fcShapeBtn1, Qt::LeftButton);
        QVERIFY(!summary->isVisible());
        QTest::mouseClick(f.form().fcShapeBtn1, Qt::LeftButton);
        QVERIFY(summary->isVisible());
        QCOMPARE(list->topLevelItemCount(), 3);
    }

    // A mend: with the details closed or empty there is no row to save; nothing is added.
    void saveWithoutADetailRowAddsNothing_data()
    {
        QTest::addColumn<QString>("details");
        QTest::newRow("closed") << "closed";
        QTest::newRow("empty") << "empty";
        QTest::newRow("not connected") << "disconnected";
    }

    void saveWithoutADetailRowAddsNothing()
    {
        QFETCH(QString, details);
        ReportingFixture f;
        f.open().show();
        if (details != "disconnected") {
            QVERIFY(f.connect());
            f.choose(f.form().LookupSearchWord, "Supplier - PO");
        }
        vdb::DataSet *set = f.window().search().dbsetSearchDetails;
        if (details == "closed") {
            set->close();
        } else if (details == "empty") {
            set->close();
            set->setVariable("SEARCH_ID", 424242);
            set->open();
            QVERIFY(set->isActive() && set->isEmpty());
        }
        f.window().wwDBNavigator1SaveBookmarkClick();
        QTest::mouseClick(saveButton(f), Qt::LeftButton); // disabled or not: nothing
        QCOMPARE(f.window().SummaryForm->form().ListView1->topLevelItemCount(), 0);
        QVERIFY(f.messages.shown.isEmpty());
    }

    void deleteRowAndClearAll()
    {
        TSummaryForm summary;
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QTreeWidget *list = summary.form().ListView1;
        QCOMPARE(list->columnWidth(0), 200);
        QCOMPARE(list->columnWidth(1), 200);
        QCOMPARE(list->columnWidth(2), 500);
        vandrel::ShapeButton *deleteRow = summary.form().fcShapeBtn2;
        vandrel::ShapeButton *clearAll = summary.form().fcShapeBtn3;

        QTest::mouseClick(clearAll, Qt::LeftButton); // an empty list: nothing happens
        QTest::mouseClick(deleteRow, Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 0);

        summary.addColumn("B_TABLE", "B_COLUMN", "Second");
        summary.addColumn("A_TABLE", "A_COLUMN", "First");
        summary.addColumn("C_TABLE", "C_COLUMN", "Third");
        summary.addColumn("A_TABLE", "A_OTHER", "First again");
        QCOMPARE(listRows(list), (QStringList{"A_TABLE|A_COLUMN|First", "A_TABLE|A_OTHER|First again",
                                              "B_TABLE|B_COLUMN|Second", "C_TABLE|C_COLUMN|Third"}));

        // No row selected: "Delete Row" changes nothing.
        list->clearSelection();
        QTest::mouseClick(deleteRow, Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 4);

        // The row clicked in the list goes, and only that one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
        QTest::mouseClick(deleteRow, Qt::LeftButton);
        QCOMPARE(listRows(list), (QStringList{"A_TABLE|A_COLUMN|First", "A_TABLE|A_OTHER|First again",
                                              "C_TABLE|C_COLUMN|Third"}));

        QTest::mouseClick(clearAll, Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 0);
    }
};

QTEST_MAIN(TestReportingTree)
#include "test_reporting_tree.moc"
