// The suite schema: its tables and columns and the catalogue data, which must agree
// with the Applications dictionary and the real schema.
#include "SchemaSpace.h"

#include <QSet>
#include <QTest>
#include <memory>

// Every test reads one shared demo database, opened once with APPS as the default owner, and
// qualifies each table with its owner (KRV, SYS or APPLSYS).
class TestDemoCatalogue : public QObject {
    Q_OBJECT

private:
    // The space is created in initTestCase rather than in the constructor. db() dereferences it
    // without a check, so every test assumes initTestCase ran and succeeded.
    std::unique_ptr<SchemaSpace> m_space;

    SchemaSpace &db() { return *m_space; }

private slots:
    void initTestCase()
    {
        m_space = std::make_unique<SchemaSpace>(demoDatabaseFolder(), QStringLiteral("APPS"));
        QVERIFY2(m_space->isOpen(), qPrintable(m_space->error()));
    }

    // The data has one row per table and column, named like "KRV_REPORTS.ENABLED", so a missing
    // column fails on its own row.
    void suiteSchemaHasItsColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const QList<QPair<const char *, QStringList>> tables{
            {"KRV_TABLES", {"TABLE_ID", "APPLICATION_ID", "TABLE_NAME", "OWNER", "ALIAS", "TABLE_SUMMARY"}},
            {"KRV_SEARCHES", {"TABLE_NAME", "COLUMN_NAME", "COLUMN_SUMMARY", "APPLICATION_ID", "TABLE_ID", "KRV_FLAG", "COLUMN_ID", "SEARCH_WORD", "SEARCH_ID", "OWNER", "COLUMN_ALIAS"}},
            {"KRV_QUICKPICKS", {"SEARCH_ID", "SEARCH_WORD", "APPLICATION_ID", "KRV_FLAG"}},
            {"KRV_TABLE_SUMMARIES", {"TABLE_ID", "APPLICATION_ID", "TABLE_SUMMARY"}},
            {"KRV_JOINS", {"FOREIGN_KEY_ID", "PRIMARY_TABLE_ID", "PRIMARY_TABLE_NAME", "PRIMARY_COLUMN_NAME", "PRIMARY_ALIAS", "FOREIGN_TABLE_ID", "FOREIGN_TABLE_NAME", "FOREIGN_COLUMN_NAME", "FOREIGN_ALIAS"}},
            {"KRV_TABLE_ACCESSES", {"TABLE_ID", "APPLICATION_ID", "TABLE_NAME", "EXECUTION_FILE_NAME", "EXECUTABLE_TYPE", "DESCRIPTION", "SELECT_ACCESS", "INSERT_ACCESS", "UPDATE_ACCESS", "DELETE_ACCESS", "BASE_TABLE"}},
            {"KRV_REPORTS", {"REPORT_NAME", "ENABLED"}},
            {"KRV_USER_QUERIES", {"NAME", "DESCRIPTION", "PRIVATE", "SQL_TEXT", "APPLICATION_ID", "CREATION_DATE", "LAST_UPDATE_DATE"}},
            {"KRV_PLAN_TABLE", {"STATEMENT_ID", "ID", "PARENT_ID", "POSITION", "OPERATION", "OPTIONS", "OBJECT_NAME", "OBJECT_TYPE", "COST", "CARDINALITY", "BYTES"}},
        };
        for (const auto &[table, columns] : tables) {
            for (const QString &column : columns)
                QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(table), column))) << QString::fromLatin1(table) << column;
        }
    }

    void suiteSchemaHasItsColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        // Each column is checked twice: in KRV's own column list from columnsOf, and in
        // SYS.ALL_TAB_COLUMNS. There, a count of exactly 1 also rules out a duplicate dictionary
        // row.
        QVERIFY2(db().columnsOf(QStringLiteral("KRV"), table).contains(column), "missing in the owner file");
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = 'KRV' AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {table, column}).toInt(), 1);
    }

    void searchDetailsShowTheirFieldsInOrder()
    {
        // The reporting browser selects A.* and relies on the first fields' order.
        const QStringList columns = db().columnsOf(QStringLiteral("KRV"), QStringLiteral("KRV_SEARCHES"));
        // Only the first ten positions are fixed; COLUMN_ALIAS, the eleventh column, may move.
        QCOMPARE(columns.mid(0, 10), (QStringList{"TABLE_NAME", "COLUMN_NAME", "COLUMN_SUMMARY", "APPLICATION_ID", "TABLE_ID",
                                                  "KRV_FLAG", "COLUMN_ID", "SEARCH_WORD", "SEARCH_ID", "OWNER"}));
    }

    // A catalogue table is a stray if Applications has no FND_TABLES row with the same
    // application, id and name, or if its OWNER has no such real table, or if it lacks a summary
    // or an alias. At least 15 tables must exist. Their aliases must be distinct: COUNT(DISTINCT)
    // skips nulls and duplicates, so either one would make the two counts differ.
    void catalogueTablesAreApplicationsTables()
    {
        const QList<QVariantList> strays = db().rows(QStringLiteral(
            "SELECT K.TABLE_NAME FROM KRV.KRV_TABLES K WHERE NOT EXISTS (SELECT 1 FROM APPLSYS.FND_TABLES F "
            "WHERE F.APPLICATION_ID = K.APPLICATION_ID AND F.TABLE_ID = K.TABLE_ID AND F.TABLE_NAME = K.TABLE_NAME) "
            "OR NOT EXISTS (SELECT 1 FROM SYS.ALL_TABLES T WHERE T.OWNER = K.OWNER AND T.TABLE_NAME = K.TABLE_NAME) "
            "OR K.TABLE_SUMMARY IS NULL OR K.ALIAS = ''"));
        // value() returns an empty QVariant on an empty list, so the message expression works
        // whether or not any strays were found.
        QVERIFY2(strays.isEmpty(), qPrintable(strays.value(0).value(0).toString()));
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_TABLES")).toInt() >= 15);
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(DISTINCT ALIAS) FROM KRV.KRV_TABLES")), db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_TABLES")));
    }

    // A join's aliases must equal its tables' aliases once trailing blanks are trimmed, and its
    // table names must match too.
    void joinAliasesAreTheTablesAliases()
    {
        // Generated join clauses are valid only when the aliases match, blanks trimmed.
        const QList<QVariantList> mismatches = db().rows(QStringLiteral(
            "SELECT J.FOREIGN_KEY_ID FROM KRV.KRV_JOINS J JOIN KRV.KRV_TABLES P ON P.TABLE_ID = J.PRIMARY_TABLE_ID "
            "JOIN KRV.KRV_TABLES F ON F.TABLE_ID = J.FOREIGN_TABLE_ID "
            "WHERE RTRIM(J.PRIMARY_ALIAS, ' ') <> P.ALIAS OR RTRIM(J.FOREIGN_ALIAS, ' ') <> F.ALIAS "
            "OR J.PRIMARY_TABLE_NAME <> P.TABLE_NAME OR J.FOREIGN_TABLE_NAME <> F.TABLE_NAME"));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.value(0).value(0).toString()));
        // Padded and unpadded primary aliases must both occur, so the trimmed comparison is tested
        // in both cases.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_JOINS WHERE PRIMARY_ALIAS <> RTRIM(PRIMARY_ALIAS, ' ')")).toInt() > 0);
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_JOINS WHERE PRIMARY_ALIAS = RTRIM(PRIMARY_ALIAS, ' ')")).toInt() > 0);
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_JOINS WHERE PRIMARY_TABLE_NAME = 'GL_CODE_COMBINATIONS'")).toInt() > 0);
    }

    // At least 30 joins are checked. For each, both named columns must exist in their owners'
    // tables, and no non-null foreign value may lack a matching primary value.
    void joinsConnectRealColumnsAndRows()
    {
        const QList<QVariantList> joins = db().rows(QStringLiteral(
            "SELECT J.FOREIGN_KEY_ID, P.OWNER, J.PRIMARY_TABLE_NAME, J.PRIMARY_COLUMN_NAME, F.OWNER, J.FOREIGN_TABLE_NAME, J.FOREIGN_COLUMN_NAME "
            "FROM KRV.KRV_JOINS J JOIN KRV.KRV_TABLES P ON P.TABLE_ID = J.PRIMARY_TABLE_ID JOIN KRV.KRV_TABLES F ON F.TABLE_ID = J.FOREIGN_TABLE_ID"));
        QVERIFY(joins.size() >= 30);
        for (const QVariantList &join : joins) {
            const QString where = QStringLiteral("join %1").arg(join.at(0).toInt());
            QVERIFY2(db().columnsOf(join.at(1).toString(), join.at(2).toString()).contains(join.at(3).toString()), qPrintable(where));
            QVERIFY2(db().columnsOf(join.at(4).toString(), join.at(5).toString()).contains(join.at(6).toString()), qPrintable(where));
            // Every value on the foreign side finds its row on the primary side.
            const QVariant orphans = db().value(QStringLiteral(
                "SELECT COUNT(*) FROM \"%1\".%2 F WHERE F.%3 IS NOT NULL AND F.%3 NOT IN (SELECT P.%6 FROM \"%4\".%5 P)")
                .arg(db().schema(join.at(4).toString()), join.at(5).toString(), join.at(6).toString(),
                     db().schema(join.at(1).toString()), join.at(2).toString(), join.at(3).toString()));
            // lastError is added to the message so that a failing query shows its cause next to
            // the join id.
            QVERIFY2(orphans.toInt() == 0, qPrintable(where + u' ' + db().lastError()));
        }
    }

    // Every real foreign key between two catalogue tables must appear in KRV_JOINS, one row per
    // column pair. Pairs are matched by POSITION, so a multi-column key needs a join row for each
    // of its columns.
    void foreignKeysBetweenCatalogueTablesAreJoins()
    {
        const QList<QVariantList> missing = db().rows(QStringLiteral(
            "SELECT C.CONSTRAINT_NAME FROM SYS.ALL_CONSTRAINTS C "
            "JOIN SYS.ALL_CONSTRAINTS R ON R.OWNER = C.R_OWNER AND R.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME "
            "JOIN SYS.ALL_CONS_COLUMNS CC ON CC.OWNER = C.OWNER AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME "
            "JOIN SYS.ALL_CONS_COLUMNS RC ON RC.OWNER = R.OWNER AND RC.CONSTRAINT_NAME = R.CONSTRAINT_NAME AND RC.POSITION = CC.POSITION "
            "WHERE C.CONSTRAINT_TYPE = 'R' "
            "AND C.TABLE_NAME IN (SELECT TABLE_NAME FROM KRV.KRV_TABLES) AND R.TABLE_NAME IN (SELECT TABLE_NAME FROM KRV.KRV_TABLES) "
            "AND NOT EXISTS (SELECT 1 FROM KRV.KRV_JOINS J WHERE J.FOREIGN_TABLE_NAME = C.TABLE_NAME AND J.FOREIGN_COLUMN_NAME = CC.COLUMN_NAME "
            "                AND J.PRIMARY_TABLE_NAME = R.TABLE_NAME AND J.PRIMARY_COLUMN_NAME = RC.COLUMN_NAME)"));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.value(0).value(0).toString()));
    }

    void searchRowsFollowTheirTermsAndTables()
    {
        // The LEFT JOINs turn a missing quickpick, table or Applications column into NULLs.
        // Null-aware IS NOT comparisons then flag those rows as strays instead of dropping them. A
        // search row with a SEARCH_ID must copy its term's word, flag and application; one without
        // a SEARCH_ID must have no word or flag.
        const QList<QVariantList> strays = db().rows(QStringLiteral(
            "SELECT S.TABLE_NAME || '.' || S.COLUMN_NAME || ' ' || IFNULL(S.SEARCH_ID, '') FROM KRV.KRV_SEARCHES S "
            "LEFT JOIN KRV.KRV_QUICKPICKS Q ON Q.SEARCH_ID = S.SEARCH_ID "
            "LEFT JOIN KRV.KRV_TABLES K ON K.TABLE_ID = S.TABLE_ID AND K.APPLICATION_ID = S.APPLICATION_ID "
            "LEFT JOIN APPLSYS.FND_COLUMNS F ON F.APPLICATION_ID = S.APPLICATION_ID AND F.TABLE_ID = S.TABLE_ID AND F.COLUMN_NAME = S.COLUMN_NAME "
            "WHERE K.TABLE_NAME IS NOT S.TABLE_NAME OR K.OWNER IS NOT S.OWNER OR F.COLUMN_ID IS NOT S.COLUMN_ID "
            "OR (S.SEARCH_ID IS NOT NULL AND (Q.SEARCH_WORD IS NOT S.SEARCH_WORD OR Q.KRV_FLAG IS NOT S.KRV_FLAG OR Q.APPLICATION_ID <> S.APPLICATION_ID)) "
            "OR (S.SEARCH_ID IS NULL AND (S.SEARCH_WORD IS NOT NULL OR S.KRV_FLAG IS NOT NULL)) "
            "OR S.COLUMN_SUMMARY IS NULL OR S.COLUMN_ALIAS IS NULL"));
        // lastError is checked first, so an empty strays list is accepted only from a query that
        // ran.
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
        QVERIFY2(strays.isEmpty(), qPrintable(strays.value(0).value(0).toString()));
        // Every catalogue table offers searchable columns to the join builder.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_TABLES K WHERE NOT EXISTS (SELECT 1 FROM KRV.KRV_SEARCHES S WHERE S.TABLE_ID = K.TABLE_ID)")).toInt(), 0);
    }

    // The flag selects the kind of term: 'K' terms point at columns LIKE 'SEGMENT_', 'D' terms at
    // columns LIKE 'ATTRIBUTE%', and unflagged terms at any column. Because '_' matches one
    // character, 'SEGMENT_' accepts SEGMENT1 but not SEGMENT10.
    void termsOfTheThreeKinds_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("columnPattern"); // what the term's columns look like
        QTest::newRow("key flexfield value") << "K" << "SEGMENT_";
        QTest::newRow("descriptive flexfield value") << "D" << "ATTRIBUTE%";
        QTest::newRow("search word") << "" << "%";
    }

    void termsOfTheThreeKinds()
    {
        QFETCH(QString, flag);
        QFETCH(QString, columnPattern);
        // IFNULL turns a null flag into '', so the empty-string data row selects unflagged terms,
        // which a plain = '' would never match.
        const QString sameFlag = QStringLiteral("IFNULL(Q.KRV_FLAG, '') = ?");
        // Each kind needs at least three terms. Every such term needs search rows, and all of its
        // columns must match the kind's pattern.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_QUICKPICKS Q WHERE %1").arg(sameFlag), {flag}).toInt() >= 3);
        // Each term leads to columns, of the kind its flag says.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_QUICKPICKS Q WHERE %1 AND NOT EXISTS "
                                           "(SELECT 1 FROM KRV.KRV_SEARCHES S WHERE S.SEARCH_ID = Q.SEARCH_ID)").arg(sameFlag), {flag}).toInt(), 0);
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_QUICKPICKS Q JOIN KRV.KRV_SEARCHES S ON S.SEARCH_ID = Q.SEARCH_ID "
                                           "WHERE %1 AND S.COLUMN_NAME NOT LIKE ?").arg(sameFlag), {flag, columnPattern}).toInt(), 0);
    }

    void summariesAreRichText()
    {
        // The LEFT JOIN keeps tables that have no summary row. For those the text is empty, so the
        // startsWith check fails and names the table.
        const QList<QVariantList> summaries = db().rows(QStringLiteral(
            "SELECT K.TABLE_NAME, K.TABLE_SUMMARY, S.TABLE_SUMMARY FROM KRV.KRV_TABLES K "
            "LEFT JOIN KRV.KRV_TABLE_SUMMARIES S ON S.TABLE_ID = K.TABLE_ID AND S.APPLICATION_ID = K.APPLICATION_ID"));
        for (const QVariantList &row : summaries) {
            const QString text = row.at(2).toString();
            // A summary must open with "{\rtf1" and end with '}' after trimming, must contain as
            // many '{' as '}', must name its table, and must match the copy stored in KRV_TABLES.
            QVERIFY2(text.startsWith(u"{\\rtf1") && text.trimmed().endsWith(u'}'), qPrintable(row.at(0).toString()));
            QVERIFY2(text.count(u'{') == text.count(u'}'), qPrintable(row.at(0).toString()));
            QVERIFY2(text.contains(row.at(0).toString()), qPrintable(row.at(0).toString()));
            QCOMPARE(row.at(1).toString(), text);
        }
    }

    void tableAccessesNameRegisteredPrograms()
    {
        // An access row must point to the catalogue table of the same name. Its program must be
        // registered in FND_EXECUTABLES with the row's EXECUTABLE_TYPE as its method code, and
        // that code must be a CP_EXECUTION_METHOD_CODE lookup value. At least four distinct types
        // are required.
        const QList<QVariantList> strays = db().rows(QStringLiteral(
            "SELECT A.TABLE_NAME || ' ' || A.EXECUTION_FILE_NAME FROM KRV.KRV_TABLE_ACCESSES A "
            "LEFT JOIN KRV.KRV_TABLES K ON K.TABLE_ID = A.TABLE_ID AND K.APPLICATION_ID = A.APPLICATION_ID "
            "WHERE K.TABLE_NAME IS NOT A.TABLE_NAME "
            "OR NOT EXISTS (SELECT 1 FROM APPLSYS.FND_EXECUTABLES E WHERE E.EXECUTION_FILE_NAME = A.EXECUTION_FILE_NAME "
            "               AND E.EXECUTION_METHOD_CODE = A.EXECUTABLE_TYPE) "
            "OR NOT EXISTS (SELECT 1 FROM APPLSYS.FND_LOOKUP_VALUES L WHERE L.LOOKUP_TYPE = 'CP_EXECUTION_METHOD_CODE' "
            "               AND L.LOOKUP_CODE = A.EXECUTABLE_TYPE)"));
        QVERIFY2(strays.isEmpty(), qPrintable(strays.value(0).value(0).toString()));
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(DISTINCT EXECUTABLE_TYPE) FROM KRV.KRV_TABLE_ACCESSES")).toInt() >= 4);
    }

    void reportsSortIntoTheLayoutOrder()
    {
        // The titles are not in alphabetical order: Concurrent comes before Application Profile.
        // Sorting full REPORT_NAMEs can put them in this order only through the text before each
        // title, which endsWith leaves unchecked.
        const QStringList layouts{"Accounting Flexfield Structure", "Active Vendor Listing", "Application Login Report",
                                  "Application Printer Report", "Concurrent Program Installation Document",
                                  "Application Profile Listing", "Reports in a Request Group", "Table Summary and Description",
                                  "Reporting Vandrel Search Word Listing", "User Responsibility Listing", "Vendor Tax Listing"};
        const QList<QVariantList> reports = db().rows(QStringLiteral("SELECT REPORT_NAME FROM KRV.KRV_REPORTS WHERE ENABLED = 'Y' ORDER BY REPORT_NAME"));
        // The count must match first, so the indexed loop below stays within both lists, with 11
        // entries each.
        QCOMPARE(reports.size(), layouts.size());
        for (int i = 0; i < layouts.size(); ++i)
            QVERIFY2(reports.at(i).first().toString().endsWith(layouts.at(i)), qPrintable(reports.at(i).first().toString()));
    }

    void workingTablesStartEmpty()
    {
        // The plan table must ship with no rows.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_PLAN_TABLE")).toInt(), 0);
    }

    // A few saved queries ship with the demo, under the foundation, Purchasing and Payables.
    void savedQueriesBelongToApplications()
    {
        const QList<QVariantList> rows = db().rows(QStringLiteral(
            "SELECT Q.NAME, A.APPLICATION_SHORT_NAME, LENGTH(Q.SQL_TEXT) FROM KRV.KRV_USER_QUERIES Q "
            "LEFT JOIN APPLSYS.FND_APPLICATION A ON A.APPLICATION_ID = Q.APPLICATION_ID ORDER BY Q.NAME"));
        QCOMPARE(rows.size(), 5);
        QSet<QString> applications;
        for (const QVariantList &row : rows) {
            QVERIFY2(!row.at(1).toString().isEmpty(), qPrintable(row.at(0).toString()));
            QVERIFY2(row.at(2).toInt() > 0, qPrintable(row.at(0).toString()));
            applications << row.at(1).toString();
        }
        QCOMPARE(applications, (QSet<QString>{"FND", "PO", "SQLAP"}));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDemoCatalogue)
#include "test_demo_catalogue.moc"
