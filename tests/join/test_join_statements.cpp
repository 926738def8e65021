// The join model's sort and the pure statement builders: the generated SELECT line by
// line, the id lists and the catalogue queries with their padding.
#include "JoinClasses.h"
#include "JoinStatements.h"

#include "core/Errors.h"

#include <QTest>

using namespace join;

// Registering both list types lets `QTest::addColumn` and `QFETCH` keep them in the data table of
// `statementEdges`, since a data column can only hold a type known to the meta-type system.
Q_DECLARE_METATYPE(QList<join::OutputColumn>)
Q_DECLARE_METATYPE(QList<join::FromTable>)

namespace {

// Parses space-separated `Name:Rows` tokens into sort records. Each record gets its position as
// `ListIndex` and its lower-cased name as `Alias`, so a test can see which record moved. For
// example, "A:5 B:10" gives A (index 0, alias "a", 5 rows) and B (index 1, alias "b", 10 rows).
// `SkipEmptyParts` turns an empty spec into an empty array.
TSortArray records(const QString &spec) // "A:5 B:10 C:10"
{
    TSortArray result;
    const QStringList parts = spec.split(u' ', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        TRecType record;
        record.ListIndex = qint32(result.size());
        record.TableName = part.section(u':', 0, 0);
        record.Alias = record.TableName.toLower();
        record.NumRows = part.section(u':', 1, 1).toInt();
        result.append(record);
    }
    return result;
}

// Joins the table names with single blanks, so an empty array gives an empty string, as the
// "empty" row expects.
QString names(const TSortArray &tables)
{
    QStringList result;
    for (const TRecType &record : tables)
        result.append(record.TableName);
    return result.join(u' ');
}

// The worked fixture: three purchasing tables chosen in this order.
QList<OutputColumn> fixtureColumns()
{
    return {{QStringLiteral("PH.Segment1"), QStringLiteral("Segment1"), true},
            {QStringLiteral("GCC.Segment3"), QStringLiteral("Segment3"), true},
            {QStringLiteral("PD.Code_Combination_Id"), QStringLiteral("Code combination id"), false}};
}

// Builds the From tables of the worked fixture in chosen order (Gl_Code_Combinations,
// Po_Headers_All, Po_Distributions_All with 5, 10 and 10 rows) and sorts them by row count. That
// is the "A:5 B:10 C:10" case of `sortByRows`, so the result is Po_Distributions_All,
// Po_Headers_All, Gl_Code_Combinations, the From order `fixtureStatement` expects.
QList<FromTable> fixtureTables()
{
    TSortArray sorted = records(QStringLiteral("Gl_Code_Combinations:5 Po_Headers_All:10 Po_Distributions_All:10"));
    const QStringList aliases{QStringLiteral("GCC"), QStringLiteral("PH"), QStringLiteral("PD")};
    // Replaces the lower-cased names that `records` gives as aliases with the upper-case aliases
    // the statement prints, position by position.
    for (qsizetype i = 0; i < sorted.size(); ++i)
        sorted[i].Alias = aliases.at(i);
    SortTablesByRows(sorted);
    QList<FromTable> tables;
    for (const TRecType &record : sorted)
        tables.append({record.TableName, record.Alias});
    return tables;
}

} // namespace

class TestJoinStatements : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the tables before and after the sort. Larger counts come first, and -1 (no
    // statistics) comes after 0. Equal counts need not keep their input order: "A:5 B:10 C:10"
    // ends "C B A" while "B:10 C:10 A:5" stays as it is.
    void sortByRows_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("equal counts displaced by an exchange") << "A:5 B:10 C:10" << "C B A";
        QTest::newRow("already in order stays") << "B:10 C:10 A:5" << "B C A";
        QTest::newRow("no statistics ends last, after 0") << "A:-1 B:0 C:7" << "C B A";
        QTest::newRow("0 before -1") << "A:-1 B:0" << "B A";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one record") << "A:3" << "A";
        // A name that appears twice keeps both records, so the sort neither merges nor drops
        // duplicates.
        QTest::newRow("a table chosen twice") << "A:5 B:9 A:5" << "B A A";
        QTest::newRow("four with ties") << "A:1 B:2 C:2 D:2" << "D B C A";
    }
    void sortByRows()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        TSortArray tables = records(before);
        SortTablesByRows(tables);
        QCOMPARE(names(tables), after);
    }

    // Whole records move: the list index and alias travel with the name.
    void sortMovesWholeRecords()
    {
        // In "A:5 B:10 C:10", C ends first and A last. Checking `ListIndex`, `Alias` and `NumRows`
        // at both ends shows that every field moved with the name.
        TSortArray tables = records(QStringLiteral("A:5 B:10 C:10"));
        SortTablesByRows(tables);
        QCOMPARE(tables.at(0).ListIndex, 2);
        QCOMPARE(tables.at(0).Alias, QStringLiteral("c"));
        QCOMPARE(tables.at(2).ListIndex, 0);
        QCOMPARE(tables.at(2).NumRows, 5);
    }

    // Row counts arrive as text and must fit a signed 32-bit integer. 2147483647 is accepted but
    // 2147483648 is not. -1 is accepted because it marks a table without statistics. Empty or
    // non-numeric text is rejected.
    void rowCountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("count") << "29" << true << 29;
        QTest::newRow("no statistics") << "-1" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("not a number") << "many" << false << 0;
    }
    void rowCountText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // For an invalid row the `value` column is unused; the call must throw `vandrel::Error`
        // rather than return a number.
        if (valid)
            QCOMPARE(rowCountFromText(text), value);
        else
            QVERIFY_THROWS_EXCEPTION(vandrel::Error, rowCountFromText(text));
    }

    // Covers the model's table list: lookup by exact, case-sensitive name returns the first match,
    // `Delete` works by position, an out-of-range `Delete` is ignored, and `Clear` empties the
    // list.
    void modelRemovesByIndexAndFirstName()
    {
        TJoinObject model;
        for (const char *name : {"Po_Headers_All", "Po_Lines_All", "Po_Headers_All"}) {
            TTableItem &item = model.TableItems.Add();
            item.TableName = QString::fromLatin1(name);
            // Setting `TableId` to the count right after `Add` numbers the items 1, 2 and 3, so
            // the survivors of a deletion can be told apart even where names repeat.
            item.TableId = model.TableItems.Count();
        }
        QCOMPARE(model.TableItems.IndexOfName(QStringLiteral("Po_Headers_All")), 0);
        QCOMPARE(model.TableItems.IndexOfName(QStringLiteral("PO_HEADERS_ALL")), -1); // exact name
        // Deleting position 2 removes the second Po_Headers_All and leaves ids 1 and 2. Lookup by
        // name would have found position 0.
        model.TableItems.Delete(2);
        QCOMPARE(model.TableItems.Count(), 2);
        QCOMPARE(model.TableItems.Items(0).TableId, 1);
        model.TableItems.Delete(7); // out of range: nothing
        QCOMPARE(model.TableItems.Count(), 2);
        model.TableItems.Clear();
        QCOMPARE(model.TableItems.Count(), 0);
    }

    // An id list is a header line naming the side's id column, then one line per id with a
    // trailing comma on all but the last, then a closing parenthesis. A single id therefore has no
    // comma.
    void idLists()
    {
        QCOMPARE(idList(JoinSide::Primary, {50183, 30201, 30204}),
                 QStringList({"And    A.Primary_Table_Id in (", "50183,", "30201,", "30204", ")"}));
        QCOMPARE(idList(JoinSide::Foreign, {30201}), QStringList({"And    A.Foreign_Table_Id in (", "30201", ")"}));
    }

    void catalogueQueries()
    {
        const QStringList width = padWidthSql({5, 7});
        QCOMPARE(width.first(),
                 QStringLiteral("Select Max(Length(RTrim(A.Foreign_Alias,' ')||A.Foreign_Column_Name)) TheLength"));
        QCOMPARE(width.mid(1, 2), QStringList({"From   Krv_Joins A", "Where  1=1"}));
        // After the three fixed lines come both id lists for the same ids, the primary side first
        // and then the foreign side.
        QCOMPARE(width.mid(3), idList(JoinSide::Primary, {5, 7}) + idList(JoinSide::Foreign, {5, 7}));

        // The second argument is the pad width, and it appears as the 22 in the `RPad` of the
        // second line.
        const QStringList clauses = joinClauseSql({5, 7}, 22);
        QCOMPARE(clauses.at(0), QStringLiteral("Select 'And    '||"));
        QCOMPARE(clauses.at(1),
                 QStringLiteral("        RPad(RTrim(A.Foreign_Alias,' ')||'.'||InitCap(A.Foreign_Column_Name),22,' ')||"));
        QCOMPARE(clauses.at(2), QStringLiteral("' = '"));
        QCOMPARE(clauses.at(3),
                 QStringLiteral("           ||RTrim(A.Primary_Alias,' ')||'.'||InitCap(A.Primary_Column_Name) JoinClause,"));
        QCOMPARE(clauses.last(), QStringLiteral("Order By A.Primary_Table_Id,A.Foreign_Key_Id"));
        // Skipping the eight leading lines and the final Order By leaves exactly the primary and
        // foreign id lists.
        QCOMPARE(clauses.mid(8, clauses.size() - 9), idList(JoinSide::Primary, {5, 7}) + idList(JoinSide::Foreign, {5, 7}));
    }

    void glCodeCombinationsStartsUnchecked()
    {
        // Only the exact upper-case catalogue name starts unchecked. Any other spelling of the
        // same name starts checked, as the next two lines show.
        QVERIFY(!joinStartsChecked(QStringLiteral("GL_CODE_COMBINATIONS")));
        QVERIFY(joinStartsChecked(QStringLiteral("PO_HEADERS_ALL")));
        QVERIFY(joinStartsChecked(QStringLiteral("Gl_Code_Combinations"))); // as the catalogue stores it only
    }

    // The worked fixture, line by line (lines 3 and 7 end in a blank).
    void fixtureStatement()
    {
        // Expressions are padded to the longest of all columns plus two, including the unchecked
        // one: Code_Combination_Id makes 22 + 2 = 24, so "PH.Segment1" (11) gets 13 blanks. Table
        // names pad the same way: 20 + 2 = 22. The unchecked column is left out of the Select
        // list.
        const QStringList expected{
            "Select /*+ ALL_ROWS */",
            "       PH.Segment1             \"Segment1\",",
            "       GCC.Segment3            \"Segment3\" ",
            "From",
            "       Po_Distributions_All  PD,",
            "       Po_Headers_All        PH,",
            "       Gl_Code_Combinations  GCC ",
            "Where  1=1",
            "And    PD.Po_Header_Id        = PH.Po_Header_Id",
            "/* Additional Filtering Criteria ------------------------------------- */",
        };
        // The third argument holds the chosen join lines; they follow "Where  1=1" unchanged.
        const QStringList actual = generatedQuery(fixtureColumns(), fixtureTables(),
                                                  {QStringLiteral("And    PD.Po_Header_Id        = PH.Po_Header_Id")});
        // The sizes are compared first and then line by line, so a failure names the first line
        // that differs instead of printing both lists whole.
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
    }

    void statementEdges_data()
    {
        QTest::addColumn<QList<OutputColumn>>("columns");
        QTest::addColumn<QList<FromTable>>("tables");
        QTest::addColumn<QStringList>("expected");
        const QString hint = QStringLiteral("Select /*+ ALL_ROWS */");
        const QString where = QStringLiteral("Where  1=1");
        const QString comment = QStringLiteral("/* Additional Filtering Criteria ------------------------------------- */");

        // With nothing chosen, only the four fixed lines remain: hint, From, Where and the
        // filtering comment.
        QTest::newRow("no tables, no columns")
            << QList<OutputColumn>{} << QList<FromTable>{} << QStringList{hint, "From", where, comment};
        QTest::newRow("no checked column: From follows the hint")
            << QList<OutputColumn>{{"PH.Segment1", "Segment1", false}}
            << QList<FromTable>{{"Po_Headers_All", "PH"}}
            << QStringList{hint, "From", "       Po_Headers_All  PH ", where, comment};
        QTest::newRow("no tables, a checked column")
            << QList<OutputColumn>{{"PH.Segment1", "Segment1", true}} << QList<FromTable>{}
            << QStringList{hint, "       PH.Segment1  \"Segment1\" ", "From", where, comment};
        // The longest expression has 16 characters, so each caption starts 18 characters after the
        // indent: "GCC.Segment1" (12) gets 6 blanks.
        QTest::newRow("16-character caption pads to 17")
            << QList<OutputColumn>{{"GCC.Segment1", "Company", true}, {"PVS.Vendor_Id_XY", "Vendor", true}}
            << QList<FromTable>{}
            << QStringList{hint, "       GCC.Segment1      \"Company\",", "       PVS.Vendor_Id_XY  \"Vendor\" ", "From",
                           where, comment};
        // An empty heading prints the expression alone, with no padding and no quotes. The other
        // columns still pad to 18 + 2 = 20, the length of the headingless PD.Quantity_Billed.
        QTest::newRow("NULL heading: caption alone")
            << QList<OutputColumn>{{"PD.Quantity_Billed", "", true}, {"PH.Segment1", "Segment1", true},
                                   {"PH.Agent_Id", "", true}}
            << QList<FromTable>{}
            << QStringList{hint, "       PD.Quantity_Billed,", "       PH.Segment1         \"Segment1\",",
                           "       PH.Agent_Id ", "From", where, comment};
        // The unchecked A.Longer (8 characters) still sets the pad width (8 + 2 = 10). A.Y, the
        // last checked column, takes the ending blank instead of a comma.
        QTest::newRow("last row unchecked: the last checked ends in a blank")
            << QList<OutputColumn>{{"A.X", "X", true}, {"A.Y", "Y", true}, {"A.Longer", "Z", false}}
            << QList<FromTable>{}
            << QStringList{hint, "       A.X       \"X\",", "       A.Y       \"Y\" ", "From", where, comment};
    }
    void statementEdges()
    {
        QFETCH(QList<OutputColumn>, columns);
        QFETCH(QList<FromTable>, tables);
        QFETCH(QStringList, expected);
        QCOMPARE(generatedQuery(columns, tables, {}), expected);
    }
};

// The tests call only the model and the statement builders, so no widget application is created.
QTEST_GUILESS_MAIN(TestJoinStatements)
#include "test_join_statements.moc"
