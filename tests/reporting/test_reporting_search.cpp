// The search half of the reporting browser on the demo database: the application
// filter, the three search types, the details of a term and the summary that follows
// the search grid.
#include "ReportingFixture.h"

#include "DataSetCombo.h"
#include "DetailTabsController.h"
#include "SearchController.h"
#include "StatusPanel.h"

#include "db/DataSet.h"
#include "db/Session.h"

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
};

QTEST_MAIN(TestReportingSearch)
#include "test_reporting_search.moc"
