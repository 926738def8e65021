// The object tabs' statements: their lines, their bind variables, and the names that
// may stand in a FROM line.
#include "tabs/ObjectTabStatements.h"

#include <QTest>

using namespace hub;

namespace {
QStringList variableNames(const GridStatement &statement)
{
    QStringList names;
    for (const vdb::Variable &variable : statement.variables) {
        names << variable.name;
        if (variable.type != vdb::VariableType::String)
            names << QStringLiteral("<not a string>");
    }
    return names;
}
} // namespace

class TestObjectTabStatements : public QObject {
    Q_OBJECT

private slots:
    void captionsAndTitles()
    {
        QCOMPARE(objectTabCaptions().size(), int(ObjectTabCount));
        QCOMPARE(objectTabCaptions().at(TableJoinsTab), QStringLiteral("Table Joins"));
        QCOMPARE(objectTabTitle(DataTab, "SCOTT", "EMP"), QStringLiteral("SCOTT.EMP"));
        QCOMPARE(objectTabTitle(ColumnDescTab, "SCOTT", "EMP"), QStringLiteral("Application Column Descriptions"));
        QCOMPARE(objectTabTitle(TableJoinsTab, "SCOTT", "EMP"), QStringLiteral("Primary/Foreign Keys"));
        QCOMPARE(objectTabTitle(DescFlexTab, "SCOTT", "EMP"), QStringLiteral("Descriptive FlexFields"));
    }

    // The frame of every tab's statement and the values it binds (never spliced).
    void tabStatements_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QStringList>("variables");
        const QStringList both{"TABLE_NAME", "OWNER"};
        const QStringList tableOnly{"TABLE_NAME"};
        QTest::newRow("Table Definition") << int(TableDefinitionTab) << " Select A.*" << " Order  By A.Column_Id" << 6 << both;
        QTest::newRow("Column Desc") << int(ColumnDescTab) << " Select COLUMN_NAME," << " Order  By Column_Sequence" << 18 << tableOnly;
        QTest::newRow("Table Stats") << int(TableStatsTab) << " Select " << " And    A.Owner      = :OWNER" << 31 << both;
        QTest::newRow("Table Joins") << int(TableJoinsTab) << "Select Foreign_Key_Id," << "Order  By 1,2" << 18 << tableOnly;
        QTest::newRow("Indexes") << int(IndexesTab) << " Select A.* From All_Ind_Columns A" << " Where  A.Table_Name Like Upper(:TABLE_NAME)" << 2 << tableOnly;
        QTest::newRow("Desc Flex") << int(DescFlexTab) << " select a.application_id," << " and   c.Application_Table_Name like upper(:TABLE_NAME)" << 30 << tableOnly;
        QTest::newRow("Triggers") << int(TriggersTab) << " Select A.* From All_Triggers A" << " And    A.Table_Owner = :OWNER" << 4 << both;
        QTest::newRow("Constraints") << int(ConstraintsTab) << " Select A.* From All_Constraints A" << " And    A.Owner      = :OWNER" << 4 << both;
        QTest::newRow("Referenced By") << int(ReferencedByTab) << " Select A.*" << " Order  By Type,Owner,Name" << 6 << both;
    }

    void tabStatements()
    {
        QFETCH(int, tab);
        QFETCH(QString, firstLine);
        QFETCH(QString, lastLine);
        QFETCH(int, lineCount);
        QFETCH(QStringList, variables);
        // A name that could never be spliced still only reaches a bind variable.
        const QString owner = QStringLiteral("SCOTT");
        const QString table = QStringLiteral("EMP' OR 'X'='X");
        const std::optional<GridStatement> statement = objectTabStatement(tab, owner, table, QStringLiteral("TABLE"));
        QVERIFY(statement);
        QCOMPARE(statement->lines.first(), firstLine);
        QCOMPARE(statement->lines.last(), lastLine);
        QCOMPARE(statement->lines.size(), lineCount);
        QCOMPARE(variableNames(*statement), variables);
        QCOMPARE(statement->variables.first().value.toString(), table);
        if (variables.size() > 1)
            QCOMPARE(statement->variables.at(1).value.toString(), owner);
        QVERIFY(!statement->lines.join(u'\n').contains(table));
        QVERIFY(!statement->lines.join(u'\n').contains(owner));
    }

    void columnDescDecodesTheTypes()
    {
        const QStringList lines = objectTabStatement(ColumnDescTab, "AP", "AP_INVOICES_ALL", "TABLE")->lines;
        QCOMPARE(lines.at(2), QStringLiteral("       Decode (COLUMN_TYPE,'N','Number',"));
        QCOMPARE(lines.at(3), QStringLiteral("\t\t\t       'C','Char',"));
        QCOMPARE(lines.at(6), QStringLiteral("\t\t\t       '%') COLUMN_TYPE,"));
        QCOMPARE(lines.at(14), QStringLiteral(" Where  A.Application_Id = B.Application_ID"));
    }

    void tableStatsListsTheStorageColumns()
    {
        const QStringList lines = objectTabStatement(TableStatsTab, "AP", "AP_INVOICES_ALL", "TABLE")->lines;
        QCOMPARE(lines.at(1), QStringLiteral(" A.OWNER,"));
        QCOMPARE(lines.at(25), QStringLiteral(" A.CACHE,"));
        QCOMPARE(lines.at(26), QStringLiteral(" A.TABLE_LOCK"));
        QCOMPARE(lines.at(27), QStringLiteral(" From   All_Tables A"));
    }

    void tableJoinsUniteBothSides()
    {
        const QStringList lines = objectTabStatement(TableJoinsTab, "PO", "PO_VENDORS", "TABLE")->lines;
        QCOMPARE(lines.at(7), QStringLiteral("And    A.Foreign_Table_Name = :TABLE_NAME"));
        QCOMPARE(lines.at(8), QStringLiteral("UNION"));
        QCOMPARE(lines.mid(9, 5), lines.mid(0, 5));
        QCOMPARE(lines.at(16), QStringLiteral("And    A.Primary_Table_Name = :TABLE_NAME"));
    }

    void dataTab_data()
    {
        QTest::addColumn<QString>("objectType");
        QTest::addColumn<QStringList>("tabLines");
        QTest::addColumn<QStringList>("closeUpLines");
        QTest::newRow("table") << "TABLE" << QStringList{"Select A.RowId,", "       A.*", "From", "SCOTT.EMP A", "Where 1=1"}
                               << QStringList{"Select A.RowId, A.*", "From ", "SCOTT.EMP A", "Where 1=1"};
        QTest::newRow("view") << "VIEW" << QStringList{"Select A.*", "From", "SCOTT.EMP A", "Where 1=1"}
                              << QStringList{"Select A.*", "From ", "SCOTT.EMP A", "Where 1=1"};
        QTest::newRow("type unknown") << "" << QStringList{"Select A.*", "From", "SCOTT.EMP A", "Where 1=1"}
                                      << QStringList{"Select A.*", "From ", "SCOTT.EMP A", "Where 1=1"};
    }

    void dataTab()
    {
        QFETCH(QString, objectType);
        QFETCH(QStringList, tabLines);
        QFETCH(QStringList, closeUpLines);
        const std::optional<GridStatement> tab = objectTabStatement(DataTab, "SCOTT", "EMP", objectType);
        QVERIFY(tab);
        QCOMPARE(tab->lines, tabLines);
        QVERIFY(tab->variables.isEmpty());
        const std::optional<GridStatement> closeUp = tableCloseUpStatement("SCOTT", "EMP", objectType);
        QVERIFY(closeUp);
        QCOMPARE(closeUp->lines, closeUpLines);
        QVERIFY(closeUp->variables.isEmpty());
    }

    // Owner or table that could change the FROM line: neither data statement is built.
    void dataNamesMustBeIdentifiers_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("table");
        QTest::newRow("comment in the table") << "SCOTT" << "EMP A --";
        QTest::newRow("second statement") << "SCOTT" << "EMP;DELETE";
        QTest::newRow("subquery as owner") << "(SELECT" << "EMP";
        QTest::newRow("dotted table") << "SCOTT" << "SYS.USER$";
        QTest::newRow("quoted owner") << "\"SCOTT\"" << "EMP";
        QTest::newRow("empty owner") << "" << "EMP";
    }

    void dataNamesMustBeIdentifiers()
    {
        QFETCH(QString, owner);
        QFETCH(QString, table);
        QVERIFY(!objectTabStatement(DataTab, owner, table, "TABLE"));
        QVERIFY(!tableCloseUpStatement(owner, table, "TABLE"));
        // The other tabs bind their values and are built whatever the names hold.
        QVERIFY(objectTabStatement(TriggersTab, owner, table, "TABLE"));
    }

    void tabOutOfRangeHasNoStatement()
    {
        QVERIFY(!objectTabStatement(-1, "SCOTT", "EMP", "TABLE"));
        QVERIFY(!objectTabStatement(ObjectTabCount, "SCOTT", "EMP", "TABLE"));
    }
};

QTEST_GUILESS_MAIN(TestObjectTabStatements)
#include "test_object_tab_statements.moc"
