// The reporting browser's statements: per search type and detail tab, the lines, the
// variables and the checks on names that stand in a statement's text.
#include "ReportingStatements.h"

#include "core/Errors.h"

#include <QTest>

using namespace reporting;

// Checks the statement builders of the reporting browser: the search type found by its shown name,
// the query of each numbered detail tab for a current table, the sorted "Table Data" statement and
// the tab captions. Rows of the _data slots feed QTEST, which compares against the current row's
// column of the same name. The two metatype declarations let QTest columns hold a
// vdb::VariableType and a CurrentTable. In each CurrentTable the second field is bound as OWNER,
// the third as APPLICATION_ID and the fourth as TABLE_ID, as the tab rows below show.
Q_DECLARE_METATYPE(vdb::VariableType)
Q_DECLARE_METATYPE(reporting::CurrentTable)

class TestReportingStatements : public QObject {
    Q_OBJECT

    static CurrentTable poHeaders() { return {"PO_HEADERS_ALL", "PO", "201", "30201"}; }

private slots:
    // Column names here must match the QTEST names in searchTypes exactly, or the comparison fails
    // to find its column.
    void searchTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("firstWordsLine");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keyLine");
        QTest::addColumn<QString>("applicationLine");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("key");
        QTest::addColumn<vdb::VariableType>("keyType");
        QTest::addColumn<QString>("detailFields");
        QTest::addColumn<QString>("working");

        QTest::newRow("business terms")
            << "Business Terms" << "Select  A.Search_id," << "From    Krv_Quickpicks A,"
            << "And      Search_Id = :SEARCH_ID"
            << "And      A.Application_Id Like Decode (:APPLICATION_ID,NULL,'%',:APPLICATION_ID)"
            << "Order By A.Table_Name, A.Column_Name" << "SEARCH_ID" << vdb::VariableType::Integer
            << "APPLICATION_ID;SEARCH_ID" << "Building Sorted List of Business Terms...<Working>";
        // The details' application line tests for -1 here and for "Column Name", but for NULL
        // under "Business Terms"; the words statement's seventh line uses -1 for all three.
        QTest::newRow("table name")
            << "Table Name" << "Select  Distinct A.Table_Id Search_Id," << "From    Krv_Tables A,"
            << "And      A.Table_Id = :TABLE_ID"
            << "And      A.Application_Id Like Decode (:APPLICATION_ID,-1,'%',:APPLICATION_ID)"
            << "Order By A.Table_Name, A.Column_Name" << "TABLE_ID" << vdb::VariableType::Integer
            << "APPLICATION_ID;TABLE_ID" << "Building Sorted List of Table Names...<Working>";
        // The key is the column's name, so it is bound as a String, and the order puts the column
        // before the table.
        QTest::newRow("column name")
            << "Column Name" << "Select  Distinct A.Column_Name SEARCH_ID," << "From    Krv_Searches A,"
            << "And      A.Column_Name = :COLUMN_NAME"
            << "And      A.Application_Id Like Decode (:APPLICATION_ID,-1,'%',:APPLICATION_ID)"
            << "Order By A.Column_Name, A.Table_Name" << "COLUMN_NAME" << vdb::VariableType::String
            << "APPLICATION_ID;COLUMN_NAME" << "Building Sorted List of Column Names...<Working>";
    }

    void searchTypes()
    {
        QFETCH(QString, type);
        const std::optional<SearchType> found = searchTypeNamed(type);
        QVERIFY(found);
        // Exactly eight lines; only the first, fourth and seventh are checked by text.
        QCOMPARE(found->wordsStatement.size(), 8);
        QTEST(found->wordsStatement.at(0), "firstWordsLine");
        QTEST(found->wordsStatement.at(3), "from");
        QCOMPARE(found->wordsStatement.at(6),
                 "And     B.Application_Id Like Decode (:APPLICATION_ID,-1,'%',:APPLICATION_ID)");
        // The "Where 1=1" line lets the key and application lines each open with "And".
        QCOMPARE(found->detailsStatement.mid(0, 3), (QStringList{"Select   A.*", "from     Krv_Searches A", "Where    1=1"}));
        QTEST(found->detailsStatement.at(3), "keyLine");
        QTEST(found->detailsStatement.at(4), "applicationLine");
        QTEST(found->detailsStatement.at(5), "order");
        QTEST(found->keyVariable, "key");
        QTEST(found->keyType, "keyType");
        QTEST(found->detailFields, "detailFields");
        QTEST(found->workingText, "working");
        QVERIFY(found->completeText.endsWith("...<Complete>"));
    }

    // Lookup is by exact, case-sensitive name: lower case and empty both give nothing.
    void unknownSearchType()
    {
        QVERIFY(!searchTypeNamed("business terms"));
        QVERIFY(!searchTypeNamed(""));
    }

    // Tab numbers are caption indexes; tab 0, "Table Summary", has no query. A QString value
    // expects a String variable, any other an Integer one.
    void detailTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("values");

        // "Table Data" binds nothing: owner and table are written into the text, so its one line
        // is both first and last.
        QTest::newRow("1 table data") << 1 << "Select A.* From PO.PO_HEADERS_ALL A Where 1=1"
                                      << "Select A.* From PO.PO_HEADERS_ALL A Where 1=1" << QStringList{}
                                      << QVariantList{};
        QTest::newRow("2 column desc") << 2 << "Select COLUMN_NAME," << "Order  By Column_Sequence"
                                       << QStringList{"TABLE_ID"} << QVariantList{30201};
        QTest::newRow("3 table joins") << 3 << "Select" << "Order  By 1,2" << QStringList{"TABLE_NAME"}
                                       << QVariantList{"PO_HEADERS_ALL"};
        QTest::newRow("4 module access")
            << 4 << "Select A.Execution_File_Name," << "And   A.Application_Id = :APPLICATION_ID"
            << QStringList{"APPLICATION_ID", "TABLE_ID", "LOOKUP_TYPE"}
            << QVariantList{201, 30201, "CP_EXECUTION_METHOD_CODE"};
        QTest::newRow("5 descriptive flexfields") << 5 << "select" << "And   d.Table_Id                   = :TABLE_ID"
                                                  << QStringList{"TABLE_ID"} << QVariantList{30201};
        QTest::newRow("6 indexes") << 6 << "Select A.* From All_Ind_Columns A"
                                   << "Where  A.Table_Name like Upper(:TABLE_NAME)" << QStringList{"TABLE_NAME"}
                                   << QVariantList{"PO_HEADERS_ALL"};
        // For PO_HEADERS_ALL, Instr finds '_ALL' at 11, SubStr keeps 10 characters, giving the
        // sequence name PO_HEADERS_S.
        QTest::newRow("7 sequences") << 7 << "Select A.* From All_Sequences A"
                                     << "SubStr(:TABLE_NAME,1,Instr(:TABLE_NAME,'_ALL')-1)||'_S'"
                                     << QStringList{"TABLE_NAME"} << QVariantList{"PO_HEADERS_ALL"};
        QTest::newRow("8 referenced by") << 8 << "Select A.*" << "Order  By Type,Owner,Name"
                                         << QStringList{"TABLE_NAME", "OWNER"} << QVariantList{"PO_HEADERS_ALL", "PO"};
    }

    void detailTabs()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, names);
        QFETCH(QVariantList, values);
        // Every row runs against the same table: owner PO, application 201, table id 30201.
        const std::optional<TabQuery> query = detailTabQuery(tab, poHeaders());
        QVERIFY(query);
        QTEST(query->lines.first(), "firstLine");
        QTEST(query->lines.last(), "lastLine");
        QCOMPARE(query->variables.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(query->variables.at(i).name, names.at(i));
            QCOMPARE(query->variables.at(i).value, values.at(i));
            // The expected type follows the value's metatype, so 30201 expects Integer and
            // "PO_HEADERS_ALL" expects String.
            QCOMPARE(query->variables.at(i).type, values.at(i).typeId() == QMetaType::QString
                                                       ? vdb::VariableType::String
                                                       : vdb::VariableType::Integer);
            // Every variable the statement names is declared, and no other.
            QVERIFY(query->lines.join('\n').contains(':' + names.at(i)));
        }
    }

    // In each row detailTabQuery returns no query at all.
    void nothingToRun_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<CurrentTable>("table");
        // An empty table name gives nothing even for a tab that binds the name.
        QTest::newRow("no table") << 3 << CurrentTable{"", "PO", "201", "1"};
        QTest::newRow("tab 0 never queries") << 0 << CurrentTable{"PO_HEADERS_ALL", "PO", "201", "1"};
        QTest::newRow("tab 9 does not exist") << 9 << CurrentTable{"PO_HEADERS_ALL", "PO", "201", "1"};
        // The next five rows reject names written into the "Table Data" text: a quote, a dot, a
        // blank, an empty owner and 31 characters.
        QTest::newRow("owner with a quote") << 1 << CurrentTable{"PO_HEADERS_ALL", "PO'--", "201", "1"};
        QTest::newRow("table with a dot") << 1 << CurrentTable{"X.PO_HEADERS_ALL", "PO", "201", "1"};
        QTest::newRow("table with a blank") << 1 << CurrentTable{"PO HEADERS", "PO", "201", "1"};
        QTest::newRow("empty owner") << 1 << CurrentTable{"PO_HEADERS_ALL", "", "201", "1"};
        QTest::newRow("31 characters") << 1 << CurrentTable{QString(31, u'A'), "PO", "201", "1"};
    }

    void nothingToRun()
    {
        QFETCH(int, tab);
        QFETCH(CurrentTable, table);
        QVERIFY(!detailTabQuery(tab, table));
    }

    // The same odd name stops tab 1 yet passes unchanged as the first variable of "Table Joins".
    void nonPlainNamesOnlyStopTableData()
    {
        // The other tabs bind the names; only "Table Data" places them in the text.
        const CurrentTable odd{"PO HEADERS'", "PO", "201", "1"};
        QVERIFY(!detailTabQuery(TableDataTab, odd));
        const std::optional<TabQuery> joins = detailTabQuery(TableJoinsTab, odd);
        QVERIFY(joins);
        QCOMPARE(joins->variables.first().value.toString(), "PO HEADERS'");
    }

    // Only tabs that bind TABLE_ID convert the fourth field to an integer; "3x" makes that throw a
    // vandrel::Error.
    void idThatIsNoNumber()
    {
        const CurrentTable table{"PO_HEADERS_ALL", "PO", "201", "3x"};
        try {
            detailTabQuery(ColumnDescTab, table);
            QFAIL("no error");
        } catch (const vandrel::Error &error) {
            // The message quotes the text that failed to convert.
            QCOMPARE(error.message(), "'3x' is not a valid integer value");
        }
        // Tabs that bind no id do not convert it.
        QVERIFY(detailTabQuery(IndexesTab, table));
    }

    // Fields made of letters, digits and "#" after a leading letter stay bare; anything else is
    // put in double quotes.
    void sortedTableData_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("orderBy");
        QTest::newRow("plain") << "SEGMENT1" << " Order By SEGMENT1";
        QTest::newRow("with hash") << "ATTRIBUTE#1" << " Order By ATTRIBUTE#1";
        QTest::newRow("blank") << "PO TYPE" << " Order By \"PO TYPE\"";
        // A double quote inside the name is doubled, so A"B becomes "A""B".
        QTest::newRow("quote inside") << "A\"B" << " Order By \"A\"\"B\"";
        QTest::newRow("comment") << "X--" << " Order By \"X--\"";
        QTest::newRow("leading digit") << "1ST" << " Order By \"1ST\"";
    }

    // The statement is the "Table Data" line plus one Order By line beginning with a blank.
    void sortedTableData()
    {
        QFETCH(QString, field);
        const std::optional<QStringList> lines = sortedTableDataStatement({"PO_HEADERS_ALL", "PO", "201", "1"}, field);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 2);
        QCOMPARE(lines->first(), "Select A.* From PO.PO_HEADERS_ALL A Where 1=1");
        QTEST(lines->last(), "orderBy");
        // An owner with a blank rejects the whole statement, whatever the field.
        QVERIFY(!sortedTableDataStatement({"PO_HEADERS_ALL", "P O", "201", "1"}, field));
    }

    // A caption's index is the tab number detailTabQuery takes, so this order must match the rows
    // of detailTabs.
    void tabCaptions()
    {
        QCOMPARE(detailTabCaptions(),
                 (QStringList{"Table Summary", "Table Data", "Column Desc", "Table Joins", "Module Access",
                              "Descriptive Flexfields", "Indexes", "Sequences", "Referenced By"}));
    }
};

QTEST_MAIN(TestReportingStatements)
#include "test_reporting_statements.moc"
