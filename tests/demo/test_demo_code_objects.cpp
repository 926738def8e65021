// Code objects, triggers, sequences, snapshots and synonyms as the dictionary shows them.
#include "SchemaSpace.h"

#include <QTest>
#include <memory>

// Qt Test runs the private slots in declaration order, starting with initTestCase. Each slot that
// has a _data twin runs once per row added there, reads that row through QFETCH and compares
// against named columns through QTEST. A failing QVERIFY or QCOMPARE returns from the slot at
// once, so the later checks of that row are skipped.
class TestDemoCodeObjects : public QObject {
    Q_OBJECT

private:
    // Owned here and created once in initTestCase. Every test reads the same open space through
    // db().
    std::unique_ptr<SchemaSpace> m_space;

    // Dereferences without a check, so it may be called only after initTestCase has succeeded. If
    // initTestCase fails, Qt Test skips the remaining slots.
    SchemaSpace &db() { return *m_space; }

private slots:
    void initTestCase()
    {
        // Logs on as APPS, so the statements below run as that owner.
        m_space = std::make_unique<SchemaSpace>(demoDatabaseFolder(), QStringLiteral("APPS"));
        // Stops the whole test case when the folder cannot be opened, with the space's own error
        // text as the message.
        QVERIFY2(m_space->isOpen(), qPrintable(m_space->error()));
    }

    void codeObjectsHaveTheirSource()
    {
        // The six kinds selected are the stored code units, the ones expected to have rows in
        // ALL_SOURCE.
        const QList<QVariantList> objects = db().rows(QStringLiteral(
            "SELECT OWNER, OBJECT_NAME, OBJECT_TYPE FROM SYS.ALL_OBJECTS "
            "WHERE OBJECT_TYPE IN ('PACKAGE', 'PACKAGE BODY', 'PROCEDURE', 'FUNCTION', 'TYPE', 'TYPE BODY')"));
        // A lower bound rather than an exact count: adding code objects keeps the test passing,
        // while an empty or nearly empty dictionary fails it.
        QVERIFY(objects.size() >= 10);
        for (const QVariantList &object : objects) {
            // A label of the form OWNER.NAME TYPE, such as APPS.XX_INVOICE_UTIL PACKAGE BODY, that
            // names the failing object in every message below.
            const QString where = object.at(0).toString() + u'.' + object.at(1).toString() + u' ' + object.at(2).toString();
            // The three placeholders are bound in order to owner, name and type. ORDER BY LINE is
            // what lets the loop below expect row i to carry line i + 1.
            const QList<QVariantList> lines = db().rows(QStringLiteral("SELECT LINE, TEXT FROM SYS.ALL_SOURCE WHERE OWNER = ? AND NAME = ? AND TYPE = ? ORDER BY LINE"),
                                                        {object.at(0), object.at(1), object.at(2)});
            QVERIFY2(!lines.isEmpty(), qPrintable(where));
            // The stored source starts with the kind and the name, without CREATE.
            QVERIFY2(lines.first().at(1).toString().startsWith(object.at(2).toString() + u' ' + object.at(1).toString()), qPrintable(where));
            // Lines must run 1, 2, 3 without gaps or repeats. Rows numbered 1, 2, 4 fail at i = 2
            // because 4 differs from 3.
            for (int i = 0; i < lines.size(); ++i) {
                QVERIFY2(lines.at(i).at(0).toInt() == i + 1, qPrintable(where));
                // Every line keeps its own trailing newline, so joining TEXT in line order
                // rebuilds the source without adding separators.
                QVERIFY2(lines.at(i).at(1).toString().endsWith(u'\n'), qPrintable(where));
            }
        }
    }

    // The correlated subquery counts the ALL_ERRORS rows of each object by owner, name and type,
    // so one statement yields the status and the error count side by side.
    void compileErrorsPointIntoTheSource()
    {
        // INVALID code objects have errors, VALID ones none, and each error names a
        // line and position of the object's source.
        const QList<QVariantList> objects = db().rows(QStringLiteral(
            "SELECT OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, (SELECT COUNT(*) FROM SYS.ALL_ERRORS E WHERE E.OWNER = O.OWNER "
            "AND E.NAME = O.OBJECT_NAME AND E.TYPE = O.OBJECT_TYPE) FROM SYS.ALL_OBJECTS O "
            "WHERE OBJECT_TYPE IN ('PACKAGE', 'PACKAGE BODY', 'PROCEDURE', 'FUNCTION', 'TYPE', 'TYPE BODY')"));
        // Counts the objects whose STATUS is anything other than VALID, including any unexpected
        // status value.
        int invalid = 0;
        for (const QVariantList &object : objects) {
            const bool isValid = object.at(3).toString() == u"VALID";
            invalid += isValid ? 0 : 1;
            // An object has zero errors exactly when it is VALID. A VALID object with one error,
            // or an INVALID one with none, makes the two sides differ and fails with the object's
            // name.
            QVERIFY2((object.at(4).toInt() == 0) == isValid, qPrintable(object.at(1).toString()));
        }
        // Requires at least two invalid objects so that the error-position checks below run over
        // real rows.
        QVERIFY(invalid >= 2);
        // The LEFT JOIN leaves S.TEXT null when the error's line has no source row, and a position
        // beyond the end of its line is reported too. An error at position 12 of a 10-character
        // line comes back from this query.
        const QList<QVariantList> misplaced = db().rows(QStringLiteral(
            "SELECT E.NAME, E.LINE FROM SYS.ALL_ERRORS E LEFT JOIN SYS.ALL_SOURCE S ON S.OWNER = E.OWNER AND S.NAME = E.NAME "
            "AND S.TYPE = E.TYPE AND S.LINE = E.LINE WHERE S.TEXT IS NULL OR E.POSITION > LENGTH(S.TEXT)"));
        // QList::value returns a default for an index out of range, so the message expression
        // still evaluates when the list is empty and the check passes.
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.value(0).value(0).toString()));
        // The first error of the package body points at the component that does not exist.
        const QString line = db().value(QStringLiteral(
            "SELECT substr(S.TEXT, E.POSITION, 8) FROM SYS.ALL_ERRORS E JOIN SYS.ALL_SOURCE S ON S.OWNER = E.OWNER AND S.NAME = E.NAME "
            "AND S.TYPE = E.TYPE AND S.LINE = E.LINE WHERE E.NAME = 'XX_PO_UTIL' AND E.SEQUENCE = 1")).toString();
        // substr counts from 1, as POSITION does, and takes 8 characters, the length of the
        // expected identifier.
        QCOMPARE(line, QStringLiteral("buyer_id"));
    }

    // Expected arguments are written position:name:type:mode in ALL_ARGUMENTS SEQUENCE order.
    // Position 0 with an empty name is a function's return value.
    void arguments_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("packageName");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("overload");
        QTest::addColumn<QStringList>("arguments"); // position:name:type:mode

        QTest::newRow("procedure with IN and OUT") << "APPS" << "" << "XX_GET_VENDOR_NAME" << ""
                                                   << QStringList{"1:P_ID:NUMBER:IN", "2:P_NAME:VARCHAR2:OUT"};
        QTest::newRow("function with IN OUT") << "APPS" << "" << "XX_NEXT_BUSINESS_DAY" << ""
                                              << QStringList{"0::NUMBER:OUT", "1:P_DATE:DATE:IN/OUT", "2:P_DAYS:NUMBER:IN"};
        // A unit without parameters still has one ALL_ARGUMENTS row, at position 1 with null name,
        // type and mode. toString() turns those nulls into empty fields.
        QTest::newRow("procedure without arguments") << "APPS" << "" << "XX_PURGE_INTERFACE_ERRORS" << "" << QStringList{"1:::"};
        // Both INVOICE_TOTAL rows name the same packaged function, and the overload value picks
        // which parameter list is checked. Units without overloads use an empty string.
        QTest::newRow("first overload") << "APPS" << "XX_INVOICE_UTIL" << "INVOICE_TOTAL" << "1"
                                        << QStringList{"0::NUMBER:OUT", "1:P_INVOICE_ID:NUMBER:IN"};
        QTest::newRow("second overload") << "APPS" << "XX_INVOICE_UTIL" << "INVOICE_TOTAL" << "2"
                                         << QStringList{"0::NUMBER:OUT", "1:P_VENDOR_ID:NUMBER:IN", "2:P_AS_OF:DATE:IN"};
        QTest::newRow("packaged procedure") << "APPS" << "XX_INVOICE_UTIL" << "NEXT_INVOICE_NUM" << ""
                                            << QStringList{"1:P_VENDOR_ID:NUMBER:IN", "2:P_INVOICE_NUM:VARCHAR2:IN/OUT", "3:P_STATUS:VARCHAR2:OUT"};
    }

    void arguments()
    {
        QFETCH(QString, owner);
        QFETCH(QString, packageName);
        QFETCH(QString, objectName);
        QFETCH(QString, overload);
        // IFNULL turns a null PACKAGE_NAME or OVERLOAD into an empty string. The empty strings of
        // stand-alone and non-overloaded rows can then match with =, which never matches null.
        const QList<QVariantList> rows = db().rows(QStringLiteral(
            "SELECT A.POSITION, A.ARGUMENT_NAME, A.DATA_TYPE, A.IN_OUT, O.OBJECT_NAME, O.OBJECT_TYPE FROM SYS.ALL_ARGUMENTS A "
            "JOIN SYS.ALL_OBJECTS O ON O.OBJECT_ID = A.OBJECT_ID WHERE A.OWNER = ? AND IFNULL(A.PACKAGE_NAME, '') = ? "
            "AND A.OBJECT_NAME = ? AND IFNULL(A.OVERLOAD, '') = ? ORDER BY A.SEQUENCE"), {owner, packageName, objectName, overload});
        QStringList arguments;
        for (const QVariantList &row : rows) {
            // A null column converts to an empty string, which is how the parameterless row
            // becomes 1:::.
            arguments.append(QStringLiteral("%1:%2:%3:%4").arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString()));
            // A packaged unit carries its package's id, a stand-alone unit its own.
            QCOMPARE(row.at(4).toString(), packageName.isEmpty() ? objectName : packageName);
        }
        // Compares the whole list, so a missing, extra or reordered argument fails, not just a
        // differing value.
        QTEST(arguments, "arguments");
    }

    // Each row is a query that lists dangling references by a readable label. The test expects
    // every query to return nothing.
    void dictionaryReferencesPointAtObjects_data()
    {
        // Rows that name another dictionary object by owner, name and type.
        QTest::addColumn<QString>("sql");
        QTest::newRow("dependencies: referenced") << "SELECT D.REFERENCED_OWNER || '.' || D.REFERENCED_NAME || ' ' || D.REFERENCED_TYPE FROM SYS.ALL_DEPENDENCIES D "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = D.REFERENCED_OWNER AND O.OBJECT_NAME = D.REFERENCED_NAME AND O.OBJECT_TYPE = D.REFERENCED_TYPE)";
        QTest::newRow("dependencies: referencing") << "SELECT D.OWNER || '.' || D.NAME || ' ' || D.TYPE FROM SYS.ALL_DEPENDENCIES D "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = D.OWNER AND O.OBJECT_NAME = D.NAME AND O.OBJECT_TYPE = D.TYPE)";
        // A synonym is reported when its target owner and name match no object of any type. It is
        // also reported when the synonym has no SYNONYM row of its own in ALL_OBJECTS.
        QTest::newRow("synonyms") << "SELECT S.OWNER || '.' || S.SYNONYM_NAME FROM SYS.ALL_SYNONYMS S "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = S.TABLE_OWNER AND O.OBJECT_NAME = S.TABLE_NAME) "
            "OR NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = S.OWNER AND O.OBJECT_NAME = S.SYNONYM_NAME AND O.OBJECT_TYPE = 'SYNONYM')";
        QTest::newRow("sequences") << "SELECT S.SEQUENCE_OWNER || '.' || S.SEQUENCE_NAME FROM SYS.ALL_SEQUENCES S "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = S.SEQUENCE_OWNER AND O.OBJECT_NAME = S.SEQUENCE_NAME AND O.OBJECT_TYPE = 'SEQUENCE')";
        // Checked in one direction only. Source rows need a trigger, but a trigger may exist
        // without source, as EMP_SAL_CHECK does in the trigger tests.
        QTest::newRow("trigger source") << "SELECT S.OWNER || '.' || S.NAME FROM SYS.ALL_SOURCE S WHERE S.TYPE = 'TRIGGER' "
            "AND NOT EXISTS (SELECT 1 FROM SYS.ALL_TRIGGERS T WHERE T.OWNER = S.OWNER AND T.TRIGGER_NAME = S.NAME)";
        QTest::newRow("snapshot containers") << "SELECT S.OWNER || '.' || S.NAME FROM SYS.ALL_SNAPSHOTS S "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_TABLES T WHERE T.OWNER = S.OWNER AND T.TABLE_NAME = S.TABLE_NAME)";
        // Argument rows must point through OBJECT_ID at a package, type, procedure or function of
        // the same owner. Packaged units point at their package, so PACKAGE BODY is not accepted.
        QTest::newRow("argument owners") << "SELECT A.OWNER || '.' || A.OBJECT_NAME FROM SYS.ALL_ARGUMENTS A "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OBJECT_ID = A.OBJECT_ID AND O.OWNER = A.OWNER "
            "AND O.OBJECT_TYPE IN ('PACKAGE', 'TYPE', 'PROCEDURE', 'FUNCTION'))";
        // A comment on a column that ALL_TAB_COLUMNS does not list is reported as
        // OWNER.TABLE.COLUMN.
        QTest::newRow("comments") << "SELECT C.OWNER || '.' || C.TABLE_NAME || '.' || C.COLUMN_NAME FROM SYS.ALL_COL_COMMENTS C "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_TAB_COLUMNS T WHERE T.OWNER = C.OWNER AND T.TABLE_NAME = C.TABLE_NAME AND T.COLUMN_NAME = C.COLUMN_NAME)";
    }

    void dictionaryReferencesPointAtObjects()
    {
        QFETCH(QString, sql);
        const QList<QVariantList> dangling = db().rows(sql);
        // Checked before the emptiness test, so a query that fails to run cannot pass as one that
        // found nothing dangling.
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
        QVERIFY2(dangling.isEmpty(), qPrintable(dangling.value(0).value(0).toString()));
    }

    void derivedDependenciesFollowViewsAndTriggers_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("references");
        QTest::newRow("view of two tables") << "SCOTT" << "EMP_DEPT_V" << "VIEW" << QStringList{"DEPT TABLE", "EMP TABLE"};
        QTest::newRow("trigger") << "PO" << "PO_HEADERS_T1" << "TRIGGER" << QStringList{"PO_HEADERS_ALL TABLE"};
        // The body's own specification appears among its references, and DUAL appears twice: once
        // as a synonym and once as a table.
        QTest::newRow("package body") << "APPS" << "XX_INVOICE_UTIL" << "PACKAGE BODY"
                                      << QStringList{"AP_INVOICES_ALL TABLE", "AP_INVOICE_DISTRIBUTIONS_ALL TABLE", "DUAL SYNONYM", "DUAL TABLE",
                                                     "XX_INVOICE_APPROVALS TABLE", "XX_INVOICE_APPROVALS_S SEQUENCE", "XX_INVOICE_UTIL PACKAGE"};
    }

    void derivedDependenciesFollowViewsAndTriggers()
    {
        QFETCH(QString, owner);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QStringList references;
        // ORDER BY 1 sorts on the joined NAME TYPE text, which is why every expected list is in
        // alphabetical order.
        for (const QVariantList &row : db().rows(QStringLiteral("SELECT REFERENCED_NAME || ' ' || REFERENCED_TYPE FROM SYS.ALL_DEPENDENCIES "
                                                                "WHERE OWNER = ? AND NAME = ? AND TYPE = ? ORDER BY 1"), {owner, name, type}))
            references.append(row.first().toString());
        QTEST(references, "references");
    }

    // hasSource says whether ALL_SOURCE holds lines for the trigger. The ALL_TRIGGERS checks apply
    // to all three rows either way.
    void triggers_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("triggerType");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("hasSource");
        QTest::newRow("after update") << "AP" << "AP_CHECKS_VOID_T" << "AP_CHECKS_ALL" << "AFTER EACH ROW" << "UPDATE" << true;
        QTest::newRow("before delete") << "PO" << "PO_HEADERS_T1" << "PO_HEADERS_ALL" << "BEFORE EACH ROW" << "DELETE" << true;
        QTest::newRow("without stored source") << "SCOTT" << "EMP_SAL_CHECK" << "EMP" << "BEFORE EACH ROW" << "UPDATE" << false;
    }

    void triggers()
    {
        QFETCH(QString, owner);
        QFETCH(QString, trigger);
        const QList<QVariantList> rows = db().rows(QStringLiteral(
            "SELECT TABLE_OWNER, TABLE_NAME, TRIGGER_TYPE, TRIGGERING_EVENT, STATUS, DESCRIPTION, TRIGGER_BODY, WHEN_CLAUSE FROM SYS.ALL_TRIGGERS "
            "WHERE OWNER = ? AND TRIGGER_NAME = ?"), {owner, trigger});
        // Exactly one row is expected: none means the trigger is missing, and two would mean owner
        // and name do not identify it.
        QCOMPARE(rows.size(), 1);
        // Each listed trigger sits on a table of its own owner.
        QCOMPARE(rows.first().at(0).toString(), owner);
        QTEST(rows.first().at(1).toString(), "table");
        QTEST(rows.first().at(2).toString(), "triggerType");
        QTEST(rows.first().at(3).toString(), "event");
        QCOMPARE(rows.first().at(4).toString(), QStringLiteral("ENABLED"));
        // DESCRIPTION begins with the trigger name followed by a newline, for example
        // PO_HEADERS_T1 and then a line break.
        QVERIFY(rows.first().at(5).toString().startsWith(trigger + u'\n'));
        QVERIFY(rows.first().at(6).toString().startsWith(u"BEGIN"));
        // Each of these triggers carries a non-empty WHEN clause.
        QVERIFY(!rows.first().at(7).toString().isEmpty());
        QFETCH(bool, hasSource);
        // The count is turned into a bool before the comparison, so one source line and many lines
        // both count as having source.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_SOURCE WHERE OWNER = ? AND NAME = ? AND TYPE = 'TRIGGER'"), {owner, trigger}).toInt() > 0, hasSource);
    }

    // Each row pairs a sequence with the id column it feeds. Both are written with dots so they
    // can be split.
    void sequencesAreAheadOfTheirIds_data()
    {
        QTest::addColumn<QString>("sequence"); // OWNER.NAME
        QTest::addColumn<QString>("column");   // OWNER.TABLE.COLUMN it numbers
        QTest::newRow("invoices") << "AP.AP_INVOICES_S" << "AP.AP_INVOICES_ALL.INVOICE_ID";
        QTest::newRow("payments") << "AP.AP_CHECKS_S" << "AP.AP_CHECKS_ALL.CHECK_ID";
        QTest::newRow("invoice payments") << "AP.AP_INVOICE_PAYMENTS_S" << "AP.AP_INVOICE_PAYMENTS_ALL.INVOICE_PAYMENT_ID";
        QTest::newRow("suppliers") << "PO.PO_VENDORS_S" << "PO.PO_VENDORS.VENDOR_ID";
        QTest::newRow("supplier sites") << "PO.PO_VENDOR_SITES_S" << "PO.PO_VENDOR_SITES_ALL.VENDOR_SITE_ID";
        QTest::newRow("purchase orders") << "PO.PO_HEADERS_S" << "PO.PO_HEADERS_ALL.PO_HEADER_ID";
        QTest::newRow("purchase order lines") << "PO.PO_LINES_S" << "PO.PO_LINES_ALL.PO_LINE_ID";
        QTest::newRow("shipments") << "PO.PO_LINE_LOCATIONS_S" << "PO.PO_LINE_LOCATIONS_ALL.LINE_LOCATION_ID";
        QTest::newRow("distributions") << "PO.PO_DISTRIBUTIONS_S" << "PO.PO_DISTRIBUTIONS_ALL.PO_DISTRIBUTION_ID";
        QTest::newRow("accounts") << "GL.GL_CODE_COMBINATIONS_S" << "GL.GL_CODE_COMBINATIONS.CODE_COMBINATION_ID";
        QTest::newRow("sets of books") << "GL.GL_SETS_OF_BOOKS_S" << "GL.GL_SETS_OF_BOOKS.SET_OF_BOOKS_ID";
        QTest::newRow("organizations") << "HR.HR_ORGANIZATION_UNITS_S" << "HR.HR_ALL_ORGANIZATION_UNITS.ORGANIZATION_ID";
        QTest::newRow("people") << "HR.PER_PEOPLE_S" << "HR.PER_ALL_PEOPLE_F.PERSON_ID";
        QTest::newRow("requests") << "APPLSYS.FND_CONCURRENT_REQUESTS_S" << "APPLSYS.FND_CONCURRENT_REQUESTS.REQUEST_ID";
        QTest::newRow("users") << "APPLSYS.FND_USER_S" << "APPLSYS.FND_USER.USER_ID";
        QTest::newRow("logins") << "APPLSYS.FND_LOGINS_S" << "APPLSYS.FND_LOGINS.LOGIN_ID";
        QTest::newRow("approvals") << "APPS.XX_INVOICE_APPROVALS_S" << "APPS.XX_INVOICE_APPROVALS.APPROVAL_ID";
        QTest::newRow("interface errors") << "APPS.XX_INTERFACE_ERRORS_S" << "APPS.XX_INTERFACE_ERRORS.ERROR_ID";
    }

    void sequencesAreAheadOfTheirIds()
    {
        QFETCH(QString, sequence);
        QFETCH(QString, column);
        // s becomes owner and name; c becomes owner, table and column. For
        // AP.AP_INVOICES_ALL.INVOICE_ID, c.at(2) is INVOICE_ID.
        const QStringList s = sequence.split(u'.');
        const QStringList c = column.split(u'.');
        const QVariant last = db().value(QStringLiteral("SELECT LAST_NUMBER FROM SYS.ALL_SEQUENCES WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"), {s.at(0), s.at(1)});
        // Identifiers cannot be bound as parameters, so the column, the schema that schema()
        // returns for the owner, and the table are pasted into the text. Only the schema is
        // quoted.
        const QVariant used = db().value(QStringLiteral("SELECT MAX(%1) FROM \"%2\".%3").arg(c.at(2), db().schema(c.at(0)), c.at(1)));
        // Null on either side means a missing sequence row, an empty table or a failed query. The
        // message carries the last error for the third case.
        QVERIFY2(!last.isNull() && !used.isNull(), qPrintable(db().lastError()));
        // LAST_NUMBER must be strictly above the largest id. With ids up to 1000, LAST_NUMBER must
        // be at least 1001, so numbers from it onward stay above every id already used.
        QVERIFY2(last.toLongLong() > used.toLongLong(), qPrintable(QStringLiteral("%1 at %2, ids up to %3").arg(sequence).arg(last.toLongLong()).arg(used.toLongLong())));
    }

    void snapshotsHoldTheirLastRefresh()
    {
        // Sorting by name keeps the failures in a stable order.
        const QList<QVariantList> snapshots = db().rows(QStringLiteral("SELECT NAME, ERROR, STATUS FROM SYS.ALL_SNAPSHOTS ORDER BY NAME"));
        // The demo holds exactly two snapshots.
        QCOMPARE(snapshots.size(), 2);
        for (const QVariantList &snapshot : snapshots) {
            // An ERROR of zero must go with VALID status, and any nonzero ERROR with some other
            // status.
            QCOMPARE(snapshot.at(1).toInt() == 0, snapshot.at(2).toString() == u"VALID");
            // The snapshot name is used unqualified as a table, so it must resolve from the APPS
            // logon and hold at least one row from its last refresh.
            QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(snapshot.at(0).toString())).toInt() > 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestDemoCodeObjects)
#include "test_demo_code_objects.moc"
