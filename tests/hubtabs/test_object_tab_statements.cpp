// The object tabs' statements: their lines, their bind variables, and the names that
// may stand in a FROM line.
#include "tabs/ObjectTabStatements.h"

#include <QTest>

using namespace hub;

namespace {
// Lists each bind variable's name in order and, after any variable whose type is not String, a
// marker. So a comparison with a plain name list also proves every variable is a string:
// TABLE_NAME as String and OWNER as Number would give TABLE_NAME, OWNER, <not a string>.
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
        // There is one caption for each tab index, ObjectTabCount in all.
        QCOMPARE(objectTabCaptions().size(), int(ObjectTabCount));
        QCOMPARE(objectTabCaptions().at(TableJoinsTab), QStringLiteral("Table Joins"));
        // Only the Data tab's title is built from the names, as owner.table; the other tabs'
        // titles are fixed texts.
        QCOMPARE(objectTabTitle(DataTab, "SCOTT", "EMP"), QStringLiteral("SCOTT.EMP"));
        QCOMPARE(objectTabTitle(ColumnDescTab, "SCOTT", "EMP"), QStringLiteral("Application Column Descriptions"));
        QCOMPARE(objectTabTitle(TableJoinsTab, "SCOTT", "EMP"), QStringLiteral("Primary/Foreign Keys"));
        QCOMPARE(objectTabTitle(DescFlexTab, "SCOTT", "EMP"), QStringLiteral("Descriptive FlexFields"));
    }

    // The values every tab's statement binds (never spliced into its text). What the
    // statements return is checked by running them on the demo database
    // (test_object_tabs_demo), not by restating their lines here.
    void tabStatements_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("variables");
        // The order matters: the table name is always the first variable and the owner, where
        // bound, the second, as the value checks below rely on.
        const QStringList both{"TABLE_NAME", "OWNER"};
        const QStringList tableOnly{"TABLE_NAME"};
        QTest::newRow("Table Definition") << int(TableDefinitionTab) << both;
        QTest::newRow("Column Desc") << int(ColumnDescTab) << tableOnly;
        QTest::newRow("Table Stats") << int(TableStatsTab) << both;
        QTest::newRow("Table Joins") << int(TableJoinsTab) << tableOnly;
        QTest::newRow("Indexes") << int(IndexesTab) << tableOnly;
        QTest::newRow("Desc Flex") << int(DescFlexTab) << tableOnly;
        QTest::newRow("Triggers") << int(TriggersTab) << both;
        QTest::newRow("Constraints") << int(ConstraintsTab) << both;
        QTest::newRow("Referenced By") << int(ReferencedByTab) << both;
    }

    void tabStatements()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, variables);
        // A name that could never be spliced still only reaches a bind variable.
        const QString owner = QStringLiteral("SCOTT");
        // A table name holding quotes and an OR clause; the statement's text must not contain it,
        // only the placeholder that carries it.
        const QString table = QStringLiteral("EMP' OR 'X'='X");
        const std::optional<GridStatement> statement = objectTabStatement(tab, owner, table, QStringLiteral("TABLE"));
        QVERIFY(statement);
        QCOMPARE(variableNames(*statement), variables);
        QCOMPARE(statement->variables.first().value.toString(), table);
        if (variables.size() > 1)
            QCOMPARE(statement->variables.at(1).value.toString(), owner);
        const QString text = statement->lines.join(u'\n');
        QVERIFY(!text.contains(table));
        QVERIFY(!text.contains(owner));
        // Each variable must appear as a colon placeholder, such as :TABLE_NAME, compared without
        // case.
        for (const QString &name : variables)
            QVERIFY2(text.contains(u':' + name, Qt::CaseInsensitive), qPrintable(name));
    }

    void dataTab_data()
    {
        QTest::addColumn<QString>("objectType");
        QTest::addColumn<QStringList>("tabLines");
        QTest::addColumn<QStringList>("closeUpLines");
        // Only a table's statements select RowId; a view and an empty type select A.* alone. The
        // close-up puts its select list on one line and writes "From " with a trailing space.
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
        // The data statements bind nothing, because owner and table are written into the FROM
        // line; that is why the names are checked as identifiers below.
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
        // A space, a semicolon, a parenthesis, a dot, quotes and an empty owner each make the name
        // unfit for the FROM line.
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
        // Both data statements come back empty for every one of these rows.
        QVERIFY(!objectTabStatement(DataTab, owner, table, "TABLE"));
        QVERIFY(!tableCloseUpStatement(owner, table, "TABLE"));
        // The other tabs bind their values and are built whatever the names hold.
        QVERIFY(objectTabStatement(TriggersTab, owner, table, "TABLE"));
    }

    void tabOutOfRangeHasNoStatement()
    {
        // Valid tabs run from 0 to ObjectTabCount minus one, so both -1 and ObjectTabCount give no
        // statement.
        QVERIFY(!objectTabStatement(-1, "SCOTT", "EMP", "TABLE"));
        QVERIFY(!objectTabStatement(ObjectTabCount, "SCOTT", "EMP", "TABLE"));
    }
};

// Only statements are built here, so the test runs without widgets.
QTEST_GUILESS_MAIN(TestObjectTabStatements)
#include "test_object_tab_statements.moc"
