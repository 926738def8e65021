// The demo database as the build leaves it: the dictionary rows describe the real
// schema of every owner file, and the tables hold what the programs read.
#include "SchemaSpace.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// The declared type as ALL_TAB_COLUMNS spells it back: VARCHAR2(30), NUMBER(12,2), DATE.
QString typeFromDictionary(const QVariantList &row)
{
    // row holds DATA_TYPE, DATA_LENGTH, DATA_PRECISION and DATA_SCALE in that order, as the column
    // query in everyColumnIsInTheDictionaryWithItsType selects them.
    const QString type = row.at(0).toString();
    // Types that carry a length take DATA_LENGTH: VARCHAR2 with length 30 gives VARCHAR2(30).
    if (type == u"VARCHAR2" || type == u"CHAR" || type == u"RAW")
        return QStringLiteral("%1(%2)").arg(type).arg(row.at(1).toLongLong());
    // A NUMBER with null precision falls through and is returned bare as NUMBER. Only a set
    // precision adds parentheses.
    if (type == u"NUMBER" && !row.at(2).isNull()) {
        const qint64 scale = row.at(3).toLongLong();
        // A scale of 0 is left out. Precision 2 with scale 0 gives NUMBER(2), while precision 12
        // with scale 2 gives NUMBER(12,2).
        return scale == 0 ? QStringLiteral("NUMBER(%1)").arg(row.at(2).toLongLong())
                          : QStringLiteral("NUMBER(%1,%2)").arg(row.at(2).toLongLong()).arg(scale);
    }
    // DATE, LONG and every other type are returned as spelled, with no size.
    return type;
}

QString normalizedType(QString declared)
{
    // Uppercases the declared type and strips all whitespace, so number(12, 2) becomes
    // NUMBER(12,2) and compares equal to the spelling that typeFromDictionary builds.
    return declared.toUpper().remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// Each slot checks one rule of the demo database, reading both the dictionary views and the real
// SQLite files. Slots with a _data twin run once per row added there, and a failing check returns
// from the slot at once.
class TestDemoDatabase : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and used by every slot through db().
    std::unique_ptr<SchemaSpace> m_space;

    // Dereferences without a check, so it is valid only after initTestCase has succeeded.
    SchemaSpace &db() { return *m_space; }

    // Reads the owner's sqlite_master, the list SQLite itself keeps, rather than the dictionary.
    // This lets the tests compare the dictionary against what the files actually hold.
    QList<QVariantList> realObjects(const QString &owner)
    {
        // Names starting with sqlite belong to SQLite's internal tables and are excluded, and
        // ORDER BY name gives a stable order. The schema comes from schema() and is pasted in
        // quoted, since it cannot be bound.
        const QList<QVariantList> objects = db().rows(QStringLiteral("SELECT type, name FROM \"%1\".sqlite_master WHERE type IN ('table', 'view') "
                                                                     "AND name NOT LIKE 'sqlite%' ORDER BY name").arg(db().schema(owner)));
        // An error is only logged here. The caller then loops over whatever rows came back.
        if (!db().lastError().isEmpty())
            qWarning() << db().lastError();
        return objects;
    }

    // Column rows of one table or view in SQLite's declaration order. Callers index each row as 0
    // cid, 1 name, 2 declared type, 3 notnull and 4 pk.
    QList<QVariantList> realColumns(const QString &owner, const QString &table)
    {
        return db().rows(QStringLiteral("SELECT cid, name, type, \"notnull\", pk FROM pragma_table_info(?, ?)"), {table, db().schema(owner)});
    }

    // Column names only, in declaration order, for the membership and order checks below.
    QStringList columnsOf(const QString &owner, const QString &table)
    {
        QStringList columns;
        for (const QVariantList &row : realColumns(owner, table))
            columns.append(row.at(1).toString());
        return columns;
    }

private slots:
    void initTestCase()
    {
        // Logs on as APPS, the owner the unqualified-name tests rely on.
        m_space = std::make_unique<SchemaSpace>(demoDatabaseFolder(), QStringLiteral("APPS"));
        // Stops the whole test case when the folder cannot be opened, with the space's error text
        // as the message.
        QVERIFY2(m_space->isOpen(), qPrintable(m_space->error()));
    }

    void schemaSpaceFitsTheAttachLimit()
    {
        // The backend attaches every other owner to the logged-on one: SQLite allows ten.
        const QStringList owners = db().owners();
        // The message lists every owner found, so a failure shows which ones pushed past the
        // limit.
        QVERIFY2(owners.size() <= 10, qPrintable(owners.join(u',')));
        // The nine named owners must all be present, so the bound of ten leaves room for at most
        // one more.
        for (const char *owner : {"SYS", "APPLSYS", "APPS", "AP", "PO", "GL", "HR", "SCOTT", "KRV"})
            QVERIFY2(owners.contains(QLatin1String(owner)), owner);
        const QList<QVariantList> users = db().rows(QStringLiteral("SELECT USERNAME FROM sys.all_users ORDER BY USERNAME"));
        // ALL_USERS must hold as many users as there are owners. Only the counts are compared, not
        // the names.
        QCOMPARE(users.size(), owners.size());
    }

    // Walks each owner's real tables and views and looks each one up in ALL_OBJECTS. checked
    // counts them so that the final comparison also catches dictionary rows with no file behind
    // them.
    void everyRealTableAndViewIsInTheDictionary()
    {
        int checked = 0;
        for (const QString &owner : db().owners()) {
            for (const QVariantList &object : realObjects(owner)) {
                const bool isView = object.at(0).toString() == u"view";
                const QString name = object.at(1).toString();
                const QString where = owner + u'.' + name;
                // The type filter keeps other objects of the same name, such as an index or a
                // synonym, from being picked up.
                const QVariant type = db().value(QStringLiteral("SELECT OBJECT_TYPE FROM SYS.ALL_OBJECTS WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE IN ('TABLE', 'VIEW')"), {owner, name});
                // A real view must be listed as VIEW and a real table as TABLE. A table listed as
                // VIEW fails.
                QVERIFY2(type.toString() == (isView ? u"VIEW" : u"TABLE"), qPrintable(where));
                if (isView) {
                    // A view listed without query text fails.
                    QVERIFY2(!db().value(QStringLiteral("SELECT TEXT FROM SYS.ALL_VIEWS WHERE OWNER = ? AND VIEW_NAME = ?"), {owner, name}).toString().isEmpty(), qPrintable(where));
                } else {
                    // NUM_ROWS must be present and equal the real row count, so the statistics
                    // describe the data as shipped.
                    const QVariant numRows = db().value(QStringLiteral("SELECT NUM_ROWS FROM SYS.ALL_TABLES WHERE OWNER = ? AND TABLE_NAME = ?"), {owner, name});
                    // The owner's schema and the table name are both quoted and pasted in, since
                    // identifiers cannot be bound.
                    const QVariant realRows = db().value(QStringLiteral("SELECT COUNT(*) FROM \"%1\".\"%2\"").arg(db().schema(owner), name));
                    QVERIFY2(!numRows.isNull() && numRows.toLongLong() == realRows.toLongLong(), qPrintable(where));
                }
                ++checked;
            }
        }
        // And no table or view in the dictionary that the files do not hold.
        QCOMPARE(checked, db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OBJECT_TYPE IN ('TABLE', 'VIEW')")).toInt());
    }

    // Pairs each real column with its dictionary row by position, after ordering the dictionary by
    // COLUMN_ID, and checks name, id, type and nullability.
    void everyColumnIsInTheDictionaryWithItsType()
    {
        for (const QString &owner : db().owners()) {
            for (const QVariantList &object : realObjects(owner)) {
                const QString table = object.at(1).toString();
                const bool isView = object.at(0).toString() == u"view";
                const QList<QVariantList> real = realColumns(owner, table);
                const QList<QVariantList> listed = db().rows(QStringLiteral(
                    "SELECT DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, COLUMN_NAME, COLUMN_ID, NULLABLE "
                    "FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = ? AND TABLE_NAME = ? ORDER BY COLUMN_ID"), {owner, table});
                // The column counts are compared first so the pairwise loop cannot index past
                // either list.
                QVERIFY2(real.size() == listed.size(), qPrintable(owner + u'.' + table));
                for (int i = 0; i < real.size(); ++i) {
                    const QString where = owner + u'.' + table + u'.' + real.at(i).at(1).toString();
                    // Names must match at the same position, which also pins down the column
                    // order.
                    QVERIFY2(listed.at(i).at(4) == real.at(i).at(1), qPrintable(where));
                    // COLUMN_ID counts from 1 while cid counts from 0, so cid 0 must be COLUMN_ID
                    // 1.
                    QCOMPARE(listed.at(i).at(5).toLongLong(), real.at(i).at(0).toLongLong() + 1);
                    const QString declared = real.at(i).at(2).toString();
                    // A view column computed from an expression has no declared type in SQLite, so
                    // its type check is skipped. Table columns are always checked.
                    if (!isView || !declared.isEmpty())
                        QVERIFY2(typeFromDictionary(listed.at(i)) == normalizedType(declared), qPrintable(where + u' ' + declared));
                    // A primary key column counts as NOT NULL even when it is not declared so.
                    // EMPNO, with notnull 0 and pk 1, must be listed with NULLABLE N.
                    const bool notNull = real.at(i).at(3).toInt() != 0 || real.at(i).at(4).toInt() != 0;
                    QVERIFY2(listed.at(i).at(6).toString() == (notNull ? u"N" : u"Y"), qPrintable(where));
                }
            }
        }
    }

    void columnDetails_data()
    {
        // precision, scale and dataDefault are QVariant so that a row can expect null, written
        // QVariant(), instead of a number or text.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<qint64>("dataLength");
        QTest::addColumn<QVariant>("precision");
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<QString>("nullable");
        QTest::addColumn<QVariant>("dataDefault");

        QTest::newRow("number with scale") << "SCOTT" << "EMP" << "SAL" << "NUMBER" << qint64(22) << QVariant(7) << QVariant(2) << "Y" << QVariant();
        QTest::newRow("number without scale") << "SCOTT" << "EMP" << "DEPTNO" << "NUMBER" << qint64(22) << QVariant(2) << QVariant(0) << "Y" << QVariant();
        QTest::newRow("bare number") << "SCOTT" << "SALGRADE" << "GRADE" << "NUMBER" << qint64(22) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("varchar2") << "SCOTT" << "EMP" << "ENAME" << "VARCHAR2" << qint64(10) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("date") << "SCOTT" << "EMP" << "HIREDATE" << "DATE" << qint64(7) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("primary key column") << "SCOTT" << "EMP" << "EMPNO" << "NUMBER" << qint64(22) << QVariant(4) << QVariant(0) << "N" << QVariant();
        // LONG is expected with DATA_LENGTH 0 and no precision or scale.
        QTest::newRow("long") << "KRV" << "KRV_TABLES" << "TABLE_SUMMARY" << "LONG" << qint64(0) << QVariant() << QVariant() << "Y" << QVariant();
        QTest::newRow("char") << "GL" << "GL_CODE_COMBINATIONS" << "ACCOUNT_TYPE" << "VARCHAR2" << qint64(1) << QVariant() << QVariant() << "N" << QVariant();
        // DATA_DEFAULT keeps the default as declared, quotes included, so the expected text is 'N'
        // with its quotes.
        QTest::newRow("not null with default") << "APPS" << "XX_INTERFACE_ERRORS" << "RESOLVED_FLAG" << "VARCHAR2" << qint64(1) << QVariant() << QVariant() << "N" << QVariant("'N'");
        // SQLite reports no NOT NULL for the columns of a view.
        QTest::newRow("view column keeps its table's type") << "PO" << "PO_HEADERS" << "SEGMENT1" << "VARCHAR2" << qint64(20) << QVariant() << QVariant() << "Y" << QVariant();
    }

    void columnDetails()
    {
        QFETCH(QString, owner);
        QFETCH(QString, table);
        QFETCH(QString, column);
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, DATA_DEFAULT FROM SYS.ALL_TAB_COLUMNS "
            "WHERE OWNER = ? AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {owner, table, column});
        // Exactly one row, since owner, table and column identify a single column.
        QCOMPARE(found.size(), 1);
        const QVariantList &row = found.first();
        QTEST(row.at(0).toString(), "dataType");
        QTEST(row.at(1).toLongLong(), "dataLength");
        QFETCH(QVariant, precision);
        QFETCH(QVariant, scale);
        // toInt() alone cannot tell a null from 0, because both give 0, so nullness is compared
        // separately. DEPTNO's scale 0 and GRADE's null scale differ only in this check.
        QCOMPARE(row.at(2).isNull(), precision.isNull());
        QCOMPARE(row.at(2).toInt(), precision.toInt());
        QCOMPARE(row.at(3).isNull(), scale.isNull());
        QCOMPARE(row.at(3).toInt(), scale.toInt());
        QTEST(row.at(4).toString(), "nullable");
        QFETCH(QVariant, dataDefault);
        // A null default converts to an empty string, matching the QVariant() rows.
        QCOMPARE(row.at(5).toString(), dataDefault.toString());
    }

    void foreignKeys_data()
    {
        // columns lists the key's columns in key order. deleteRule is the text the dictionary
        // stores, such as NO ACTION or CASCADE.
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
        // Here referencedTable equals table: the key refers back to rows of its own table.
        QTest::newRow("to its own table") << "HR" << "HR_ORGANIZATION_UNITS_FK1" << "HR_ALL_ORGANIZATION_UNITS" << QStringList{"BUSINESS_GROUP_ID"} << "HR_ORGANIZATION_UNITS_PK" << "HR_ALL_ORGANIZATION_UNITS" << "NO ACTION";
    }

    void foreignKeys()
    {
        QFETCH(QString, owner);
        QFETCH(QString, constraintName);
        // Joins each referential constraint to the constraint it refers to through R_OWNER and
        // R_CONSTRAINT_NAME, so the referenced table and key type come back in the same row.
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT C.TABLE_NAME, C.R_OWNER, C.R_CONSTRAINT_NAME, R.TABLE_NAME, R.CONSTRAINT_TYPE, C.DELETE_RULE "
            "FROM SYS.ALL_CONSTRAINTS C JOIN SYS.ALL_CONSTRAINTS R ON R.OWNER = C.R_OWNER AND R.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME "
            "WHERE C.OWNER = ? AND C.CONSTRAINT_NAME = ? AND C.CONSTRAINT_TYPE = 'R'"), {owner, constraintName});
        // Exactly one row is expected. A referenced constraint that does not exist drops the row
        // from the inner join and fails here.
        QCOMPARE(found.size(), 1);
        QTEST(found.first().at(0).toString(), "table");
        // Each of these keys refers to a constraint of its own owner.
        QCOMPARE(found.first().at(1).toString(), owner);
        QTEST(found.first().at(2).toString(), "referencedConstraint");
        QTEST(found.first().at(3).toString(), "referencedTable");
        // The referenced constraint must be a primary key (P) or a unique key (U).
        QVERIFY(found.first().at(4).toString() == u"P" || found.first().at(4).toString() == u"U");
        QTEST(found.first().at(5).toString(), "deleteRule");
        QStringList columns;
        // ORDER BY POSITION keeps multi-column keys in key order, as in GROUP_APPLICATION_ID
        // followed by REQUEST_GROUP_ID.
        for (const QVariantList &row : db().rows(QStringLiteral("SELECT COLUMN_NAME FROM SYS.ALL_CONS_COLUMNS WHERE OWNER = ? AND CONSTRAINT_NAME = ? ORDER BY POSITION"), {owner, constraintName}))
            columns.append(row.first().toString());
        QTEST(columns, "columns");
    }

    void checkConstraints_data()
    {
        // condition is matched against SEARCH_CONDITION exactly, including quotes, spacing and
        // case. generated is the dictionary's GENERATED text.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("generated");

        QTest::newRow("not null") << "SCOTT" << "EMP" << "\"EMPNO\" IS NOT NULL" << "EMPNO" << "GENERATED NAME";
        QTest::newRow("named check") << "APPLSYS" << "FND_LANGUAGES" << "INSTALLED_FLAG IN ('B', 'I', 'D')" << "INSTALLED_FLAG" << "USER NAME";
    }

    void checkConstraints()
    {
        QFETCH(QString, owner);
        QFETCH(QString, table);
        QFETCH(QString, condition);
        // The join yields one row per constraint column, so a single row also means the check
        // constraint covers a single column.
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT C.CONSTRAINT_NAME, C.GENERATED, CC.COLUMN_NAME, CC.POSITION FROM SYS.ALL_CONSTRAINTS C "
            "JOIN SYS.ALL_CONS_COLUMNS CC ON CC.OWNER = C.OWNER AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME "
            "WHERE C.OWNER = ? AND C.TABLE_NAME = ? AND C.CONSTRAINT_TYPE = 'C' AND C.SEARCH_CONDITION = ?"), {owner, table, condition});
        QCOMPARE(found.size(), 1);
        QTEST(found.first().at(1).toString(), "generated");
        QTEST(found.first().at(2).toString(), "column");
        // Columns of a check constraint carry no POSITION, unlike key columns.
        QVERIFY(found.first().at(3).isNull());
    }

    void indexes_data()
    {
        // tablespace is the one the index is stored in, which may differ from its table's.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("uniqueness");
        QTest::addColumn<QString>("tablespace");

        QTest::newRow("primary key named after its constraint") << "SCOTT" << "PK_EMP" << "EMP" << QStringList{"EMPNO"} << "UNIQUE" << "USERS";
        QTest::newRow("unique index in the index tablespace") << "APPLSYS" << "FND_TABLES_U2" << "FND_TABLES" << QStringList{"APPLICATION_ID", "TABLE_NAME"} << "UNIQUE" << "APPLSYSX";
        QTest::newRow("unique constraint") << "PO" << "PO_VENDORS_UK1" << "PO_VENDORS" << QStringList{"VENDOR_NAME"} << "UNIQUE" << "POX";
        QTest::newRow("non-unique, two columns") << "GL" << "GL_CODE_COMBINATIONS_N1" << "GL_CODE_COMBINATIONS" << QStringList{"SEGMENT1", "SEGMENT2"} << "NONUNIQUE" << "GLX";
    }

    void indexes()
    {
        QFETCH(QString, owner);
        QFETCH(QString, index);
        // The index is looked up by its own owner and name.
        const QList<QVariantList> found = db().rows(QStringLiteral(
            "SELECT TABLE_OWNER, TABLE_NAME, UNIQUENESS, TABLESPACE_NAME, DISTINCT_KEYS, NUM_ROWS FROM SYS.ALL_INDEXES WHERE OWNER = ? AND INDEX_NAME = ?"), {owner, index});
        QCOMPARE(found.size(), 1);
        // Each of these indexes belongs to a table of the same owner.
        QCOMPARE(found.first().at(0).toString(), owner);
        QTEST(found.first().at(1).toString(), "table");
        QTEST(found.first().at(2).toString(), "uniqueness");
        QTEST(found.first().at(3).toString(), "tablespace");
        // A positive DISTINCT_KEYS shows that statistics were gathered on the index.
        QVERIFY(found.first().at(4).toLongLong() > 0);
        QStringList columns;
        // ORDER BY COLUMN_POSITION keeps two-column indexes in key order, such as SEGMENT1 then
        // SEGMENT2.
        for (const QVariantList &row : db().rows(QStringLiteral("SELECT COLUMN_NAME FROM SYS.ALL_IND_COLUMNS WHERE INDEX_OWNER = ? AND INDEX_NAME = ? ORDER BY COLUMN_POSITION"), {owner, index}))
            columns.append(row.first().toString());
        QTEST(columns, "columns");
        // The index must also appear exactly once as an INDEX object.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OWNER = ? AND OBJECT_NAME = ? AND OBJECT_TYPE = 'INDEX'"), {owner, index}).toInt(), 1);
        // The index must also have a storage segment with a positive size.
        QVERIFY(db().value(QStringLiteral("SELECT BYTES FROM SYS.DBA_SEGMENTS WHERE OWNER = ? AND SEGMENT_NAME = ? AND SEGMENT_TYPE = 'INDEX'"), {owner, index}).toLongLong() > 0);
    }

    void viewTextIsTheQuery()
    {
        // TEXT must hold the view's query itself, from its select list to its WHERE clause, with
        // no CREATE VIEW prefix.
        const QString text = db().value(QStringLiteral("SELECT TEXT FROM SYS.ALL_VIEWS WHERE OWNER = 'PO' AND VIEW_NAME = 'PO_HEADERS'")).toString();
        QVERIFY2(text.startsWith(u"SELECT PO_HEADER_ID"), qPrintable(text));
        QVERIFY2(text.endsWith(u"WHERE ORG_ID = 204"), qPrintable(text));
        // TEXT_LENGTH counts UTF-8 bytes, not characters. A 50-character text with one two-byte
        // letter must report 51.
        QCOMPARE(db().value(QStringLiteral("SELECT TEXT_LENGTH FROM SYS.ALL_VIEWS WHERE OWNER = 'PO' AND VIEW_NAME = 'PO_HEADERS'")).toInt(), text.toUtf8().size());
    }

    void objectBaseTableFollowsTheObjects()
    {
        // OBJ$ must hold one row per ALL_OBJECTS row. The name is quoted because of the $ sign, as
        // are OBJ# and TYPE# below.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.\"OBJ$\"")).toLongLong(),
                 db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS")).toLongLong());
        // Joins through OBJECT_ID = OBJ# to compare the timestamps of SCOTT.EMP in both places.
        const QList<QVariantList> emp = db().rows(QStringLiteral(
            "SELECT O.CREATED, B.CTIME, O.LAST_DDL_TIME, B.MTIME, B.\"TYPE#\" FROM SYS.ALL_OBJECTS O JOIN SYS.\"OBJ$\" B ON B.\"OBJ#\" = O.OBJECT_ID "
            "WHERE O.OWNER = 'SCOTT' AND O.OBJECT_NAME = 'EMP' AND O.OBJECT_TYPE = 'TABLE'"));
        QCOMPARE(emp.size(), 1);
        // QVariant comparison takes type and value, so CREATED and CTIME must agree in both, and
        // so must LAST_DDL_TIME and MTIME.
        QCOMPARE(emp.first().at(0), emp.first().at(1));
        QCOMPARE(emp.first().at(2), emp.first().at(3));
        QCOMPARE(emp.first().at(4).toInt(), 2);
    }

    void dualHasOneRow()
    {
        // SELECT * must return exactly one row with one column holding X.
        const QList<QVariantList> rows = db().rows(QStringLiteral("SELECT * FROM sys.dual"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first(), QVariantList{QStringLiteral("X")});
        // A mixed-case name without an owner prefix must still find the same table from the logon.
        QCOMPARE(db().value(QStringLiteral("SELECT DUMMY FROM Dual")).toString(), QStringLiteral("X"));
    }

    void logonOwnerSeesOtherOwnersUnqualified_data()
    {
        // The statements mix case and qualification, and name tables and views of owners other
        // than APPS.
        QTest::addColumn<QString>("sql");
        QTest::newRow("foundation table") << "SELECT COUNT(*) FROM Fnd_Application";
        QTest::newRow("suite table in lower case") << "SELECT COUNT(*) FROM krv_tables";
        QTest::newRow("dictionary qualified") << "SELECT COUNT(*) FROM sys.all_users";
        QTest::newRow("dictionary unqualified") << "SELECT COUNT(*) FROM All_Objects";
        QTest::newRow("view of another owner") << "SELECT COUNT(*) FROM FND_APPLICATION_VL";
    }

    void logonOwnerSeesOtherOwnersUnqualified()
    {
        QFETCH(QString, sql);
        // The returned rows are ignored; only whether the statement ran without error matters.
        db().rows(sql);
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
    }

    void suiteSchemaHasItsColumns_data()
    {
        // One row per table and column, tagged TABLE.COLUMN, so each missing column is reported
        // separately.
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
        // Structured bindings unpack each pair into the table name and its column list.
        for (const auto &[table, columns] : tables) {
            // Each column becomes its own data row.
            for (const QString &column : columns)
                QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QLatin1String(table), column))) << QString::fromLatin1(table) << column;
        }
    }

    void suiteSchemaHasItsColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The column must exist in the real KRV file, not just in the dictionary.
        QVERIFY2(columnsOf(QStringLiteral("KRV"), table).contains(column), "missing in the owner file");
        // The column must also be listed exactly once in ALL_TAB_COLUMNS.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = 'KRV' AND TABLE_NAME = ? AND COLUMN_NAME = ?"), {table, column}).toInt(), 1);
    }

    void searchDetailsShowTheirFieldsInOrder()
    {
        // The reporting browser selects A.* and relies on the first fields' order.
        const QStringList columns = columnsOf(QStringLiteral("KRV"), QStringLiteral("KRV_SEARCHES"));
        // Only the first ten positions are fixed. COLUMN_ALIAS may sit anywhere after them.
        QCOMPARE(columns.mid(0, 10), (QStringList{"TABLE_NAME", "COLUMN_NAME", "COLUMN_SUMMARY", "APPLICATION_ID", "TABLE_ID",
                                                  "KRV_FLAG", "COLUMN_ID", "SEARCH_WORD", "SEARCH_ID", "OWNER"}));
    }

    void columnsThatStatementsNameUnqualified_data()
    {
        // Statements join several tables and name some columns without a table alias;
        // such a column must exist in exactly one of the joined tables.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("owningTable");
        QTest::addColumn<QStringList>("otherTables");

        // Each row names the table that owns the column and the tables joined with it that must
        // not have it.
        QTest::newRow("installed flag") << "INSTALLED_FLAG" << "FND_LANGUAGES" << QStringList{"FND_APPLICATION", "FND_APPLICATION_TL"};
        QTest::newRow("nls language") << "NLS_LANGUAGE" << "FND_LANGUAGES" << QStringList{"FND_APPLICATION", "FND_APPLICATION_TL"};
        QTest::newRow("program short name") << "CONCURRENT_PROGRAM_NAME" << "FND_CONCURRENT_PROGRAMS" << QStringList{"FND_CONCURRENT_REQUESTS"};
        QTest::newRow("completion date") << "ACTUAL_COMPLETION_DATE" << "FND_CONCURRENT_REQUESTS" << QStringList{"FND_CONCURRENT_PROGRAMS"};
        // Adds one row per FND_COLUMNS column, tagged with the column's name, each checked against
        // FND_TABLES.
        for (const char *column : {"COLUMN_NAME", "COLUMN_SEQUENCE", "COLUMN_TYPE", "WIDTH", "NULL_ALLOWED_FLAG", "PRECISION", "SCALE"})
            QTest::newRow(column) << column << "FND_COLUMNS" << QStringList{"FND_TABLES"};
    }

    void columnsThatStatementsNameUnqualified()
    {
        QFETCH(QString, column);
        QFETCH(QString, owningTable);
        QFETCH(QStringList, otherTables);
        // The column must exist in the owning table.
        QVERIFY(columnsOf(QStringLiteral("APPLSYS"), owningTable).contains(column));
        // The column must be missing from every other joined table, so naming it without an alias
        // cannot be ambiguous.
        for (const QString &other : otherTables)
            QVERIFY2(!columnsOf(QStringLiteral("APPLSYS"), other).contains(column), qPrintable(other));
    }

    void crossOwnerReferencesHoldTogether_data()
    {
        // Both columns are written as OWNER.TABLE.COLUMN, and parent is the column the child's
        // values must be found in.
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
        // The parent can be a dictionary view, so registered tables are checked against the tables
        // that actually exist.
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
        // c and p split into owner, table and column.
        const QStringList c = child.split(u'.');
        const QStringList p = parent.split(u'.');
        // Flexfield parameter tables of the concurrent manager are not tables of the demo.
        const QString extra = c.at(2) == u"APPLICATION_TABLE_NAME" && c.at(1) == u"FND_DESCRIPTIVE_FLEXS"
            ? QStringLiteral(" AND X.APPLICATION_TABLE_NAME <> 'FND_SRS_MASTER'") : QString();
        // %7 sits right after IS NOT NULL, so it adds the exemption clause or nothing. Parent
        // NULLs are filtered because NOT IN with a NULL in the list is never true. With children
        // {1, 5} and parents {1, NULL}, 5 would not be reported. DISTINCT lists each orphan value
        // once.
        const QList<QVariantList> orphans = db().rows(QStringLiteral(
            "SELECT DISTINCT X.%3 FROM \"%1\".%2 X WHERE X.%3 IS NOT NULL%7 AND X.%3 NOT IN (SELECT Y.%6 FROM \"%4\".%5 Y WHERE Y.%6 IS NOT NULL)")
            .arg(db().schema(c.at(0)), c.at(1), c.at(2), db().schema(p.at(0)), p.at(1), p.at(2), extra));
        // Checked first so that a query that fails to run cannot pass as one that found no
        // orphans.
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
        // The message names the child column and the first orphan value.
        QVERIFY2(orphans.isEmpty(), qPrintable(QStringLiteral("%1 has no parent for %2").arg(child, orphans.value(0).value(0).toString())));
    }

    void codeObjectsHaveTheirSource()
    {
        // Lists the six kinds of stored code unit, each expected to have lines in ALL_SOURCE.
        const QList<QVariantList> objects = db().rows(QStringLiteral(
            "SELECT OWNER, OBJECT_NAME, OBJECT_TYPE FROM SYS.ALL_OBJECTS "
            "WHERE OBJECT_TYPE IN ('PACKAGE', 'PACKAGE BODY', 'PROCEDURE', 'FUNCTION', 'TYPE', 'TYPE BODY')"));
        // A lower bound: more code objects still pass, while an empty or nearly empty dictionary
        // fails.
        QVERIFY(objects.size() >= 10);
        for (const QVariantList &object : objects) {
            // Builds an OWNER.NAME TYPE label used in each failure message.
            const QString where = object.at(0).toString() + u'.' + object.at(1).toString() + u' ' + object.at(2).toString();
            // Bound in order to owner, name and type. Ordering by LINE lets the loop expect row i
            // to hold line i + 1.
            const QList<QVariantList> lines = db().rows(QStringLiteral("SELECT LINE, TEXT FROM SYS.ALL_SOURCE WHERE OWNER = ? AND NAME = ? AND TYPE = ? ORDER BY LINE"),
                                                        {object.at(0), object.at(1), object.at(2)});
            QVERIFY2(!lines.isEmpty(), qPrintable(where));
            // The stored source starts with the kind and the name, without CREATE.
            QVERIFY2(lines.first().at(1).toString().startsWith(object.at(2).toString() + u' ' + object.at(1).toString()), qPrintable(where));
            for (int i = 0; i < lines.size(); ++i) {
                QVERIFY2(lines.at(i).at(0).toInt() == i + 1, qPrintable(where));
                // Every line ends in its own newline, so joining lines in order rebuilds the
                // source.
                QVERIFY2(lines.at(i).at(1).toString().endsWith(u'\n'), qPrintable(where));
            }
        }
    }

    // A correlated subquery counts each object's ALL_ERRORS rows by owner, name and type next to
    // its STATUS.
    void compileErrorsPointIntoTheSource()
    {
        // INVALID code objects have errors, VALID ones none, and each error names a
        // line and position of the object's source.
        const QList<QVariantList> objects = db().rows(QStringLiteral(
            "SELECT OWNER, OBJECT_NAME, OBJECT_TYPE, STATUS, (SELECT COUNT(*) FROM SYS.ALL_ERRORS E WHERE E.OWNER = O.OWNER "
            "AND E.NAME = O.OBJECT_NAME AND E.TYPE = O.OBJECT_TYPE) FROM SYS.ALL_OBJECTS O "
            "WHERE OBJECT_TYPE IN ('PACKAGE', 'PACKAGE BODY', 'PROCEDURE', 'FUNCTION', 'TYPE', 'TYPE BODY')"));
        // Counts every object whose STATUS is not VALID.
        int invalid = 0;
        for (const QVariantList &object : objects) {
            const bool isValid = object.at(3).toString() == u"VALID";
            invalid += isValid ? 0 : 1;
            // Zero errors must go exactly with VALID. Either mismatch fails with the object's
            // name.
            QVERIFY2((object.at(4).toInt() == 0) == isValid, qPrintable(object.at(1).toString()));
        }
        // At least two invalid objects, so the position checks below have rows to examine.
        QVERIFY(invalid >= 2);
        // The LEFT JOIN gives a null S.TEXT when no source line matches the error's line. A
        // POSITION past the end of the line is reported as well.
        const QList<QVariantList> misplaced = db().rows(QStringLiteral(
            "SELECT E.NAME, E.LINE FROM SYS.ALL_ERRORS E LEFT JOIN SYS.ALL_SOURCE S ON S.OWNER = E.OWNER AND S.NAME = E.NAME "
            "AND S.TYPE = E.TYPE AND S.LINE = E.LINE WHERE S.TEXT IS NULL OR E.POSITION > LENGTH(S.TEXT)"));
        // value() returns a default out of range, so the message can be built even when the list
        // is empty.
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.value(0).value(0).toString()));
        // The first error of the package body points at the component that does not exist.
        const QString line = db().value(QStringLiteral(
            "SELECT substr(S.TEXT, E.POSITION, 8) FROM SYS.ALL_ERRORS E JOIN SYS.ALL_SOURCE S ON S.OWNER = E.OWNER AND S.NAME = E.NAME "
            "AND S.TYPE = E.TYPE AND S.LINE = E.LINE WHERE E.NAME = 'XX_PO_UTIL' AND E.SEQUENCE = 1")).toString();
        // substr is 1-based like POSITION and takes 8 characters, the length of buyer_id.
        QCOMPARE(line, QStringLiteral("buyer_id"));
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("packageName");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("overload");
        // Each entry is position:name:type:mode in SEQUENCE order, and position 0 with no name is
        // a function's result.
        QTest::addColumn<QStringList>("arguments"); // position:name:type:mode

        QTest::newRow("procedure with IN and OUT") << "APPS" << "" << "XX_GET_VENDOR_NAME" << ""
                                                   << QStringList{"1:P_ID:NUMBER:IN", "2:P_NAME:VARCHAR2:OUT"};
        QTest::newRow("function with IN OUT") << "APPS" << "" << "XX_NEXT_BUSINESS_DAY" << ""
                                              << QStringList{"0::NUMBER:OUT", "1:P_DATE:DATE:IN/OUT", "2:P_DAYS:NUMBER:IN"};
        // A parameterless unit has one row at position 1 whose null fields print as empty, giving
        // 1:::.
        QTest::newRow("procedure without arguments") << "APPS" << "" << "XX_PURGE_INTERFACE_ERRORS" << "" << QStringList{"1:::"};
        // The overload value selects which of the two INVOICE_TOTAL parameter lists is read.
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
        // IFNULL maps a null package name or overload to an empty string so the empty strings in
        // the data rows can match with =.
        const QList<QVariantList> rows = db().rows(QStringLiteral(
            "SELECT A.POSITION, A.ARGUMENT_NAME, A.DATA_TYPE, A.IN_OUT, O.OBJECT_NAME, O.OBJECT_TYPE FROM SYS.ALL_ARGUMENTS A "
            "JOIN SYS.ALL_OBJECTS O ON O.OBJECT_ID = A.OBJECT_ID WHERE A.OWNER = ? AND IFNULL(A.PACKAGE_NAME, '') = ? "
            "AND A.OBJECT_NAME = ? AND IFNULL(A.OVERLOAD, '') = ? ORDER BY A.SEQUENCE"), {owner, packageName, objectName, overload});
        QStringList arguments;
        for (const QVariantList &row : rows) {
            // Null columns convert to empty strings in the position:name:type:mode text.
            arguments.append(QStringLiteral("%1:%2:%3:%4").arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString()));
            // A packaged unit carries its package's id, a stand-alone unit its own.
            QCOMPARE(row.at(4).toString(), packageName.isEmpty() ? objectName : packageName);
        }
        // The whole list is compared, so a missing, extra or reordered argument fails.
        QTEST(arguments, "arguments");
    }

    void dictionaryReferencesPointAtObjects_data()
    {
        // Rows that name another dictionary object by owner, name and type.
        QTest::addColumn<QString>("sql");
        QTest::newRow("dependencies: referenced") << "SELECT D.REFERENCED_OWNER || '.' || D.REFERENCED_NAME || ' ' || D.REFERENCED_TYPE FROM SYS.ALL_DEPENDENCIES D "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = D.REFERENCED_OWNER AND O.OBJECT_NAME = D.REFERENCED_NAME AND O.OBJECT_TYPE = D.REFERENCED_TYPE)";
        QTest::newRow("dependencies: referencing") << "SELECT D.OWNER || '.' || D.NAME || ' ' || D.TYPE FROM SYS.ALL_DEPENDENCIES D "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = D.OWNER AND O.OBJECT_NAME = D.NAME AND O.OBJECT_TYPE = D.TYPE)";
        // A synonym fails when its target owner and name match no object, or when it has no
        // SYNONYM object row of its own.
        QTest::newRow("synonyms") << "SELECT S.OWNER || '.' || S.SYNONYM_NAME FROM SYS.ALL_SYNONYMS S "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = S.TABLE_OWNER AND O.OBJECT_NAME = S.TABLE_NAME) "
            "OR NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = S.OWNER AND O.OBJECT_NAME = S.SYNONYM_NAME AND O.OBJECT_TYPE = 'SYNONYM')";
        QTest::newRow("sequences") << "SELECT S.SEQUENCE_OWNER || '.' || S.SEQUENCE_NAME FROM SYS.ALL_SEQUENCES S "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OWNER = S.SEQUENCE_OWNER AND O.OBJECT_NAME = S.SEQUENCE_NAME AND O.OBJECT_TYPE = 'SEQUENCE')";
        // Only source rows need a trigger. A trigger without source, such as EMP_SAL_CHECK, is
        // allowed.
        QTest::newRow("trigger source") << "SELECT S.OWNER || '.' || S.NAME FROM SYS.ALL_SOURCE S WHERE S.TYPE = 'TRIGGER' "
            "AND NOT EXISTS (SELECT 1 FROM SYS.ALL_TRIGGERS T WHERE T.OWNER = S.OWNER AND T.TRIGGER_NAME = S.NAME)";
        QTest::newRow("snapshot containers") << "SELECT S.OWNER || '.' || S.NAME FROM SYS.ALL_SNAPSHOTS S "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_TABLES T WHERE T.OWNER = S.OWNER AND T.TABLE_NAME = S.TABLE_NAME)";
        // OBJECT_ID must name a package, type, procedure or function of the same owner. A PACKAGE
        // BODY does not qualify.
        QTest::newRow("argument owners") << "SELECT A.OWNER || '.' || A.OBJECT_NAME FROM SYS.ALL_ARGUMENTS A "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_OBJECTS O WHERE O.OBJECT_ID = A.OBJECT_ID AND O.OWNER = A.OWNER "
            "AND O.OBJECT_TYPE IN ('PACKAGE', 'TYPE', 'PROCEDURE', 'FUNCTION'))";
        QTest::newRow("comments") << "SELECT C.OWNER || '.' || C.TABLE_NAME || '.' || C.COLUMN_NAME FROM SYS.ALL_COL_COMMENTS C "
            "WHERE NOT EXISTS (SELECT 1 FROM SYS.ALL_TAB_COLUMNS T WHERE T.OWNER = C.OWNER AND T.TABLE_NAME = C.TABLE_NAME AND T.COLUMN_NAME = C.COLUMN_NAME)";
    }

    void dictionaryReferencesPointAtObjects()
    {
        QFETCH(QString, sql);
        const QList<QVariantList> dangling = db().rows(sql);
        // Checked before emptiness, so a query that did not run cannot pass as clean.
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
        // The body references its own specification and DUAL both as a synonym and as a table.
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
        // ORDER BY 1 sorts on the NAME TYPE text, which is why the expected lists are
        // alphabetical.
        for (const QVariantList &row : db().rows(QStringLiteral("SELECT REFERENCED_NAME || ' ' || REFERENCED_TYPE FROM SYS.ALL_DEPENDENCIES "
                                                                "WHERE OWNER = ? AND NAME = ? AND TYPE = ? ORDER BY 1"), {owner, name, type}))
            references.append(row.first().toString());
        QTEST(references, "references");
    }

    void triggers_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("triggerType");
        QTest::addColumn<QString>("event");
        // hasSource tells whether ALL_SOURCE has lines for the trigger. The other checks apply to
        // every row.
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
        // Owner and trigger name must identify exactly one row.
        QCOMPARE(rows.size(), 1);
        // The trigger's table belongs to the trigger's own owner.
        QCOMPARE(rows.first().at(0).toString(), owner);
        QTEST(rows.first().at(1).toString(), "table");
        QTEST(rows.first().at(2).toString(), "triggerType");
        QTEST(rows.first().at(3).toString(), "event");
        QCOMPARE(rows.first().at(4).toString(), QStringLiteral("ENABLED"));
        // DESCRIPTION begins with the trigger name and a newline.
        QVERIFY(rows.first().at(5).toString().startsWith(trigger + u'\n'));
        QVERIFY(rows.first().at(6).toString().startsWith(u"BEGIN"));
        // Each of these triggers has a non-empty WHEN clause.
        QVERIFY(!rows.first().at(7).toString().isEmpty());
        QFETCH(bool, hasSource);
        // The source count is reduced to a bool before it is compared with hasSource.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_SOURCE WHERE OWNER = ? AND NAME = ? AND TYPE = 'TRIGGER'"), {owner, trigger}).toInt() > 0, hasSource);
    }

    void sequencesAreAheadOfTheirIds_data()
    {
        // Both values are dotted so that they can be split into their parts.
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
        // s holds owner and name; c holds owner, table and column.
        const QStringList s = sequence.split(u'.');
        const QStringList c = column.split(u'.');
        const QVariant last = db().value(QStringLiteral("SELECT LAST_NUMBER FROM SYS.ALL_SEQUENCES WHERE SEQUENCE_OWNER = ? AND SEQUENCE_NAME = ?"), {s.at(0), s.at(1)});
        // Identifiers cannot be bound, so the column, the quoted schema from schema() and the
        // table are pasted into the SQL text.
        const QVariant used = db().value(QStringLiteral("SELECT MAX(%1) FROM \"%2\".%3").arg(c.at(2), db().schema(c.at(0)), c.at(1)));
        // Null on either side means a missing sequence, an empty table or a failed query. The last
        // error is shown for the third case.
        QVERIFY2(!last.isNull() && !used.isNull(), qPrintable(db().lastError()));
        // The sequence must stand strictly above the largest id. Ids up to 1000 need a LAST_NUMBER
        // of at least 1001.
        QVERIFY2(last.toLongLong() > used.toLongLong(), qPrintable(QStringLiteral("%1 at %2, ids up to %3").arg(sequence).arg(last.toLongLong()).arg(used.toLongLong())));
    }

    void snapshotsHoldTheirLastRefresh()
    {
        // Ordering by name keeps failures in a stable order.
        const QList<QVariantList> snapshots = db().rows(QStringLiteral("SELECT NAME, ERROR, STATUS FROM SYS.ALL_SNAPSHOTS ORDER BY NAME"));
        QCOMPARE(snapshots.size(), 2);
        for (const QVariantList &snapshot : snapshots) {
            // ERROR 0 goes together with VALID, and a nonzero ERROR with any other status.
            QCOMPARE(snapshot.at(1).toInt() == 0, snapshot.at(2).toString() == u"VALID");
            // The unqualified snapshot name must resolve as a table from the logon and hold rows.
            QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(snapshot.at(0).toString())).toInt() > 0);
        }
    }

    void everyColumnHasACommentRow()
    {
        // One comment row per column in count. The comments query in
        // dictionaryReferencesPointAtObjects covers comments on unknown columns.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_COL_COMMENTS")).toLongLong(),
                 db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS")).toLongLong());
        QCOMPARE(db().value(QStringLiteral("SELECT COMMENTS FROM SYS.ALL_COL_COMMENTS WHERE OWNER = 'PO' AND TABLE_NAME = 'PO_VENDORS' AND COLUMN_NAME = 'SEGMENT1'")).toString(),
                 QStringLiteral("Supplier number"));
        // The comment row for SCOTT.EMP.ENAME exists, but its COMMENTS value is null.
        QVERIFY(db().value(QStringLiteral("SELECT COMMENTS FROM SYS.ALL_COL_COMMENTS WHERE OWNER = 'SCOTT' AND TABLE_NAME = 'EMP' AND COLUMN_NAME = 'ENAME'")).isNull());
    }

    void catalogueTablesAreApplicationsTables()
    {
        // A catalogue table is reported when it has no FND_TABLES row with the same application,
        // id and name; when it is not a real table of its OWNER; when it has no summary; or when
        // its alias is empty.
        const QList<QVariantList> strays = db().rows(QStringLiteral(
            "SELECT K.TABLE_NAME FROM KRV.KRV_TABLES K WHERE NOT EXISTS (SELECT 1 FROM APPLSYS.FND_TABLES F "
            "WHERE F.APPLICATION_ID = K.APPLICATION_ID AND F.TABLE_ID = K.TABLE_ID AND F.TABLE_NAME = K.TABLE_NAME) "
            "OR NOT EXISTS (SELECT 1 FROM SYS.ALL_TABLES T WHERE T.OWNER = K.OWNER AND T.TABLE_NAME = K.TABLE_NAME) "
            "OR K.TABLE_SUMMARY IS NULL OR K.ALIAS = ''"));
        QVERIFY2(strays.isEmpty(), qPrintable(strays.value(0).value(0).toString()));
        // At least fifteen catalogue tables.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_TABLES")).toInt() >= 15);
        // COUNT(DISTINCT) skips nulls and repeats, so equal counts mean every alias is present and
        // unique.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(DISTINCT ALIAS) FROM KRV.KRV_TABLES")), db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_TABLES")));
    }

    void joinAliasesAreTheTablesAliases()
    {
        // Generated join clauses are valid only when the aliases match, blanks trimmed.
        const QList<QVariantList> mismatches = db().rows(QStringLiteral(
            "SELECT J.FOREIGN_KEY_ID FROM KRV.KRV_JOINS J JOIN KRV.KRV_TABLES P ON P.TABLE_ID = J.PRIMARY_TABLE_ID "
            "JOIN KRV.KRV_TABLES F ON F.TABLE_ID = J.FOREIGN_TABLE_ID "
            "WHERE RTRIM(J.PRIMARY_ALIAS, ' ') <> P.ALIAS OR RTRIM(J.FOREIGN_ALIAS, ' ') <> F.ALIAS "
            "OR J.PRIMARY_TABLE_NAME <> P.TABLE_NAME OR J.FOREIGN_TABLE_NAME <> F.TABLE_NAME"));
        // Mismatches are reported by FOREIGN_KEY_ID. RTRIM strips only trailing blanks, so an
        // alias stored as 'AB  ' matches AB but ' AB' does not.
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.value(0).value(0).toString()));
        // At least one join stores a blank-padded alias, so the trimming in the query is
        // exercised.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_JOINS WHERE PRIMARY_ALIAS <> RTRIM(PRIMARY_ALIAS, ' ')")).toInt() > 0);
        // At least one alias is stored without padding too, so both forms are covered.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_JOINS WHERE PRIMARY_ALIAS = RTRIM(PRIMARY_ALIAS, ' ')")).toInt() > 0);
        // At least one join uses GL_CODE_COMBINATIONS as its primary table.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_JOINS WHERE PRIMARY_TABLE_NAME = 'GL_CODE_COMBINATIONS'")).toInt() > 0);
    }

    void joinsConnectRealColumnsAndRows()
    {
        // Each join's owners come from KRV_TABLES, since KRV_JOINS names tables but not their
        // owners.
        const QList<QVariantList> joins = db().rows(QStringLiteral(
            "SELECT J.FOREIGN_KEY_ID, P.OWNER, J.PRIMARY_TABLE_NAME, J.PRIMARY_COLUMN_NAME, F.OWNER, J.FOREIGN_TABLE_NAME, J.FOREIGN_COLUMN_NAME "
            "FROM KRV.KRV_JOINS J JOIN KRV.KRV_TABLES P ON P.TABLE_ID = J.PRIMARY_TABLE_ID JOIN KRV.KRV_TABLES F ON F.TABLE_ID = J.FOREIGN_TABLE_ID"));
        // A lower bound, so that adding joins keeps the test passing.
        QVERIFY(joins.size() >= 30);
        for (const QVariantList &join : joins) {
            // Failures are labelled with the join's FOREIGN_KEY_ID.
            const QString where = QStringLiteral("join %1").arg(join.at(0).toInt());
            // The primary column must exist in the real file of its table.
            QVERIFY2(columnsOf(join.at(1).toString(), join.at(2).toString()).contains(join.at(3).toString()), qPrintable(where));
            // The foreign column must exist in the real file of its table.
            QVERIFY2(columnsOf(join.at(4).toString(), join.at(5).toString()).contains(join.at(6).toString()), qPrintable(where));
            // Every value on the foreign side finds its row on the primary side.
            const QVariant orphans = db().value(QStringLiteral(
                "SELECT COUNT(*) FROM \"%1\".%2 F WHERE F.%3 IS NOT NULL AND F.%3 NOT IN (SELECT P.%6 FROM \"%4\".%5 P)")
                .arg(db().schema(join.at(4).toString()), join.at(5).toString(), join.at(6).toString(),
                     db().schema(join.at(1).toString()), join.at(2).toString(), join.at(3).toString()));
            // The message adds the last error, so a count query that did not run shows its error.
            QVERIFY2(orphans.toInt() == 0, qPrintable(where + u' ' + db().lastError()));
        }
    }

    void foreignKeysBetweenCatalogueTablesAreJoins()
    {
        // Column pairs are formed by matching POSITION between the foreign key and the referenced
        // key, so a two-column key needs two KRV_JOINS rows. Only tables listed in KRV_TABLES are
        // considered, and they are compared by table name alone.
        const QList<QVariantList> missing = db().rows(QStringLiteral(
            "SELECT C.CONSTRAINT_NAME FROM SYS.ALL_CONSTRAINTS C "
            "JOIN SYS.ALL_CONSTRAINTS R ON R.OWNER = C.R_OWNER AND R.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME "
            "JOIN SYS.ALL_CONS_COLUMNS CC ON CC.OWNER = C.OWNER AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME "
            "JOIN SYS.ALL_CONS_COLUMNS RC ON RC.OWNER = R.OWNER AND RC.CONSTRAINT_NAME = R.CONSTRAINT_NAME AND RC.POSITION = CC.POSITION "
            "WHERE C.CONSTRAINT_TYPE = 'R' "
            "AND C.TABLE_NAME IN (SELECT TABLE_NAME FROM KRV.KRV_TABLES) AND R.TABLE_NAME IN (SELECT TABLE_NAME FROM KRV.KRV_TABLES) "
            "AND NOT EXISTS (SELECT 1 FROM KRV.KRV_JOINS J WHERE J.FOREIGN_TABLE_NAME = C.TABLE_NAME AND J.FOREIGN_COLUMN_NAME = CC.COLUMN_NAME "
            "                AND J.PRIMARY_TABLE_NAME = R.TABLE_NAME AND J.PRIMARY_COLUMN_NAME = RC.COLUMN_NAME)"));
        // The first foreign key without a matching join is named.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.value(0).value(0).toString()));
    }

    void searchRowsFollowTheirTermsAndTables()
    {
        // The LEFT JOINs leave nulls where a related row is missing, and IS NOT compares with
        // nulls counted as values. A null K.TABLE_NAME against a set S.TABLE_NAME is therefore
        // reported. IFNULL keeps a null SEARCH_ID from nulling the whole || label.
        const QList<QVariantList> strays = db().rows(QStringLiteral(
            "SELECT S.TABLE_NAME || '.' || S.COLUMN_NAME || ' ' || IFNULL(S.SEARCH_ID, '') FROM KRV.KRV_SEARCHES S "
            "LEFT JOIN KRV.KRV_QUICKPICKS Q ON Q.SEARCH_ID = S.SEARCH_ID "
            "LEFT JOIN KRV.KRV_TABLES K ON K.TABLE_ID = S.TABLE_ID AND K.APPLICATION_ID = S.APPLICATION_ID "
            "LEFT JOIN APPLSYS.FND_COLUMNS F ON F.APPLICATION_ID = S.APPLICATION_ID AND F.TABLE_ID = S.TABLE_ID AND F.COLUMN_NAME = S.COLUMN_NAME "
            "WHERE K.TABLE_NAME IS NOT S.TABLE_NAME OR K.OWNER IS NOT S.OWNER OR F.COLUMN_ID IS NOT S.COLUMN_ID "
            "OR (S.SEARCH_ID IS NOT NULL AND (Q.SEARCH_WORD IS NOT S.SEARCH_WORD OR Q.KRV_FLAG IS NOT S.KRV_FLAG OR Q.APPLICATION_ID <> S.APPLICATION_ID)) "
            "OR (S.SEARCH_ID IS NULL AND (S.SEARCH_WORD IS NOT NULL OR S.KRV_FLAG IS NOT NULL)) "
            "OR S.COLUMN_SUMMARY IS NULL OR S.COLUMN_ALIAS IS NULL"));
        // Checked first so that a failing query cannot pass as one with no strays.
        QVERIFY2(db().lastError().isEmpty(), qPrintable(db().lastError()));
        // The first stray row is shown as TABLE.COLUMN followed by its search id.
        QVERIFY2(strays.isEmpty(), qPrintable(strays.value(0).value(0).toString()));
        // Every catalogue table offers searchable columns to the join builder.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_TABLES K WHERE NOT EXISTS (SELECT 1 FROM KRV.KRV_SEARCHES S WHERE S.TABLE_ID = K.TABLE_ID)")).toInt(), 0);
    }

    void termsOfTheThreeKinds_data()
    {
        QTest::addColumn<QString>("flag");
        // A LIKE pattern. SEGMENT_ matches SEGMENT plus exactly one character, such as SEGMENT1
        // but not SEGMENT10, and % matches any name.
        QTest::addColumn<QString>("columnPattern"); // what the term's columns look like
        QTest::newRow("key flexfield value") << "K" << "SEGMENT_";
        QTest::newRow("descriptive flexfield value") << "D" << "ATTRIBUTE%";
        // With % every column name matches, so for plain search words only the first two checks
        // constrain anything.
        QTest::newRow("search word") << "" << "%";
    }

    void termsOfTheThreeKinds()
    {
        QFETCH(QString, flag);
        QFETCH(QString, columnPattern);
        // IFNULL lets the empty flag of the search-word row match terms whose KRV_FLAG is null.
        const QString sameFlag = QStringLiteral("IFNULL(Q.KRV_FLAG, '') = ?");
        // At least three terms of each kind.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_QUICKPICKS Q WHERE %1").arg(sameFlag), {flag}).toInt() >= 3);
        // Each term leads to columns, of the kind its flag says.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_QUICKPICKS Q WHERE %1 AND NOT EXISTS "
                                           "(SELECT 1 FROM KRV.KRV_SEARCHES S WHERE S.SEARCH_ID = Q.SEARCH_ID)").arg(sameFlag), {flag}).toInt(), 0);
        // No term of the kind may lead to a column whose name falls outside the pattern.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_QUICKPICKS Q JOIN KRV.KRV_SEARCHES S ON S.SEARCH_ID = Q.SEARCH_ID "
                                           "WHERE %1 AND S.COLUMN_NAME NOT LIKE ?").arg(sameFlag), {flag, columnPattern}).toInt(), 0);
    }

    void summariesAreRichText()
    {
        // The LEFT JOIN keeps tables without a summary row. Their null text turns into an empty
        // string, which fails the first check.
        const QList<QVariantList> summaries = db().rows(QStringLiteral(
            "SELECT K.TABLE_NAME, K.TABLE_SUMMARY, S.TABLE_SUMMARY FROM KRV.KRV_TABLES K "
            "LEFT JOIN KRV.KRV_TABLE_SUMMARIES S ON S.TABLE_ID = K.TABLE_ID AND S.APPLICATION_ID = K.APPLICATION_ID"));
        for (const QVariantList &row : summaries) {
            const QString text = row.at(2).toString();
            // The text must start with the rich-text header and, after trimming, end with a
            // closing brace.
            QVERIFY2(text.startsWith(u"{\\rtf1") && text.trimmed().endsWith(u'}'), qPrintable(row.at(0).toString()));
            // Opening and closing braces must be equal in number. Only the counts are compared,
            // not the nesting.
            QVERIFY2(text.count(u'{') == text.count(u'}'), qPrintable(row.at(0).toString()));
            // Each summary must mention its own table name.
            QVERIFY2(text.contains(row.at(0).toString()), qPrintable(row.at(0).toString()));
            // The copy in KRV_TABLES must equal the one in KRV_TABLE_SUMMARIES exactly.
            QCOMPARE(row.at(1).toString(), text);
        }
    }

    void tableAccessesNameRegisteredPrograms()
    {
        // An access row is reported when its table id names another table, when no executable has
        // that file name and method code, or when its type is not a CP_EXECUTION_METHOD_CODE
        // lookup code. IS NOT also reports a table id that is missing from KRV_TABLES.
        const QList<QVariantList> strays = db().rows(QStringLiteral(
            "SELECT A.TABLE_NAME || ' ' || A.EXECUTION_FILE_NAME FROM KRV.KRV_TABLE_ACCESSES A "
            "LEFT JOIN KRV.KRV_TABLES K ON K.TABLE_ID = A.TABLE_ID AND K.APPLICATION_ID = A.APPLICATION_ID "
            "WHERE K.TABLE_NAME IS NOT A.TABLE_NAME "
            "OR NOT EXISTS (SELECT 1 FROM APPLSYS.FND_EXECUTABLES E WHERE E.EXECUTION_FILE_NAME = A.EXECUTION_FILE_NAME "
            "               AND E.EXECUTION_METHOD_CODE = A.EXECUTABLE_TYPE) "
            "OR NOT EXISTS (SELECT 1 FROM APPLSYS.FND_LOOKUP_VALUES L WHERE L.LOOKUP_TYPE = 'CP_EXECUTION_METHOD_CODE' "
            "               AND L.LOOKUP_CODE = A.EXECUTABLE_TYPE)"));
        // The first stray is shown as table name and file name.
        QVERIFY2(strays.isEmpty(), qPrintable(strays.value(0).value(0).toString()));
        // At least four different executable types occur among the accesses.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(DISTINCT EXECUTABLE_TYPE) FROM KRV.KRV_TABLE_ACCESSES")).toInt() >= 4);
    }

    void reportsSortIntoTheLayoutOrder()
    {
        // The titles in the order the enabled reports must sort into. The names are sorted in
        // full, so any text before a title decides the order. Concurrent Program Installation
        // Document comes before Application Profile Listing here only because of such a prefix.
        const QStringList layouts{"Accounting Flexfield Structure", "Active Vendor Listing", "Application Login Report",
                                  "Application Printer Report", "Concurrent Program Installation Document",
                                  "Application Profile Listing", "Reports in a Request Group", "Table Summary and Description",
                                  "Reporting Vandrel Search Word Listing", "User Responsibility Listing", "Vendor Tax Listing"};
        const QList<QVariantList> reports = db().rows(QStringLiteral("SELECT REPORT_NAME FROM KRV.KRV_REPORTS WHERE ENABLED = 'Y' ORDER BY REPORT_NAME"));
        // Every enabled report must have exactly one expected title.
        QCOMPARE(reports.size(), layouts.size());
        // Each name only has to end with its title, which leaves room for the leading text.
        for (int i = 0; i < layouts.size(); ++i)
            QVERIFY2(reports.at(i).first().toString().endsWith(layouts.at(i)), qPrintable(reports.at(i).first().toString()));
    }

    void workingTablesStartEmpty()
    {
        // No user queries are stored at the start.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_USER_QUERIES")).toInt(), 0);
        // The plan table is empty at the start.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM KRV.KRV_PLAN_TABLE")).toInt(), 0);
    }

    void dynamicViewsHaveTheirColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Names holding # are compared as written. The columns listed are a subset: the table may
        // have more.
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
        // The real columns come from the SYS file itself, not from the dictionary.
        const QStringList real = columnsOf(QStringLiteral("SYS"), table);
        // Each listed column must exist; extra real columns are allowed.
        for (const QString &column : columns)
            QVERIFY2(real.contains(column), qPrintable(column));
        // The table must hold at least one row.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.%1").arg(table)).toInt() > 0);
    }

    void sqlTextPiecesMakeUpTheStatements()
    {
        // The inner ORDER BY is there so that GROUP_CONCAT joins each statement's pieces in
        // ADDRESS and PIECE order. The LEFT JOIN keeps statements that have no SQLAREA row.
        const QList<QVariantList> statements = db().rows(QStringLiteral(
            "SELECT T.ADDRESS, GROUP_CONCAT(T.SQL_TEXT, ''), MAX(LENGTH(T.SQL_TEXT)), COUNT(*), MAX(T.PIECE), A.SQL_TEXT "
            "FROM (SELECT * FROM SYS.V_$SQLTEXT ORDER BY ADDRESS, PIECE) T "
            "LEFT JOIN SYS.V_$SQLAREA A ON A.ADDRESS = T.ADDRESS AND A.HASH_VALUE = T.HASH_VALUE GROUP BY T.ADDRESS"));
        // Counts statements whose text has no SQLAREA row.
        int withoutArea = 0;
        for (const QVariantList &statement : statements) {
            // No single piece is longer than 64 characters.
            QVERIFY(statement.at(2).toInt() <= 64);
            // Pieces count from 0 with no gap at the top: three pieces must reach PIECE 2.
            QCOMPARE(statement.at(4).toInt(), statement.at(3).toInt() - 1);
            // Statements with an area row must show its SQL_TEXT equal to the first 1000
            // characters of the joined pieces.
            if (statement.at(5).isNull())
                ++withoutArea;
            else
                QCOMPARE(statement.at(1).toString().left(1000), statement.at(5).toString());
        }
        // A lower bound on the number of statements.
        QVERIFY(statements.size() >= 10);
        // Exactly one statement has no SQLAREA row.
        QCOMPARE(withoutArea, 1);
        // At least one statement spans three or more pieces.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.V_$SQLTEXT WHERE PIECE > 1")).toInt() > 0);
    }

    void activeSessionsShowTheirStatements()
    {
        // For each session the query counts the SQLTEXT rows at its SQL_ADDRESS and the processes
        // whose ADDR is its PADDR.
        const QList<QVariantList> sessions = db().rows(QStringLiteral(
            "SELECT S.SID, (SELECT COUNT(*) FROM SYS.V_$SQLTEXT T WHERE T.ADDRESS = S.SQL_ADDRESS), "
            "(SELECT COUNT(*) FROM SYS.V_$PROCESS P WHERE P.ADDR = S.PADDR) FROM SYS.V_$SESSION S"));
        // Sessions whose current statement has text.
        int running = 0;
        for (const QVariantList &session : sessions) {
            running += session.at(1).toInt() > 0 ? 1 : 0;
            // Every session has exactly one process.
            QCOMPARE(session.at(2).toInt(), 1);
        }
        // At least three sessions show a statement.
        QVERIFY(running >= 3);
        // At least one session shows no statement.
        QVERIFY(running < sessions.size());
        // The statistics views find cache and SQL figures of a session.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.V_$SESSTAT A, SYS.V_$SESSION B, SYS.V_$STATNAME C WHERE A.SID = B.SID "
                                          "AND A.\"STATISTIC#\" = C.\"STATISTIC#\" AND B.SID = 12 AND C.CLASS IN (8, 64) AND A.VALUE > 0")).toInt() > 5);
        // The parameter value must match this text exactly.
        QCOMPARE(db().value(QStringLiteral("SELECT VALUE FROM SYS.V_$PARAMETER WHERE NAME = 'user_dump_dest'")).toString(), QStringLiteral("/u01/app/oracle/admin/VIS/udump"));
    }

    void requestsInEveryPhase()
    {
        // All three phase codes P, R and C occur.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(DISTINCT PHASE_CODE) FROM APPLSYS.FND_CONCURRENT_REQUESTS WHERE PHASE_CODE IN ('P', 'R', 'C')")).toInt(), 3);
        // At least eight different status codes occur across the requests.
        QVERIFY(db().value(QStringLiteral("SELECT COUNT(DISTINCT STATUS_CODE) FROM APPLSYS.FND_CONCURRENT_REQUESTS")).toInt() >= 8);
        // The time is bound as text in the yyyy-MM-dd HH:mm:ss form, whose text order follows time
        // order. Adding 60 seconds lets a running request count as started even when its start is
        // up to a minute ahead of this clock.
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

    void accountsUseKnownTablespaces()
    {
        // Each user's default and temporary tablespace must exist.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.DBA_USERS U WHERE U.DEFAULT_TABLESPACE NOT IN (SELECT TABLESPACE_NAME FROM SYS.DBA_TABLESPACES) "
                                           "OR U.TEMPORARY_TABLESPACE NOT IN (SELECT TABLESPACE_NAME FROM SYS.DBA_TABLESPACES)")).toInt(), 0);
        // Each table's tablespace must exist.
        QCOMPARE(db().value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_TABLES T WHERE T.TABLESPACE_NAME NOT IN (SELECT TABLESPACE_NAME FROM SYS.DBA_TABLESPACES)")).toInt(), 0);
    }

    void applicationColumnsFollowTheTables()
    {
        // FND_COLUMNS lists the real columns of each registered table.
        const QList<QVariantList> mismatches = db().rows(QStringLiteral(
            "SELECT T.TABLE_NAME FROM APPLSYS.FND_TABLES T "
            "WHERE (SELECT COUNT(*) FROM APPLSYS.FND_COLUMNS C WHERE C.TABLE_ID = T.TABLE_ID AND C.APPLICATION_ID = T.APPLICATION_ID) "
            "   <> (SELECT COUNT(*) FROM SYS.ALL_TAB_COLUMNS A WHERE A.TABLE_NAME = T.TABLE_NAME)"));
        // Only the counts are compared, not the names. The first registered table whose counts
        // differ is named.
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.value(0).value(0).toString()));
    }
};

QTEST_GUILESS_MAIN(TestDemoDatabase)
#include "test_demo_database.moc"
