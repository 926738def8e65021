// The Applications data across owners, the concurrent requests and the dynamic views.
#include "SchemaSpace.h"

#include <QDateTime>
#include <QTest>
#include <memory>

// Checks the demo data across owners by plain SQL, with the folder opened as the APPS owner, so
// APPS objects live in main and the others under their own names.
class TestDemoApplications : public QObject {
    Q_OBJECT

private:
    // Opened once in initTestCase and shared by every test.
    std::unique_ptr<SchemaSpace> m_space;

    // Only valid after initTestCase has opened the space.
    SchemaSpace &db() { return *m_space; }

private slots:
    void initTestCase()
    {
        // Every later test depends on this open succeeding; the error text is printed if it fails.
        m_space = std::make_unique<SchemaSpace>(demoDatabaseFolder(), QStringLiteral("APPS"));
        QVERIFY2(m_space->isOpen(), qPrintable(m_space->error()));
    }

    void columnsThatStatementsNameUnqualified_data()
    {
        // Statements join several tables and name some columns without a table alias;
        // such a column must exist in exactly one of the joined tables.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("owningTable");
        QTest::addColumn<QStringList>("otherTables");

        QTest::newRow("installed flag") << "INSTALLED_FLAG" << "FND_LANGUAGES" << QStringList{"FND_APPLICATION", "FND_APPLICATION_TL"};
        QTest::newRow("nls language") << "NLS_LANGUAGE" << "FND_LANGUAGES" << QStringList{"FND_APPLICATION", "FND_APPLICATION_TL"};
        QTest::newRow("program short name") << "CONCURRENT_PROGRAM_NAME" << "FND_CONCURRENT_PROGRAMS" << QStringList{"FND_CONCURRENT_REQUESTS"};
        QTest::newRow("completion date") << "ACTUAL_COMPLETION_DATE" << "FND_CONCURRENT_REQUESTS" << QStringList{"FND_CONCURRENT_PROGRAMS"};
        // The FND_COLUMNS columns named without an alias must not also occur in FND_TABLES. Each
        // column gets a row of its own.
        for (const char *column : {"COLUMN_NAME", "COLUMN_SEQUENCE", "COLUMN_TYPE", "WIDTH", "NULL_ALLOWED_FLAG", "PRECISION", "SCALE"})
            QTest::newRow(column) << column << "FND_COLUMNS" << QStringList{"FND_TABLES"};
    }

    void columnsThatStatementsNameUnqualified()
    {
        QFETCH(QString, column);
        QFETCH(QString, owningTable);
        QFETCH(QStringList, otherTables);
        // All checks read APPLSYS tables, which are attached under that name.
        QVERIFY(db().columnsOf(QStringLiteral("APPLSYS"), owningTable).contains(column));
        for (const QString &other : otherTables)
            QVERIFY2(!db().columnsOf(QStringLiteral("APPLSYS"), other).contains(column), qPrintable(other));
    }

    void crossOwnerReferencesHoldTogether_data()
    {
        QTest::addColumn<QString>("child");   // OWNER.TABLE.COLUMN
        QTest::addColumn<QString>("parent");

        QTest::newRow("invoice supplier") << "AP.AP_INVOICES_ALL.VENDOR_ID" << "PO.PO_VENDORS.VENDOR_ID";
        QTest::newRow("invoice supplier site") << "AP.AP_INVOICES_ALL.VENDOR_SITE_ID" << "PO.PO_VENDOR_SITES_ALL.VENDOR_SITE_ID";
        QTest::newRow("invoice liability account") << "AP.AP_INVOICES_ALL.ACCTS_PAY_CODE_COMBINATION_ID" << "GL.GL_CODE_COMBINATIONS.CODE_COMBINATION_ID";
        QTest::newRow("invoice set of books") << "AP.AP_INVOICES_ALL.SET_OF_BOOKS_ID" << "GL.GL_SETS_OF_BOOKS.SET_OF_BOOKS_ID";
        QTest::newRow("invoice operating unit") << "AP.AP_INVOICES_ALL.ORG_ID" << "HR.HR_ALL_ORGANIZATION_UNITS.ORGANIZATION_ID";
        QTest::newRow("matched purchase order") << "AP.AP_INVOICE_DISTRIBUTIONS_ALL.PO_DISTRIBUTION_ID" << "PO.PO_DISTRIBUTIONS_ALL.PO_DISTRIBUTION_ID";
        QTest::newRow("invoice line account") << "AP.AP_INVOICE_DISTRIBUTIONS_ALL.DIST_CODE_COMBINATION_ID" << "GL.GL_CODE_COMBINATIONS.CODE_COMBINATION_ID";
        QTest::newRow("payment supplier") << "AP.AP_CHECKS_ALL.VENDOR_ID" << "PO.PO_VENDORS.VENDOR_ID";
        QTest::newRow("purchase order account") << "PO.PO_DISTRIBUTIONS_ALL.CODE_COMBINATION_ID" << "GL.GL_CODE_COMBINATIONS.CODE_COMBINATION_ID";
        QTest::newRow("buyer") << "PO.PO_HEADERS_ALL.AGENT_ID" << "HR.PER_ALL_PEOPLE_F.PERSON_ID";
        QTest::newRow("requester") << "PO.PO_DISTRIBUTIONS_ALL.DELIVER_TO_PERSON_ID" << "HR.PER_ALL_PEOPLE_F.PERSON_ID";
        QTest::newRow("employee supplier") << "PO.PO_VENDORS.EMPLOYEE_ID" << "HR.PER_ALL_PEOPLE_F.PERSON_ID";
        QTest::newRow("user's employee") << "APPLSYS.FND_USER.EMPLOYEE_ID" << "HR.PER_ALL_PEOPLE_F.PERSON_ID";
        QTest::newRow("registered table") << "APPLSYS.FND_TABLES.TABLE_NAME" << "SYS.ALL_TABLES.TABLE_NAME";
        QTest::newRow("validation table") << "APPLSYS.FND_FLEX_VALIDATION_TABLES.APPLICATION_TABLE_NAME" << "SYS.ALL_OBJECTS.OBJECT_NAME";
        QTest::newRow("flexfield table") << "APPLSYS.FND_DESCRIPTIVE_FLEXS.APPLICATION_TABLE_NAME" << "APPLSYS.FND_TABLES.TABLE_NAME";
        QTest::newRow("approved invoice") << "APPS.XX_INVOICE_APPROVALS.INVOICE_ID" << "AP.AP_INVOICES_ALL.INVOICE_ID";
        QTest::newRow("approver") << "APPS.XX_INVOICE_APPROVALS.APPROVER_USER_ID" << "APPLSYS.FND_USER.USER_ID";
        QTest::newRow("application of an owner account") << "APPLSYS.FND_ORACLE_USERID.ORACLE_USERNAME" << "SYS.ALL_USERS.USERNAME";
    }

    void crossOwnerReferencesHoldTogether()
    {
        QFETCH(QString, child);
        QFETCH(QString, parent);
        // "AP.AP_INVOICES_ALL.VENDOR_ID" splits into owner AP, table AP_INVOICES_ALL and column
        // VENDOR_ID. schema() maps each owner to its attached name, and APPS to main.
        const QStringList c = child.split(u'.');
        const QStringList p = parent.split(u'.');
        // Flexfield parameter tables of the concurrent manager are not tables of the demo.
        const QString extra = c.at(2) == u"APPLICATION_TABLE_NAME" && c.at(1) == u"FND_DESCRIPTIVE_FLEXS"
            ? QStringLiteral(" AND X.APPLICATION_TABLE_NAME <> 'FND_SRS_MASTER'") : QString();
        // Lists distinct non-null child values with no matching parent value. The parent's NULLs
        // are excluded because NOT IN against a list holding NULL never comes out true, which
        // would hide every orphan.
        const QList<QVariantList> orphans = db().rows(QStringLiteral(
            "SELECT DISTINCT X.%3 FROM \"%1\".%2 X WHERE X.%3 IS NOT NULL%7 AND X.%3 NOT IN (SELECT Y.%6 FROM \"%4\".%5 Y WHERE Y.%6 IS NOT NULL)")
            .arg(db().schema(c.at(0)), c.at(1), c.at(2), db().schema(p.at(0)), p.at(1), p.at(2), extra));
        // rows() also returns an empty list on failure, so the error is checked before an empty
        // result is taken as "no orphans".
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
        // The first orphan value is named in the failure message.
        QVERIFY2(orphans.isEmpty(), qPrintable(QStringLiteral("%1 has no parent for %2").arg(child, orphans.value(0).value(0).toString())));
    }

    void applicationColumnsFollowTheTables()
    {
        // FND_COLUMNS lists the real columns of each registered table.
        const QList<QVariantList> mismatches = db().rows(QStringLiteral(
            "SELECT T.TABLE_NAME FROM APPLSYS.FND_TABLES T "
            "WHERE (SELECT COUNT(*) FROM APPLSYS.FND_COLUMNS C WHERE C.TABLE_ID = T.TABLE_ID AND C.APPLICATION_ID = T.APPLICATION_ID) "
            "   <> (SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS A WHERE A.TABLE_NAME = T.TABLE_NAME)"));
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.value(0).value(0).toString()));
    }

    void requestsInEveryPhase()
    {
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(DISTINCT PHASE_CODE) FROM APPLSYS.FND_CONCURRENT_REQUESTS WHERE PHASE_CODE IN ('P', 'R', 'C')")).toInt(), 3);
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(DISTINCT STATUS_CODE) FROM APPLSYS.FND_CONCURRENT_REQUESTS")).toInt() >= 8);
        // A minute ahead of the clock, so a request started just now still counts as started. The
        // timestamps compare as text, which orders them correctly in this format.
        const QString now = QDateTime::currentDateTime().addSecs(60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Running ones started and have not finished; pending ones have not started;
        // completed ones finished after they started.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM APPLSYS.FND_CONCURRENT_REQUESTS WHERE "
                                           "(PHASE_CODE = 'R' AND (ACTUAL_START_DATE IS NULL OR ACTUAL_START_DATE > ? OR ACTUAL_COMPLETION_DATE IS NOT NULL)) "
                                           "OR (PHASE_CODE = 'P' AND ACTUAL_START_DATE IS NOT NULL) "
                                           "OR (PHASE_CODE = 'C' AND NOT ACTUAL_START_DATE <= ACTUAL_COMPLETION_DATE) "
                                           "OR REQUEST_DATE > ACTUAL_START_DATE"), {now}).toInt(), 0);
        // One run went past midnight, which the timings leave out.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM APPLSYS.FND_CONCURRENT_REQUESTS WHERE PHASE_CODE = 'C' "
                                           "AND date(ACTUAL_START_DATE) <> date(ACTUAL_COMPLETION_DATE)")).toInt(), 1);
        // Each request's program application and Oracle account are registered.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM APPLSYS.FND_CONCURRENT_REQUESTS R WHERE NOT EXISTS (SELECT 1 FROM APPLSYS.FND_ORACLE_USERID O "
                                           "WHERE O.ORACLE_ID = R.ORACLE_ID)")).toInt(), 0);
    }

    void dynamicViewsHaveTheirColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("sessions") << "V_$SESSION" << QStringList{"SID", "SERIAL#", "AUDSID", "PADDR", "USERNAME", "OSUSER", "MACHINE", "PROGRAM", "SQL_ADDRESS", "SQL_HASH_VALUE", "STATUS", "LOGON_TIME"};
        QTest::newRow("SQL area") << "V_$SQLAREA" << QStringList{"SHARABLE_MEM", "PERSISTENT_MEM", "RUNTIME_MEM", "SORTS", "VERSION_COUNT", "LOADED_VERSIONS",
            "OPEN_VERSIONS", "USERS_OPENING", "EXECUTIONS", "USERS_EXECUTING", "LOADS", "FIRST_LOAD_TIME", "INVALIDATIONS", "PARSE_CALLS", "DISK_READS",
            "BUFFER_GETS", "COMMAND_TYPE", "PARSING_USER_ID", "PARSING_SCHEMA_ID", "KEPT_VERSIONS", "ADDRESS", "HASH_VALUE"};
        QTest::newRow("SQL text") << "V_$SQLTEXT" << QStringList{"ADDRESS", "HASH_VALUE", "PIECE", "SQL_TEXT"};
        QTest::newRow("session statistics") << "V_$SESSTAT" << QStringList{"SID", "STATISTIC#", "VALUE"};
        QTest::newRow("statistic names") << "V_$STATNAME" << QStringList{"STATISTIC#", "NAME", "CLASS"};
        QTest::newRow("parameters") << "V_$PARAMETER" << QStringList{"NAME", "VALUE"};
        QTest::newRow("processes") << "V_$PROCESS" << QStringList{"ADDR", "SPID"};
    }

    void dynamicViewsHaveTheirColumns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // Every listed column must exist on the SYS view, and the view must return at least one
        // row.
        const QStringList real = db().columnsOf(QStringLiteral("SYS"), table);
        for (const QString &column : columns)
            QVERIFY2(real.contains(column), qPrintable(column));
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.%1").arg(table)).toInt() > 0);
    }

    void sqlTextPiecesMakeUpTheStatements()
    {
        // The inner query orders pieces by address and piece so that the concatenation follows
        // piece order. Columns 2 to 4 give the longest piece, the piece count and the highest
        // piece number.
        const QList<QVariantList> statements = db().rows(QStringLiteral(
            "SELECT T.ADDRESS, GROUP_CONCAT(T.SQL_TEXT, ''), MAX(LENGTH(T.SQL_TEXT)), COUNT(*), MAX(T.PIECE), A.SQL_TEXT "
            "FROM (SELECT * FROM SYS.V_$SQLTEXT ORDER BY ADDRESS, PIECE) T "
            "LEFT JOIN SYS.V_$SQLAREA A ON A.ADDRESS = T.ADDRESS AND A.HASH_VALUE = T.HASH_VALUE GROUP BY T.ADDRESS"));
        int withoutArea = 0;
        for (const QVariantList &statement : statements) {
            QVERIFY(statement.at(2).toInt() <= 64);
            // The highest piece number equals the count minus one, which fits pieces numbered from
            // 0 without gaps.
            QCOMPARE(statement.at(4).toInt(), statement.at(3).toInt() - 1);
            if (statement.at(5).isNull())
                ++withoutArea;
            else
                QCOMPARE(statement.at(1).toString().left(1000), statement.at(5).toString());
        }
        QVERIFY(statements.size() >= 10);
        // Exactly one statement has text pieces but no SQL area row.
        QCOMPARE(withoutArea, 1);
        // At least one statement needs three or more pieces.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.V_$SQLTEXT WHERE PIECE > 1")).toInt() > 0);
    }

    void activeSessionsShowTheirStatements()
    {
        // For each session: how many text pieces sit at its SQL address, and how many processes
        // match its process address.
        const QList<QVariantList> sessions = db().rows(QStringLiteral(
            "SELECT S.SID, (SELECT COUNT(*) FROM SYS.V_$SQLTEXT T WHERE T.ADDRESS = S.SQL_ADDRESS), "
            "(SELECT COUNT(*) FROM SYS.V_$PROCESS P WHERE P.ADDR = S.PADDR) FROM SYS.V_$SESSION S"));
        int running = 0;
        for (const QVariantList &session : sessions) {
            running += session.at(1).toInt() > 0 ? 1 : 0;
            // Each session maps to exactly one process.
            QCOMPARE(session.at(2).toInt(), 1);
        }
        QVERIFY(running >= 3);
        // At least three sessions show a statement, but not all of them do.
        QVERIFY(running < sessions.size());
        // The statistics views find cache and SQL figures of a session.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.V_$SESSTAT A, SYS.V_$SESSION B, SYS.V_$STATNAME C WHERE A.SID = B.SID "
                                          "AND A.\"STATISTIC#\" = C.\"STATISTIC#\" AND B.SID = 12 AND C.CLASS IN (8, 64) AND A.VALUE > 0")).toInt() > 5);
        // The parameter view must return this fixed value for user_dump_dest.
        QCOMPARE(db().value(QStringLiteral("SELECT VALUE FROM SYS.V_$PARAMETER WHERE NAME = 'user_dump_dest'")).toString(), QStringLiteral("/u01/app/oracle/admin/VIS/udump"));
    }
};

// Runs without a GUI application, since the tests only read the database.
QTEST_GUILESS_MAIN(TestDemoApplications)
#include "test_demo_applications.moc"
