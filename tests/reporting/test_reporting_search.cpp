// The search half of the reporting browser on the demo database: the application
// filter, the three search types, the details of a term and the summary that follows
// the search grid.
#include "ReportingFixture.h"

#include "dbwidgets/LookupCombo.h"
#include "DetailTabsController.h"
#include "SearchController.h"
#include "StatusPanel.h"

#include "db/DataSet.h"
#include "db/Session.h"

#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

using namespace reporting;

class TestReportingSearch : public QObject {
    Q_OBJECT

    static QStringList column(vdb::DataSet *dataSet, const QString &field)
    {
        QStringList values;
        dataSet->fetchAll();
        for (int row = 0; row < dataSet->recordCount(); ++row)
            values << dataSet->text(row, dataSet->fieldIndex(field));
        return values;
    }

    static QSet<QString> distinct(vdb::DataSet *dataSet, const QString &field)
    {
        const QStringList values = column(dataSet, field);
        return QSet<QString>(values.begin(), values.end());
    }

private slots:
    void connectListsTheBusinessTerms()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        QCOMPARE(f.window().windowTitle(), "Reporting Vandrel - Connected to demo as APPS");
        QCOMPARE(f.form().ComboSearchBy->currentText(), BusinessTerms);
        QCOMPARE(ReportingFixture::items(f.form().ComboSearchBy),
                 (QStringList{"Business Terms", "Column Name", "Table Name"}));
        QCOMPARE(f.form().ComboFilter->currentText(), "<None>");
        // "<None>" first, then each application once, in the session's language only.
        const QStringList filters = ReportingFixture::items(f.form().ComboFilter);
        QCOMPARE(filters.value(0), "<None>");
        QVERIFY(filters.contains("Payables"));
        QCOMPARE(filters.count("Payables"), 1);
        QVERIFY(!filters.contains(QStringLiteral("Comptabilité fournisseurs")));
        const QStringList terms = ReportingFixture::items(f.form().LookupSearchWord);
        QVERIFY(terms.contains("Supplier - PO"));
        QVERIFY(terms.contains("Supplier - AP"));
        // Nothing of a term shows until one is chosen.
        QVERIFY(!f.window().search().dbsetSearchDetails->isActive());
        QVERIFY(!f.window().search().dbsetTableSummary->isActive());
        QCOMPARE(f.form().fcDetailsLabel->text(), "(None)");
        QVERIFY(f.messages.shown.isEmpty());
    }

    void filterNarrowsTheTerms()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        const int all = f.form().LookupSearchWord->count();
        f.choose(f.form().ComboFilter, "Payables");
        const QStringList payables = ReportingFixture::items(f.form().LookupSearchWord);
        QVERIFY(!payables.isEmpty());
        QVERIFY(payables.size() < all);
        for (const QString &term : payables)
            QVERIFY2(term.endsWith(" - AP"), qPrintable(term));
        f.choose(f.form().ComboFilter, "<None>");
        QCOMPARE(f.form().LookupSearchWord->count(), all);
    }

    void termShowsItsDetailsAndSummary()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.choose(f.form().LookupSearchWord, "Purchase Order - PO");
        SearchController &search = f.window().search();
        QVERIFY(search.dbsetSearchDetails->isActive());
        QVERIFY(!search.dbsetSearchDetails->isEmpty());
        QCOMPARE(f.form().fcDetailsLabel->text(), search.dbsetSearchDetails->text("TABLE_NAME"));
        QCOMPARE(search.LastSummaryTable, f.form().fcDetailsLabel->text());
        QVERIFY(!f.form().wwDBRichEdit1->toPlainText().isEmpty());
        QCOMPARE(f.window().status().text(), "Looking up Search Term...<Complete>");
        QCOMPARE(f.window().status().image(), StatusPanel::Complete);
        // Ordered by table, then column.
        const QStringList tables = column(search.dbsetSearchDetails, "TABLE_NAME");
        QStringList sorted = tables;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(tables, sorted);
    }

    void columnNameModeOrdersByColumnThenTable()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.choose(f.form().ComboSearchBy, ColumnName);
        QCOMPARE(f.window().status().text(), "Building Sorted List of Column Names...<Complete>");
        SearchController &search = f.window().search();
        QVERIFY(search.dbsetSearchWords->sql().join('\n').contains("Krv_Searches"));
        f.choose(f.form().LookupSearchWord, "AMOUNT - AP");
        // Every searchable table of Payables with an AMOUNT column, by column then table.
        const QStringList tables = column(search.dbsetSearchDetails, "TABLE_NAME");
        QVERIFY2(tables.size() >= 2, qPrintable(tables.join(", ")));
        QStringList sorted = tables;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(tables, sorted);
        QCOMPARE(distinct(search.dbsetSearchDetails, "COLUMN_NAME"), QSet<QString>{"AMOUNT"});
        QCOMPARE(distinct(search.dbsetSearchDetails, "APPLICATION_ID"), QSet<QString>{"200"});
        QVERIFY(f.messages.shown.isEmpty());
    }

    void tableNameModeListsOneTable()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.choose(f.form().ComboSearchBy, TableName);
        f.choose(f.form().LookupSearchWord, "PO_HEADERS_ALL - PO");
        SearchController &search = f.window().search();
        QCOMPARE(distinct(search.dbsetSearchDetails, "TABLE_NAME"), QSet<QString>{"PO_HEADERS_ALL"});
        const QStringList columns = column(search.dbsetSearchDetails, "COLUMN_NAME");
        QStringList sorted = columns;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(columns, sorted);
        QVERIFY(f.form().wwDBRichEdit1->toPlainText().contains("Purchase orders"));
    }

    void termWithoutDetails()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect("KRV"));
        // The term's rows of the catalogue are gone for the length of the test only.
        f.window().Session->execute("DELETE FROM KRV_SEARCHES WHERE SEARCH_ID = 205");
        auto restore = qScopeGuard([&] { f.window().Session->rollback(); });
        f.choose(f.form().LookupSearchWord, "Purchase Order - PO");
        SearchController &search = f.window().search();
        QVERIFY(search.dbsetSearchDetails->isActive());
        QVERIFY(search.dbsetSearchDetails->isEmpty());
        QCOMPARE(f.form().fcDetailsLabel->text(), "(None)");
        QVERIFY(f.form().wwDBRichEdit1->toPlainText().isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
        // A tab shows nothing for no table.
        QTabBar *tabs = f.form().TabControl1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TableDataTab).center());
        QVERIFY(!f.window().dbsetGrid->isActive());
        QVERIFY(!f.form().wwDBGrid1->isVisibleTo(&f.window()));
    }

    // Moving through the grid: the summary follows across tables only; a key loads it on
    // its release, a click closes the data grid and selects the summary tab.
    void summaryFollowsTheGridAcrossTables()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.choose(f.form().LookupSearchWord, "Purchase Order - PO");
        SearchController &search = f.window().search();
        const QStringList tables = column(search.dbsetSearchDetails, "TABLE_NAME");
        QCOMPARE(tables.mid(0, 3), (QStringList{"PO_HEADERS_ALL", "PO_HEADERS_ALL", "PO_LINES_ALL"}));
        f.clickSearchRow(0);
        QCOMPARE(search.LastSummaryTable, "PO_HEADERS_ALL");
        int summaryLoads = 0;
        connect(search.dbsetTableSummary, &vdb::DataSet::afterOpen, this, [&] { ++summaryLoads; });

        f.form().GridSearch->setFocus();
        QTest::keyClick(f.form().GridSearch, Qt::Key_Down); // the same table
        QCOMPARE(search.dbsetSearchDetails->recNo(), 1);
        QCOMPARE(summaryLoads, 0);
        QCOMPARE(f.form().fcDetailsLabel->text(), "PO_HEADERS_ALL");
        QTest::keyClick(f.form().GridSearch, Qt::Key_Down); // another table
        QCOMPARE(search.dbsetSearchDetails->recNo(), 2);
        QCOMPARE(summaryLoads, 1);
        QCOMPARE(search.LastSummaryTable, "PO_LINES_ALL");
        QCOMPARE(f.form().fcDetailsLabel->text(), "PO_LINES_ALL");
        QVERIFY(f.form().wwDBRichEdit1->toPlainText().contains("PO_LINES_ALL"));

        // A click on another table while "Table Data" shows rows.
        f.clickTab(TableDataTab);
        QVERIFY(f.window().dbsetGrid->isActive());
        f.clickSearchRow(0);
        QCOMPARE(summaryLoads, 2);
        QVERIFY(!f.window().dbsetGrid->isActive());
        QCOMPARE(f.form().TabControl1->currentIndex(), int(TableSummaryTab));
        QVERIFY(!f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(f.form().wwDBRichEdit1->isVisibleTo(&f.window()));
        QVERIFY(f.form().wwDBRichEdit1->toPlainText().contains("PO_HEADERS_ALL"));
        // A click on the same table changes nothing.
        f.clickSearchRow(1);
        QCOMPARE(summaryLoads, 2);
    }

    // A term typed as a user types it: the typed text drives the match, whatever its
    // case (the list's current row is the first that begins with it), Enter takes that
    // term and loads its details; a text that matches no term loads nothing, and the
    // term shown before goes too, so the box and the grid agree.
    void typedTermAndEnter_data()
    {
        QTest::addColumn<QString>("searchType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("term"); // empty: none matches
        QTest::addColumn<QString>("keyField"); // the details' field that holds the term's key
        QTest::newRow("business term") << BusinessTerms << "Supplier" << "Supplier - AP" << "SEARCH_ID";
        QTest::newRow("lower case, whole term") << BusinessTerms << "supplier - po" << "Supplier - PO" << "SEARCH_ID";
        QTest::newRow("column name") << ColumnName << "VENDOR_ID" << "VENDOR_ID - AP" << "COLUMN_NAME";
        QTest::newRow("table name") << TableName << "po_lines" << "PO_LINES_ALL - PO" << "TABLE_ID";
        QTest::newRow("no such term") << BusinessTerms << "Zzz" << "" << "";
    }
    void typedTermAndEnter()
    {
        QFETCH(QString, searchType);
        QFETCH(QString, typed);
        QFETCH(QString, term);
        QFETCH(QString, keyField);
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        if (searchType != BusinessTerms)
            f.choose(f.form().ComboSearchBy, searchType);
        vandrel::LookupCombo *words = f.form().LookupSearchWord;
        f.choose(words, ReportingFixture::items(words).value(0)); // a term shown before
        SearchController &search = f.window().search();
        QVERIFY(search.dbsetSearchDetails->isActive());

        f.typeInto(words, typed, Qt::Key_Return);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        if (term.isEmpty()) {
            QCOMPARE(words->currentText(), typed);
            QVERIFY(!search.dbsetSearchDetails->isActive());
            QCOMPARE(f.form().fcDetailsLabel->text(), "(None)");
            QVERIFY(f.form().wwDBRichEdit1->toPlainText().isEmpty());
            return;
        }
        QCOMPARE(words->currentText(), term);
        QCOMPARE(search.dbsetSearchWords->text("SEARCH_WORD"), term);
        QVERIFY(search.dbsetSearchDetails->isActive());
        QVERIFY(!search.dbsetSearchDetails->isEmpty());
        QCOMPARE(distinct(search.dbsetSearchDetails, keyField), QSet<QString>{search.dbsetSearchWords->text("SEARCH_ID")});
        QCOMPARE(f.form().fcDetailsLabel->text(), search.dbsetSearchDetails->text("TABLE_NAME"));
    }

    // Escape closes the list and loads nothing new: the box shows again the term it
    // showed, and the grid that term's details (nothing when no term was chosen).
    void escapeKeepsTheShownTerm_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("after a term") << "Purchase Order - PO";
        QTest::newRow("before any term") << "";
    }
    void escapeKeepsTheShownTerm()
    {
        QFETCH(QString, shown);
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        vandrel::LookupCombo *words = f.form().LookupSearchWord;
        SearchController &search = f.window().search();
        if (!shown.isEmpty()) {
            f.typeInto(words, "Purchase Order", Qt::Key_Return);
            QCOMPARE(words->currentText(), shown);
        }
        f.typeInto(words, "Sup", Qt::Key_Escape);
        QCOMPARE(words->currentText(), shown);
        QCOMPARE(search.dbsetSearchDetails->isActive(), !shown.isEmpty());
        QCOMPARE(f.form().fcDetailsLabel->text(), shown.isEmpty() ? "(None)" : "PO_HEADERS_ALL");
        if (!shown.isEmpty())
            QCOMPARE(search.dbsetSearchWords->text("SEARCH_WORD"), shown);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // The application filter and the search type take typed text the same way.
    void typedFilterAndSearchType_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");       // the box's text afterwards
        QTest::addColumn<QString>("listedTerm");   // a term then listed; empty: none is
        QTest::addColumn<QString>("termsEndWith"); // what every listed term ends with
        QTest::newRow("filter") << "ComboFilter" << "Payab" << "Payables" << "Supplier - AP" << " - AP";
        QTest::newRow("filter, lower case") << "ComboFilter" << "purch" << "Purchasing" << "Supplier - PO" << " - PO";
        QTest::newRow("filter matching nothing") << "ComboFilter" << "Zzz" << "Zzz" << "" << "";
        QTest::newRow("search type") << "ComboSearchBy" << "Tab" << "Table Name" << "PO_LINES_ALL - PO" << "";
        QTest::newRow("search type, lower case") << "ComboSearchBy" << "col" << "Column Name" << "VENDOR_ID - AP" << "";
    }
    void typedFilterAndSearchType()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, listedTerm);
        QFETCH(QString, termsEndWith);
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        auto *combo = f.window().findChild<vandrel::LookupCombo *>(box);
        f.typeInto(combo, typed, Qt::Key_Return);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(combo->currentText(), chosen);
        const QStringList terms = ReportingFixture::items(f.form().LookupSearchWord);
        QCOMPARE(terms.isEmpty(), listedTerm.isEmpty());
        QVERIFY(listedTerm.isEmpty() || terms.contains(listedTerm));
        for (const QString &term : terms)
            QVERIFY2(term.endsWith(termsEndWith), qPrintable(term));
    }

    void typingOpensTheListAndASingleTermCloses()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.choose(f.form().ComboFilter, "System Administration");
        vandrel::LookupCombo *words = f.form().LookupSearchWord;
        QCOMPARE(words->count(), 0); // no terms of that application
        f.choose(f.form().ComboFilter, "Purchasing");
        QVERIFY(words->count() > 1);
        words->setFocus();
        QTest::keyClick(words, Qt::Key_S);
        QVERIFY(words->isDroppedDown());
        words->hidePopup();
        QCoreApplication::processEvents();

        // A list of one term: the key's release closes it and takes that term.
        f.window().search().dbsetSearchWords->close();
        f.window().search().dbsetSearchWords->setSql(
            {"Select 205 SEARCH_ID, 'Purchase Order - PO' SEARCH_WORD, 201 APPLICATION_ID From sys.Dual"});
        f.window().search().dbsetSearchWords->open();
        QCOMPARE(words->count(), 1);
        words->setFocus();
        QTest::keyClick(words, Qt::Key_P);
        QCoreApplication::processEvents();
        QVERIFY(!words->isDroppedDown());
        QVERIFY(f.window().search().dbsetSearchDetails->isActive());
        QCOMPARE(f.form().fcDetailsLabel->text(), "PO_HEADERS_ALL");

        // As a user types it, whose key's release reaches the list the press opened.
        f.typeInto(words, "p");
        QTRY_VERIFY(!words->isDroppedDown());
        QCoreApplication::processEvents();
        QCOMPARE(words->currentText(), "Purchase Order - PO");
        QVERIFY(f.window().search().dbsetSearchDetails->isActive());
        QCOMPARE(f.form().fcDetailsLabel->text(), "PO_HEADERS_ALL");
    }
};

QTEST_MAIN(TestReportingSearch)
#include "test_reporting_search.moc"
