// The dictionary rows that the build derives from the real schema of every owner file,
// and the SYS tables the programs read beside them.
#include "SchemaSpace.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// The declared type as ALL_TAB_COLUMNS spells it back: VARCHAR2(30), NUMBER(12,2), DATE.
QString typeFromDictionary(const QVariantList &row)
{
    // The row holds DATA_TYPE, DATA_LENGTH, DATA_PRECISION and DATA_SCALE at indexes 0 to 3, in
    // the order the ALL_TAB_COLUMNS query in everyColumnIsInTheDictionaryWithItsType selects them.
    // Any later columns in the row are ignored here.
    const QString type = row.at(0).toString();
    // Character and raw types carry their length in parentheses. For example, the row ("VARCHAR2",
    // 30, null, null) gives "VARCHAR2(30)".
    if (type == u"VARCHAR2" || type == u"CHAR" || type == u"RAW")
        return QStringLiteral("%1(%2)").arg(type).arg(row.at(1).toLongLong());
    // A NUMBER with a null precision skips this branch and comes back as the bare name "NUMBER".
    // That is the form a column declared without precision normalizes to.
    if (type == u"NUMBER" && !row.at(2).isNull()) {
        const qint64 scale = row.at(3).toLongLong();
        // A scale of zero is left out. Precision 2 with scale 0 gives "NUMBER(2)", while precision
        // 12 with scale 2 gives "NUMBER(12,2)".
        return scale == 0 ? QStringLiteral("NUMBER(%1)").arg(row.at(2).toLongLong())
                          : QStringLiteral("NUMBER(%1,%2)").arg(row.at(2).toLongLong()).arg(scale);
    }
    // DATE, LONG and a NUMBER without precision reach this line, and each is returned as the type
    // name alone.
    return type;
}

// Upper-cases the declared type and removes every whitespace character. For example, "number(12,
// 2)" becomes "NUMBER(12,2)", the same spelling typeFromDictionary builds, so the two can be
// compared as plain strings.
QString normalizedType(QString declared)
{
    return declared.toUpper().remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// Each slot checks the dictionary views against the objects and columns that SchemaSpace reports
// as really present in the owner files. The one SchemaSpace opened in initTestCase is shared by
// every slot, and no slot writes to it.
class TestDemoDictionary : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and kept for the whole run.
    std::unique_ptr<SchemaSpace> m_space;

    // Dereferences the pointer without a check. The pointer is valid because initTestCase runs
    // first, and a failed check there stops the other slots.
    SchemaSpace &db() { return *m_space; }

private slots:
    void initTestCase()
    {
        // Opens the demo folder with APPS as the logged-on owner. The unqualified names in
        // logonOwnerSeesOtherOwnersUnqualified resolve from this owner.
        m_space = std::make_unique<SchemaSpace>(demoDatabaseFolder(), QStringLiteral("APPS"));
        // On failure, the text from SchemaSpace::error() becomes the test message.
        QVERIFY2(m_space->isOpen(), qPrintable(m_space->error()));
    }

    void schemaSpaceFitsTheAttachLimit()
    {
        // The backend attaches every other owner to the logged-on one: SQLite allows ten.
        const QStringList owners = db().owners();
        // The joined owner list is the failure message, so a run over the limit shows which owners
        // were attached.
        QVERIFY2(owners.size() <= 10, qPrintable(owners.join(u',')));
        // These nine owners must be present, which leaves room for at most one more under the
        // limit of ten.
        for (const char *owner : {"SYS", "APPLSYS", "APPS", "AP", "PO", "GL", "HR", "SCOTT", "KRV"})
            QVERIFY2(owners.contains(QLatin1String(owner)), owner);
        // Only the number of rows is compared: ALL_USERS must hold exactly one row per owner file.
        const QList<QVariantList> users = db().rows(QStringLiteral("SELECT USERNAME FROM sys.all_users ORDER BY USERNAME"));
        QCOMPARE(users.size(), owners.size());
    }

    void everyRealTableAndViewIsInTheDictionary()
    {
        // Counts every real table and view across all owners. After the loops this count must
        // equal the dictionary's count, which proves the dictionary holds nothing extra.
        int checked = 0;
        for (const QString &owner : db().owners()) {
            // Each object row gives its kind at index 0 ("view" for a view, anything else counts
            // as a table) and its name at index 1.
            for (const QVariantList &object : db().realObjects(owner)) {
                const bool isView = object.at(0).toString() == u"view";
                const QString name = object.at(1).toString();
                const QString where = owner + u'.' + name;
                // The OBJECT_TYPE filter keeps an index or constraint of the same name from
                // matching. When no row is found, the value converts to empty text and fails the
                // comparison below.
                const QVariant type = db().value(QStringLiteral("SELECT OBJECT_TYPE FROM SYS.ALL_OBJECTS WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE IN ('TABLE', 'VIEW')"), {owner, name});
                QVERIFY2(type.toString() == (isView ? u"VIEW" : u"TABLE"), qPrintable(where));
                if (isView) {
                    // A view must carry non-empty TEXT in ALL_VIEWS.
                    QVERIFY2(!db().value(QStringLiteral("SELECT TEXT FROM SYS.ALL_VIEWS WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name}).toString().isEmpty(), qPrintable(where));
                } else {
                    // NUM_ROWS is read from the dictionary. The real count is taken from the
                    // owner's attached schema, with both names quoted so mixed-case names resolve.
                    const QVariant numRows = db().value(QStringLiteral("SELECT NUM_ROWS FROM SYS.ALL_TABLES WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
                    const QVariant realRows = db().value(QStringLiteral("SELECT COUNT(*) FROM \"%1\".\"%2\"").arg(db().schema(owner), name));
                    // A null NUM_ROWS fails even for an empty table, so the derived statistics
                    // must always be filled in.
                    QVERIFY2(!numRows.isNull() && numRows.toLongLong() == realRows.toLongLong(), qPrintable(where));
                }
                ++checked;
            }
        }
        // And no table or view in the dictionary that the files do not hold.
        QCOMPARE(checked, db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OBJECT_TYPE IN ('TABLE', 'VIEW')")).toInt());
    }

    void everyColumnIsInTheDictionaryWithItsType()
    {
        for (const QString &owner : db().owners()) {
            for (const QVariantList &object : db().realObjects(owner)) {
                const QString table = object.at(1).toString();
                const bool isView = object.at(0).toString() == u"view";
                // Each real column row gives the zero-based position at index 0, the name at index
                // 1, the declared type text at index 2, and two flags at indexes 3 and 4.
                const QList<QVariantList> real = db().realColumns(owner, table);
                // Ordering by COLUMN_ID lines up listed row i with real column i, so the loop
                // below can compare them position by position.
                const QList<QVariantList> listed = db().rows(QStringLiteral(
                    "SELECT DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, COLUMN_NAME, COLUMN_ID, NULLABLE "
                    "FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = ? AND TABLE_NAME = ? ORDER BY COLUMN_ID"), {owner, table});
                // The counts must match before the loop indexes both lists by the same i.
                QVERIFY2(real.size() == listed.size(), qPrintable(owner + u'.' + table));
                for (int i = 0; i < real.size(); ++i) {
                    const QString where = owner + u'.' + table + u'.' + real.at(i).at(1).toString();
                    QVERIFY2(listed.at(i).at(4) == real.at(i).at(1), qPrintable(where));
                    // COLUMN_ID counts from one. A real column at position 0 must be listed with
                    // COLUMN_ID 1.
                    QCOMPARE(listed.at(i).at(5).toLongLong(), real.at(i).at(0).toLongLong() + 1);
                    const QString declared = real.at(i).at(2).toString();
                    // A view column with no declared type has no type to compare and is skipped.
                    // Table columns are always compared.
                    if (!isView || !declared.isEmpty())
                        QVERIFY2(typeFromDictionary(listed.at(i)) == normalizedType(declared), qPrintable(where + u' ' + declared));
                    // Either flag being non-zero makes the column NOT NULL.
                    const bool notNull = real.at(i).at(3).toInt() != 0 || real.at(i).at(4).toInt() != 0;
                    // NULLABLE must be "N" for a NOT NULL column and "Y" for every other column.
                    QVERIFY2(listed.at(i).at(6).toString() == (notNull ? u"N" : u"Y"), qPrintable(where));
                }
            }
        }
    }

    void columnDetails_data()
    {
        // A null precision or scale is written as an empty QVariant, which lets columnDetails tell
        // "no value" apart from zero.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<qint64>("dataLength");
        QTest::addColumn<QVariant>("precision");
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<QString>("nullable");
        QTest::addColumn<QVariant>("dataDefault");

        // DATA_LENGTH is 22 for every NUMBER whatever its precision, 7 for DATE and 0 for LONG, as
        // the rows below expect.
        QTest::newRow("number with scale") << "SCOTT" << "EMP" << "SAL" << "NUMBER" << qint64(22) << QVariant(7) << QVariant(2) << "Y" << QVariant();
        QTest::newRow("number without scale") << "SCOTT" << "EMP" << "DEPTNO" << "NUMBER" << qint64(22) << QVariant(2) << QVariant(0) << "Y" << QVariant();
        QTest::newRow("bare number") << "SCOTT" << "SALGRADE" << "GRADE" << "NUMBER" << qint64(22) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("varchar2") << "SCOTT" << "EMP" << "ENAME" << "VARCHAR2" << qint64(10) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("date") << "SCOTT" << "EMP" << "HIREDATE" << "DATE" << qint64(7) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("primary key column") << "SCOTT" << "EMP" << "EMPNO" << "NUMBER" << qint64(22) << QVariant(4) << QVariant(0) << "N" << QVariant();
        QTest::newRow("long") << "KRV" << "KRV_TABLES" << "TABLE_SUMMARY" << "LONG" << qint64(0) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("char") << "GL" << "GL_CODE_COMBINATIONS" << "ACCOUNT_TYPE" << "VARCHAR2" << qint64(1) << QVariant() << QVariant() << "N" << QVariant();
        // DATA_DEFAULT keeps the default's text with its quotes, so the expected value is 'N'
        // including the quotes.
        QTest::newRow("not null with default") << "APPS" << "XX_INTERFACE_ERRORS" << "RESOLVED_FLAG" << "VARCHAR2" << qint64(1) << QVariant() << QVariant() << "N" << QVariant("'N'");
        // SQLite reports no NOT NULL for the columns of a view.
        QTest::newRow("view column keeps its table's type") << "PO" << "PO_HEADERS" << "SEGMENT1" << "VARCHAR2" << qint64(20) << QVariant() << QVariant() << "Y" << QVariant();
    }

    void columnDetails()
    {
        QFETCH(QString, owner);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // Exactly one row must match owner, table and column.
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, DATA_DEFAULT FROM SYS.ALL_TAB_COLUMNS "
            "WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {owner, table, column});
        QCOMPARE(found.size(), 1);
        const QVariantList &row = found.first();
        QTEST(row.at(0).toString(), "dataType");
        QTEST(row.at(1).toLongLong(), "dataLength");
        QFETCH(QVariant, precision);
        QFETCH(QVariant, scale);
        // Both the null state and the value are compared. QVariant() and QVariant(0) both convert
        // to 0, so only the null check separates a bare NUMBER from one with scale 0.
        QCOMPARE(row.at(2).isNull(), precision.isNull());
        QCOMPARE(row.at(2).toInt(), precision.toInt());
        QCOMPARE(row.at(3).isNull(), scale.isNull());
        QCOMPARE(row.at(3).toInt(), scale.toInt());
        QTEST(row.at(4).toString(), "nullable");
        QFETCH(QVariant, dataDefault);
        // An empty expected QVariant converts to an empty string, so a column with no default must
        // give empty text.
        QCOMPARE(row.at(5).toString(), dataDefault.toString());
    }

    void foreignKeys_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("constraintName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("referencedConstraint");
        QTest::addColumn<QString>("referencedTable");
        QTest::addColumn<QString>("deleteRule");

        QTest::newRow("column constraint") << "SCOTT" << "FK_DEPTNO" << "EMP" << QStringList{"DEPTNO"} << "PK_DEPT" << "DEPT" << "NO ACTION";
        QTest::newRow("cascading") << "AP" << "AP_INVOICE_DISTRIBUTIONS_FK1" << "AP_INVOICE_DISTRIBUTIONS_ALL" << QStringList{"INVOICE_ID"} << "AP_INVOICES_PK" << "AP_INVOICES_ALL" << "CASCADE";
        QTest::newRow("to a unique key") << "APPLSYS" << "FND_APPLICATION_TL_FK2" << "FND_APPLICATION_TL" << QStringList{"LANGUAGE"} << "FND_LANGUAGES_UK1" << "FND_LANGUAGES" << "NO ACTION";
        QTest::newRow("two columns") << "APPLSYS" << "FND_RESPONSIBILITY_FK2" << "FND_RESPONSIBILITY" << QStringList{"GROUP_APPLICATION_ID", "REQUEST_GROUP_ID"} << "FND_REQUEST_GROUPS_PK" << "FND_REQUEST_GROUPS" << "NO ACTION";
        QTest::newRow("to its own table") << "HR" << "HR_ORGANIZATION_UNITS_FK1" << "HR_ALL_ORGANIZATION_UNITS" << QStringList{"BUSINESS_GROUP_ID"} << "HR_ORGANIZATION_UNITS_PK" << "HR_ALL_ORGANIZATION_UNITS" << "NO ACTION";
    }

    void foreignKeys()
    {
        QFETCH(QString, owner);
        QFETCH(QString, constraintName);
        // The self-join finds the referenced constraint through R_OWNER and R_CONSTRAINT_NAME.
        // Only referential constraints (type 'R') qualify.
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT C.TABLE_NAME, C.R_OWNER, C.R_CONSTRAINT_NAME, R.TABLE_NAME, R.CONSTRAINT_TYPE, C.DELETE_RULE "
            "FROM SYS.ALL_CONSTRAINTS C JOIN SYS.ALL_CONSTRAINTS R ON R.OWNER = C.R_OWNER AND R.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME "
            "WHERE C.OWNER = ? AND C.CONSTRAINT_NAME = ? AND C.CONSTRAINT_TYPE = 'R'"), {owner, constraintName});
        QCOMPARE(found.size(), 1);
        QTEST(found.first().at(0).toString(), "table");
        // R_OWNER must equal the constraint's owner. Every row in foreignKeys_data refers to a key
        // in the same owner.
        QCOMPARE(found.first().at(1).toString(), owner);
        QTEST(found.first().at(2).toString(), "referencedConstraint");
        QTEST(found.first().at(3).toString(), "referencedTable");
        // The referenced constraint must be a primary key ('P') or a unique key ('U').
        QVERIFY(found.first().at(4).toString() == u"P" || found.first().at(4).toString() == u"U");
        QTEST(found.first().at(5).toString(), "deleteRule");
        QStringList columns;
        // Ordering by POSITION makes the two-column case check the column order as well as the set
        // of columns.
        for (const QVariantList &row : db().rows(QStringLiteral("SELECT COLUMN_NAME FROM SYS.ALL_CONS_COLUMNS WHERE OWNER = ? AND CONSTRAINT_NAME = ? ORDER BY POSITION"), {owner, constraintName}))
            columns.append(row.first().toString());
        QTEST(columns, "columns");
    }

    void checkConstraints_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("generated");

        // A NOT NULL check uses the quoted column name and a generated constraint name. A named
        // check keeps its condition as written.
        QTest::newRow("not null") << "SCOTT" << "EMP" << "\"EMPNO\" IS NOT NULL" << "EMPNO" << "GENERATED NAME";
        QTest::newRow("named check") << "APPLSYS" << "FND_LANGUAGES" << "INSTALLED_FLAG IN ('B', 'I', 'D')" << "INSTALLED_FLAG" << "USER NAME";
    }

    void checkConstraints()
    {
        QFETCH(QString, owner);
        QFETCH(QString, table);
        QFETCH(QString, condition);
        // The search condition must match the expected text exactly for the row to be found.
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT C.CONSTRAINT_NAME, C.GENERATED, CC.COLUMN_NAME, CC.POSITION FROM SYS.ALL_CONSTRAINTS C "
            "JOIN SYS.ALL_CONS_COLUMNS CC ON CC.OWNER = C.OWNER AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME "
            "WHERE C.OWNER = ? AND C.TABLE_NAME = ? AND C.CONSTRAINT_TYPE = 'C' AND C.SEARCH_CONDITION = ?"), {owner, table, condition});
        QCOMPARE(found.size(), 1);
        QTEST(found.first().at(1).toString(), "generated");
        QTEST(found.first().at(2).toString(), "column");
        // A check constraint's column has no POSITION.
        QVERIFY(found.first().at(3).isNull());
    }

    void indexes_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("uniqueness");
        QTest::addColumn<QString>("tablespace");

        // The primary key's index takes the constraint's name and sits in USERS, while the suite
        // owners' indexes sit in their index tablespaces.
        QTest::newRow("primary key named after its constraint") << "SCOTT" << "PK_EMP" << "EMP" << QStringList{"EMPNO"} << "UNIQUE" << "USERS";
        QTest::newRow("unique index in the index tablespace") << "APPLSYS" << "FND_TABLES_U2" << "FND_TABLES" << QStringList{"APPLICATION_ID", "TABLE_NAME"} << "UNIQUE" << "APPLSYSX";
        QTest::newRow("unique constraint") << "PO" << "PO_VENDORS_UK1" << "PO_VENDORS" << QStringList{"VENDOR_NAME"} << "UNIQUE" << "POX";
        QTest::newRow("non-unique, two columns") << "GL" << "GL_CODE_COMBINATIONS_N1" << "GL_CODE_COMBINATIONS" << QStringList{"SEGMENT1", "SEGMENT2"} << "NONUNIQUE" << "GLX";
    }

    void indexes()
    {
        QFETCH(QString, owner);
        QFETCH(QString, index);
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT TABLE_OWNER, TABLE_NAME, UNIQUENESS, TABLESPACE_NAME, DISTINCT_KEYS, NUM_ROWS FROM SYS.ALL_INDEXES WHERE OWNER = ? AND INDEX_NAME = ?"), {owner, index});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().at(0).toString(), owner);
        QTEST(found.first().at(1).toString(), "table");
        QTEST(found.first().at(2).toString(), "uniqueness");
        QTEST(found.first().at(3).toString(), "tablespace");
        // DISTINCT_KEYS must be filled in with a positive number, so every tested index covers
        // rows.
        QVERIFY(found.first().at(4).toLongLong() > 0);
        QStringList columns;
        // Ordering by COLUMN_POSITION checks the order of a two-column index.
        for (const QVariantList &row : db().rows(QStringLiteral("SELECT COLUMN_NAME FROM SYS.ALL_IND_COLUMNS WHERE INDEX_OWNER = ? AND INDEX_NAME = ? ORDER BY COLUMN_POSITION"), {owner, index}))
            columns.append(row.first().toString());
        QTEST(columns, "columns");
        // Each index must also appear exactly once among the objects, and with a segment of
        // positive size.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'INDEX'"), {owner, index}).toInt(), 1);
        QVERIFY(db().value(QStringLiteral("SELECT BYTES FROM SYS.DBA_SEGMENTS WHERE OWNER = ? AND SEGMENT_NAME = ? AND SEGMENT_TYPE = 'INDEX'"), {owner, index}).toLongLong() > 0);
    }

    void viewTextIsTheQuery()
    {
        // The view text is the view's query, from its SELECT list through the organisation filter
        // on CLIENT_INFO.
        const QString text = db().value(QStringLiteral("SELECT TEXT FROM SYS.ALL_VIEWS WHERE OWNER = 'PO' AND VIEW_NAME = 'PO_HEADERS'")).toString();
        QVERIFY2(text.startsWith(u"SELECT PO_HEADER_ID"), qPrintable(text));
        QVERIFY2(text.endsWith(u"WHERE ORG_ID = NVL(TO_NUMBER(SUBSTR(USERENV('CLIENT_INFO'), 1, 10)), 204)"), qPrintable(text));
        // TEXT_LENGTH counts UTF-8 bytes, not characters, so it matches text.toUtf8().size().
        QCOMPARE(db().value(QStringLiteral("SELECT TEXT_LENGTH FROM SYS.ALL_VIEWS WHERE OWNER = 'PO' AND VIEW_NAME = 'PO_HEADERS'")).toInt(), text.toUtf8().size());
    }

    void objectBaseTableFollowsTheObjects()
    {
        // OBJ$ holds one row per ALL_OBJECTS row.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.\"OBJ$\"")).toLongLong(),
                 db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS")).toLongLong());
        // OBJ# joins to OBJECT_ID, and the two views must agree on the creation and last-DDL
        // times.
        const QList<QVariantList> emp = db().rows(QStringLiteral(
            "SELECT O.CREATED, B.CTIME, O.LAST_DDL_TIME, B.MTIME, B.\"TYPE#\" FROM SYS.ALL_OBJECTS O JOIN SYS.\"OBJ$\" B ON B.\"OBJ#\" = O.OBJECT_ID "
            "WHERE O.OWNER = 'SCOTT' AND O.OBJECT_NAME = 'EMP' AND O.OBJECT_TYPE = 'TABLE'"));
        QCOMPARE(emp.size(), 1);
        QCOMPARE(emp.first().at(0), emp.first().at(1));
        QCOMPARE(emp.first().at(2), emp.first().at(3));
        // For SCOTT.EMP as a table, TYPE# is expected to be 2.
        QCOMPARE(emp.first().at(4).toInt(), 2);
    }

    void everyColumnHasACommentRow()
    {
        // Every column has a comment row, with or without a comment. PO_VENDORS.SEGMENT1 has text,
        // and SCOTT.EMP.ENAME has a null comment.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_COL_COMMENTS")).toLongLong(),
                 db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS")).toLongLong());
        QCOMPARE(db().value(QStringLiteral("SELECT COMMENTS FROM SYS.ALL_COL_COMMENTS WHERE OWNER = 'PO' AND TABLE_NAME = 'PO_VENDORS' AND COLUMN_NAME = 'SEGMENT1'")).toString(),
                 QStringLiteral("Supplier number"));
        QVERIFY(db().value(QStringLiteral("SELECT COMMENTS FROM SYS.ALL_COL_COMMENTS WHERE OWNER = 'SCOTT' AND TABLE_NAME = 'EMP' AND COLUMN_NAME = 'ENAME'")).isNull());
    }

    void dualHasOneRow()
    {
        // The dual table must hold one row, with the single value "X".
        const QList<QVariantList> rows = db().rows(QStringLiteral("SELECT * FROM sys.dual"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first(), QVariantList{QStringLiteral("X")});
        // An unqualified name in mixed case resolves to the same table.
        QCOMPARE(db().value(QStringLiteral("SELECT DUMMY FROM Dual")).toString(), QStringLiteral("X"));
    }

    void logonOwnerSeesOtherOwnersUnqualified_data()
    {
        QTest::addColumn<QString>("sql");
        // Each statement names a table or view of another owner, or a dictionary view, in any
        // letter case and with or without the owner.
        QTest::newRow("foundation table") << "SELECT COUNT(*) FROM Fnd_Application";
        QTest::newRow("suite table in lower case") << "SELECT COUNT(*) FROM krv_tables";
        QTest::newRow("dictionary qualified") << "SELECT COUNT(*) FROM sys.all_users";
        QTest::newRow("dictionary unqualified") << "SELECT COUNT(*) FROM All_Objects";
        QTest::newRow("view of another owner") << "SELECT COUNT(*) FROM FND_APPLICATION_VL";
    }

    void logonOwnerSeesOtherOwnersUnqualified()
    {
        QFETCH(QString, sql);
        // The rows are discarded. Success is judged only by lastError being empty after the call.
        db().rows(sql);
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
    }

    void accountsUseKnownTablespaces()
    {
        // No account may name a default or temporary tablespace that DBA_TABLESPACES does not
        // list.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.DBA_USERS U WHERE U.DEFAULT_TABLESPACE NOT IN (SELECT TABLESPACE_NAME FROM SYS.DBA_TABLESPACES) "
                                           "OR U.TEMPORARY_TABLESPACE NOT IN (SELECT TABLESPACE_NAME FROM SYS.DBA_TABLESPACES)")).toInt(), 0);
        // Every table's tablespace must also be a known one.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TABLES T WHERE T.TABLESPACE_NAME NOT IN (SELECT TABLESPACE_NAME FROM SYS.DBA_TABLESPACES)")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDemoDictionary)
#include "test_demo_dictionary.moc"
