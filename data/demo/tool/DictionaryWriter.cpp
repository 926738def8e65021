/*
 * Fills the SYS dictionary tables from the owner schemas that the scripts built, so the dictionary
 * describes every owner. writeUsers runs first and yields the accounts, writeOwner then runs once
 * per account, and writeObjectBaseTable runs last, after any cross-owner scripts. Each insert goes
 * through a RowWriter that is cached per table and column list and uses INSERT OR IGNORE, so a row
 * the scripts already wrote keeps its values. Object ids come from nextObjectId, which steps past
 * ids the scripts used. Creation times are spaced by a per-owner counter that writeOwner resets.
 */
#include "DictionaryWriter.h"

#include "SqliteDatabase.h"
#include "SqlTokens.h"

#include <QMultiHash>
#include <algorithm>

namespace demo {

namespace {

// The day the demo schemas were "installed"; derived timestamps count from it.
const QDateTime kDefaultCreated(QDate(2001, 3, 12), QTime(9, 30, 0));

} // namespace

// Inserts rows into one SYS dictionary table by column names; a row whose key the
// scripts already wrote is left alone (the dictionary tables have unique keys).
class RowWriter {
public:
    // Builds one statement per table and column list, e.g. ALL_USERS with USERNAME, USER_ID,
    // CREATED gives INSERT OR IGNORE INTO "SYS".ALL_USERS ("USERNAME","USER_ID","CREATED") VALUES
    // (?,?,?); values are bound by position, so every write must list them in the column order
    // given here.
    RowWriter(SqliteDatabase &db, const QString &table, const QStringList &columns)
        : m_db(db), m_statement(db, QStringLiteral("INSERT OR IGNORE INTO \"SYS\".%1 (%2) VALUES (%3)")
                              .arg(table, quoted(columns).join(u','),
                                   QStringList(columns.size(), QStringLiteral("?")).join(u',')))
    {
    }
    // True when the row went in, false when a script row with its key was there.
    bool write(const QVariantList &values)
    {
        m_statement.run(values);
        // changes() counts the rows changed by the most recent statement on this connection; an
        // ignored insert changes none. It has to be read before anything else runs on the
        // database.
        return m_db.changes() > 0;
    }

private:
    // Each name is wrapped in double quotes so SQLite reads it as an identifier, e.g. OWNER
    // becomes "OWNER".
    static QStringList quoted(const QStringList &columns)
    {
        QStringList result;
        for (const QString &column : columns)
            result.append(u'"' + column + u'"');
        return result;
    }
    SqliteDatabase &m_db;
    SqliteStatement m_statement;
};

namespace {

// An empty string is stored as SQL NULL, so an absent CHECK condition, WHEN clause or default
// reads as NULL rather than ''.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QString dictionaryDate(const QDateTime &moment)
{
    // The same format that writeUsers parses back from DBA_USERS.CREATED, so script dates and
    // derived dates compare alike.
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Ids are read from ALL_OBJECTS once, here, so the writer has to be built after the scripts have
// written their objects. With m_lastObjectId at 3000, the first derived id is 3001 unless a script
// already used it.
DictionaryWriter::DictionaryWriter(SqliteDatabase &db) : m_db(db)
{
    // Derived objects are numbered from here on, around the ids that scripts gave theirs.
    m_lastObjectId = 3000;
    SqliteStatement used(m_db, QStringLiteral("SELECT OBJECT_ID FROM \"SYS\".ALL_OBJECTS"));
    while (used.step())
        m_scriptObjectIds.insert(used.integer(0));
}

DictionaryWriter::~DictionaryWriter() = default;

// The cache key joins the table and its columns, e.g. "ALL_USERS(USERNAME,USER_ID,CREATED", so one
// table written with two column lists gets two statements. The RowWriter lives on the heap, so the
// returned reference stays valid as more writers are added.
RowWriter &DictionaryWriter::writer(const QString &table, const QStringList &columns)
{
    std::unique_ptr<RowWriter> &cached = m_writers[table + u'(' + columns.join(u',')];
    if (!cached)
        cached = std::make_unique<RowWriter>(m_db, table, columns);
    return *cached;
}

qint64 DictionaryWriter::nextObjectId()
{
    // Example: with m_lastObjectId at 3000 and script ids 3001 and 3002, the loop stops at 3003
    // and returns it.
    do
        ++m_lastObjectId;
    while (m_scriptObjectIds.contains(m_lastObjectId));
    return m_lastObjectId;
}

// An owner whose DBA_USERS row the scripts wrote keeps that row's id, creation date and
// tablespace; any other owner gets a new row. Either way every owner gets an ALL_USERS row and an
// OwnerAccount, returned in owner order.
QList<OwnerAccount> DictionaryWriter::writeUsers(const QStringList &owners)
{
    QSet<QString> tablespaces;
    SqliteStatement spaces(m_db, QStringLiteral("SELECT TABLESPACE_NAME FROM \"SYS\".DBA_TABLESPACES"));
    while (spaces.step())
        tablespaces.insert(spaces.text(0));

    QList<OwnerAccount> accounts;
    // New user ids continue past the highest id that the scripts gave.
    qint64 lastUserId = m_db.scalar(QStringLiteral("SELECT MAX(USER_ID) FROM \"SYS\".DBA_USERS")).toLongLong();
    SqliteStatement known(m_db, QStringLiteral("SELECT USER_ID, CREATED, DEFAULT_TABLESPACE FROM \"SYS\".DBA_USERS WHERE USERNAME = ?"));
    RowWriter &dbaUsers = writer(QStringLiteral("DBA_USERS"),
                                 {"USERNAME", "USER_ID", "ACCOUNT_STATUS", "DEFAULT_TABLESPACE", "TEMPORARY_TABLESPACE",
                                  "CREATED", "PROFILE", "INITIAL_RSRC_CONSUMER_GROUP"});
    RowWriter &allUsers = writer(QStringLiteral("ALL_USERS"), {"USERNAME", "USER_ID", "CREATED"});
    for (const QString &owner : owners) {
        OwnerAccount account;
        account.name = owner;
        // The lookup statement is reused for every owner; the reset below clears its step so the
        // next owner can be bound.
        known.bindAll({owner});
        if (known.step()) {
            account.userId = known.integer(0);
            // A CREATED text in another format gives an invalid QDateTime, which the check below
            // turns into a BuildError.
            account.created = QDateTime::fromString(known.text(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            account.dataTablespace = known.text(2);
        } else {
            account.userId = ++lastUserId;
            account.created = kDefaultCreated;
            // USERS is used only when the scripts declared it in DBA_TABLESPACES; otherwise the
            // new user falls back to SYSTEM.
            account.dataTablespace = tablespaces.contains(QStringLiteral("USERS")) ? QStringLiteral("USERS") : QStringLiteral("SYSTEM");
            dbaUsers.write({owner, account.userId, "OPEN", account.dataTablespace, "TEMP", dictionaryDate(account.created),
                            "DEFAULT", "DEFAULT_CONSUMER_GROUP"});
        }
        known.reset();
        if (!account.created.isValid())
            throw BuildError(QStringLiteral("DBA_USERS: CREATED of %1 is not a 'YYYY-MM-DD HH:MM:SS' date").arg(owner));
        // Applications keep indexes in a tablespace of their own beside the data ("APD"/"APX").
        account.indexTablespace = account.dataTablespace;
        // Example: data tablespace "APD" gives "APX", which is used for indexes only if
        // DBA_TABLESPACES lists it; otherwise indexes share the data tablespace.
        if (account.dataTablespace.endsWith(u'D')) {
            const QString indexSpace = account.dataTablespace.chopped(1) + u'X';
            if (tablespaces.contains(indexSpace))
                account.indexTablespace = indexSpace;
        }
        allUsers.write({owner, account.userId, dictionaryDate(account.created)});
        accounts.append(account);
    }
    // Each owner now has an ALL_USERS row, so a DBA_USERS name missing from ALL_USERS is a user
    // written by a script for an owner that has no folder.
    SqliteStatement orphans(m_db, QStringLiteral("SELECT USERNAME FROM \"SYS\".DBA_USERS WHERE USERNAME NOT IN (SELECT USERNAME FROM \"SYS\".ALL_USERS)"));
    if (orphans.step())
        throw BuildError(QStringLiteral("DBA_USERS lists %1, which has no owner folder").arg(orphans.text(0)));
    return accounts;
}

void DictionaryWriter::writeObject(const OwnerAccount &account, const QString &name, const QString &type,
                                   const QString &segmentTablespace)
{
    // An empty tablespace means the object has no segment, as for views and triggers:
    // DATA_OBJECT_ID is NULL and no DBA_SEGMENTS row is written.
    const bool hasSegment = !segmentTablespace.isEmpty();
    static const QStringList columns{"OWNER", "OBJECT_NAME", "OBJECT_ID", "DATA_OBJECT_ID", "OBJECT_TYPE", "CREATED",
                                     "LAST_DDL_TIME", "TIMESTAMP", "STATUS", "TEMPORARY", "GENERATED", "SECONDARY"};
    const qint64 id = nextObjectId();
    // Objects appear a few minutes apart in creation order; some were altered later.
    const QDateTime created = account.created.addSecs(qint64(++m_objectsOfOwner) * 7 * 60);
    // Example: id 3006 is divisible by 9, so LAST_DDL_TIME is 30 + 3006 % 200 = 36 days after
    // creation; for other ids the two times are equal.
    const QDateTime lastDdl = created.addDays(id % 9 == 0 ? 30 + id % 200 : 0);
    writer(QStringLiteral("ALL_OBJECTS"), columns)
        .write({account.name, name, id, hasSegment ? QVariant(id) : QVariant(), type, dictionaryDate(created),
                dictionaryDate(lastDdl), lastDdl.toString(QStringLiteral("yyyy-MM-dd:HH:mm:ss")), "VALID", "N", "N", "N"});
    if (hasSegment) {
        // Sizes follow once the rows are in (Statistics).
        static const QStringList segmentColumns{"OWNER", "SEGMENT_NAME", "SEGMENT_TYPE", "TABLESPACE_NAME",
                                                "HEADER_FILE", "HEADER_BLOCK", "BYTES", "BLOCKS", "EXTENTS",
                                                "INITIAL_EXTENT", "NEXT_EXTENT", "MIN_EXTENTS", "MAX_EXTENTS",
                                                "PCT_INCREASE", "FREELISTS", "FREELIST_GROUPS", "RELATIVE_FNO",
                                                "BUFFER_POOL"};
        // Header placement is derived from the ids: user 5 gives header file 6, and object 3001
        // gives header block 2 + 3001 * 5 = 15007. The size columns start at one extent of 40960
        // bytes in 5 blocks.
        writer(QStringLiteral("DBA_SEGMENTS"), segmentColumns)
            .write({account.name, name, type, segmentTablespace, 1 + account.userId % 7, 2 + (id % 5000) * 5,
                    40960, 5, 1, 40960, 40960, 1, 505, 0, 1, 1, 1 + account.userId % 7, "DEFAULT"});
    }
}

// The result lists only the tables and indexes whose ALL_TABLES or ALL_INDEXES row was newly
// inserted here, not those the scripts wrote. The multi-hashes hold pointers into schema, which
// stay valid only while schema is unchanged during this call.
OwnerSchema DictionaryWriter::writeOwner(const OwnerSchema &schema, const OwnerAccount &account)
{
    OwnerSchema derived;
    derived.owner = schema.owner;
    m_objectsOfOwner = 0;
    // What belongs to each table, looked up once.
    QMultiHash<QString, const IndexInfo *> indexesOf;
    QMultiHash<QString, const ConstraintInfo *> constraintsOf;
    QMultiHash<QString, const TriggerInfo *> triggersOf;
    for (const IndexInfo &index : schema.indexes)
        indexesOf.insert(index.table, &index);
    for (const ConstraintInfo &constraint : schema.constraints)
        constraintsOf.insert(constraint.table, &constraint);
    for (const TriggerInfo &trigger : schema.triggers)
        triggersOf.insert(trigger.declared.table, &trigger);
    // QMultiHash hands back the latest insertion first; the dictionary keeps declaration order.
    auto inOrder = [](auto values) {
        std::reverse(values.begin(), values.end());
        return values;
    };
    auto writeTriggersOf = [&](const TableInfo &table) {
        for (const TriggerInfo *trigger : inOrder(triggersOf.values(table.name))) {
            writeObject(account, trigger->declared.name, QStringLiteral("TRIGGER"), {});
            writeTrigger(schema, *trigger);
        }
    };
    // Objects in creation order: each table with its indexes and triggers, then the views.
    for (const TableInfo &table : schema.tables) {
        // Views are skipped here and written in the second loop, so every view's object id and
        // creation time come after those of all the tables.
        if (table.isView)
            continue;
        writeObject(account, table.name, QStringLiteral("TABLE"), account.dataTablespace);
        // Column, index, constraint and trigger rows are still written when the scripts already
        // had this table's ALL_TABLES row; only the returned schema leaves the table out.
        if (writeTable(schema, table, account))
            derived.tables.append(table);
        writeColumns(schema, table);
        for (const IndexInfo *index : inOrder(indexesOf.values(table.name))) {
            writeObject(account, index->name, QStringLiteral("INDEX"), account.indexTablespace);
            if (writeIndex(schema, *index, account))
                derived.indexes.append(*index);
        }
        for (const ConstraintInfo *constraint : inOrder(constraintsOf.values(table.name)))
            writeConstraint(schema, *constraint);
        writeTriggersOf(table);
    }
    for (const TableInfo &view : schema.tables) {
        if (!view.isView)
            continue;
        // Views have no segment, so they get no DBA_SEGMENTS or storage rows, only object, view,
        // column and dependency rows.
        writeObject(account, view.name, QStringLiteral("VIEW"), {});
        writeView(schema, view);
        writeColumns(schema, view);
        writeTriggersOf(view);
    }
    return derived;
}

bool DictionaryWriter::writeTable(const OwnerSchema &schema, const TableInfo &table, const OwnerAccount &account)
{
    // Storage as the Applications install scripts set it; the sizes and statistics
    // columns are filled once the rows are in (Statistics).
    static const QStringList columns{
        "OWNER", "TABLE_NAME", "TABLESPACE_NAME", "PCT_FREE", "PCT_USED", "INI_TRANS", "MAX_TRANS", "INITIAL_EXTENT",
        "NEXT_EXTENT", "MIN_EXTENTS", "MAX_EXTENTS", "PCT_INCREASE", "FREELISTS", "FREELIST_GROUPS", "LOGGING",
        "BACKED_UP", "DEGREE", "INSTANCES", "CACHE", "TABLE_LOCK", "PARTITIONED", "TEMPORARY", "SECONDARY", "NESTED",
        "BUFFER_POOL", "ROW_MOVEMENT", "GLOBAL_STATS", "USER_STATS", "SKIP_CORRUPT", "MONITORING"};
    // True only when the ALL_TABLES row is new. DEGREE, INSTANCES and CACHE are written as
    // space-padded text, not as numbers.
    return writer(QStringLiteral("ALL_TABLES"), columns)
        .write({schema.owner, table.name, account.dataTablespace, 10, 40, 1, 255, 40960, 40960, 1, 505, 0, 1, 1,
                "YES", "N", "         1", "         1", "    N", "ENABLED", "NO", "N", "N", "NO", "DEFAULT",
                "DISABLED", "NO", "NO", "DISABLED", "NO"});
}

void DictionaryWriter::writeColumns(const OwnerSchema &schema, const TableInfo &table)
{
    static const QStringList columns{"OWNER", "TABLE_NAME", "COLUMN_NAME", "DATA_TYPE", "DATA_LENGTH",
                                     "DATA_PRECISION", "DATA_SCALE", "NULLABLE", "COLUMN_ID", "DEFAULT_LENGTH",
                                     "DATA_DEFAULT", "CHARACTER_SET_NAME", "CHAR_COL_DECL_LENGTH", "GLOBAL_STATS",
                                     "USER_STATS"};
    // Comment rows carry only their keys; COMMENTS stays for later scripts to fill.
    RowWriter &rows = writer(QStringLiteral("ALL_TAB_COLUMNS"), columns);
    // Every table and column has its comment row; the comments themselves come later.
    writer(QStringLiteral("ALL_TAB_COMMENTS"), {"OWNER", "TABLE_NAME", "TABLE_TYPE"})
        .write({schema.owner, table.name, table.isView ? "VIEW" : "TABLE"});
    RowWriter &comments = writer(QStringLiteral("ALL_COL_COMMENTS"), {"OWNER", "TABLE_NAME", "COLUMN_NAME"});
    for (const ColumnInfo &column : table.columns) {
        comments.write({schema.owner, table.name, column.name});
        // Only these four types get a character set and a declared character length, which must
        // also be positive; other types leave both NULL.
        const bool isCharacter = column.type.dataType == u"VARCHAR2" || column.type.dataType == u"CHAR"
            || column.type.dataType == u"LONG" || column.type.dataType == u"CLOB";
        const QString defaultText = column.defaultText.toString();
        // DEFAULT_LENGTH is the default text's character count, e.g. SYSDATE gives 7, and is NULL
        // when there is no default.
        rows.write({schema.owner, table.name, column.name, column.type.dataType, column.type.dataLength,
                    column.type.precision, column.type.scale, column.nullable ? "Y" : "N", column.columnId,
                    defaultText.isEmpty() ? QVariant() : QVariant(defaultText.size()), orNull(defaultText),
                    isCharacter ? QVariant("CHAR_CS") : QVariant(),
                    isCharacter && column.type.dataLength > 0 ? QVariant(column.type.dataLength) : QVariant(),
                    "NO", "NO"});
    }
}

void DictionaryWriter::writeDependencies(const OwnerSchema &schema, const QString &name, const QString &type,
                                         const QString &code)
{
    RowWriter &rows = writer(QStringLiteral("ALL_DEPENDENCIES"),
                             {"OWNER", "NAME", "TYPE", "REFERENCED_OWNER", "REFERENCED_NAME", "REFERENCED_TYPE", "DEPENDENCY_TYPE"});
    // Each word or quoted name is upper-cased and looked up among this owner's tables and views
    // only. Example: a view V_ORD whose query reads "select * from orders" gets a HARD dependency
    // on table ORDERS. A name equal to the object itself is skipped.
    for (const SqlToken &token : tokenizeDemoSql(code)) {
        if (token.kind != SqlToken::Word && token.kind != SqlToken::QuotedName)
            continue;
        const TableInfo *referenced = schema.table(token.name().toUpper());
        if (referenced && referenced->name != name)
            rows.write({schema.owner, name, type, schema.owner, referenced->name, referenced->isView ? "VIEW" : "TABLE", "HARD"});
    }
}

void DictionaryWriter::writeView(const OwnerSchema &schema, const TableInfo &view)
{
    // TEXT_LENGTH counts UTF-8 bytes, not characters, so a query holding "é" is one longer than
    // its character count.
    const QString text = viewQueryText(view.sql);
    writeDependencies(schema, view.name, QStringLiteral("VIEW"), text);
    writer(QStringLiteral("ALL_VIEWS"), {"OWNER", "VIEW_NAME", "TEXT_LENGTH", "TEXT"})
        .write({schema.owner, view.name, text.toUtf8().size(), text});
}

bool DictionaryWriter::writeIndex(const OwnerSchema &schema, const IndexInfo &index, const OwnerAccount &account)
{
    static const QStringList columns{
        "OWNER", "INDEX_NAME", "INDEX_TYPE", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "UNIQUENESS", "COMPRESSION",
        "TABLESPACE_NAME", "INI_TRANS", "MAX_TRANS", "INITIAL_EXTENT", "NEXT_EXTENT", "MIN_EXTENTS", "MAX_EXTENTS",
        "PCT_INCREASE", "FREELISTS", "FREELIST_GROUPS", "PCT_FREE", "LOGGING", "STATUS", "DEGREE", "INSTANCES",
        "PARTITIONED", "TEMPORARY", "GENERATED", "SECONDARY", "BUFFER_POOL", "USER_STATS", "GLOBAL_STATS"};
    const bool inserted = writer(QStringLiteral("ALL_INDEXES"), columns)
        .write({schema.owner, index.name, "NORMAL", schema.owner, index.table, "TABLE",
                index.unique ? "UNIQUE" : "NONUNIQUE", "DISABLED", account.indexTablespace, 2, 255, 40960, 40960, 1,
                505, 0, 1, 1, 10, "YES", "VALID", "1", "1", "NO", "N", index.generatedName ? "Y" : "N", "N",
                "DEFAULT", "NO", "NO"});

    // The table is used without a null check, so index.table must name a table of schema, and
    // index.descending must have an entry for each index column.
    const TableInfo *table = schema.table(index.table);
    RowWriter &columnsWriter = writer(QStringLiteral("ALL_IND_COLUMNS"),
                                      {"INDEX_OWNER", "INDEX_NAME", "TABLE_OWNER", "TABLE_NAME", "COLUMN_NAME",
                                       "COLUMN_POSITION", "COLUMN_LENGTH", "DESCEND"});
    for (int i = 0; i < index.columns.size(); ++i) {
        int length = 0;
        // COLUMN_LENGTH is the DATA_LENGTH of the table column with that name, and stays 0 when no
        // column of the table matches.
        for (const ColumnInfo &column : table->columns) {
            if (column.name == index.columns.at(i))
                length = column.type.dataLength;
        }
        columnsWriter.write({schema.owner, index.name, schema.owner, index.table, index.columns.at(i), i + 1, length,
                             index.descending.at(i) ? "DESC" : "ASC"});
    }
    return inserted;
}

void DictionaryWriter::writeConstraint(const OwnerSchema &schema, const ConstraintInfo &constraint)
{
    static const QStringList columns{"OWNER", "CONSTRAINT_NAME", "CONSTRAINT_TYPE", "TABLE_NAME", "SEARCH_CONDITION",
                                     "R_OWNER", "R_CONSTRAINT_NAME", "DELETE_RULE", "STATUS", "DEFERRABLE",
                                     "DEFERRED", "VALIDATED", "GENERATED", "LAST_CHANGE"};
    // A foreign key is type 'R'; R_OWNER is always this owner, so a key can only point at a
    // constraint in the same schema. LAST_CHANGE is the fixed default date for every constraint.
    const bool isForeign = constraint.type == u'R';
    writer(QStringLiteral("ALL_CONSTRAINTS"), columns)
        .write({schema.owner, constraint.name, QString(constraint.type), constraint.table,
                orNull(constraint.searchCondition), isForeign ? QVariant(schema.owner) : QVariant(),
                orNull(constraint.referencedConstraint), isForeign ? QVariant(constraint.deleteRule) : QVariant(),
                "ENABLED", "NOT DEFERRABLE", "IMMEDIATE", "VALIDATED",
                constraint.generatedName ? "GENERATED NAME" : "USER NAME", dictionaryDate(kDefaultCreated)});
    RowWriter &columnWriter = writer(QStringLiteral("ALL_CONS_COLUMNS"),
                                     {"OWNER", "CONSTRAINT_NAME", "TABLE_NAME", "COLUMN_NAME", "POSITION"});
    for (int i = 0; i < constraint.columns.size(); ++i) {
        // POSITION is NULL for constraints not marked as positioned; otherwise the columns are
        // numbered from 1 in declaration order.
        columnWriter.write({schema.owner, constraint.name, constraint.table, constraint.columns.at(i),
                            constraint.positioned ? QVariant(i + 1) : QVariant()});
    }
}

void DictionaryWriter::writeTrigger(const OwnerSchema &schema, const TriggerInfo &trigger)
{
    const DeclaredTrigger &declared = trigger.declared;
    const TableInfo *table = schema.table(declared.table);
    const bool onView = table && table->isView;
    // Example: an UPDATE trigger on columns A and B gives "UPDATE OF A, B" for DESCRIPTION, while
    // TRIGGERING_EVENT keeps only "UPDATE". A BEFORE trigger gets TRIGGER_TYPE "BEFORE EACH ROW".
    QString event = declared.event;
    if (!declared.updateColumns.isEmpty())
        event += QStringLiteral(" OF ") + declared.updateColumns.join(QStringLiteral(", "));
    const QString type = declared.timing == u"INSTEAD OF" ? QStringLiteral("INSTEAD OF")
                                                          : declared.timing + QStringLiteral(" EACH ROW");
    const QString description = QStringLiteral("%1\n%2 %3 ON %4\nFOR EACH ROW\n")
                                    .arg(declared.name, declared.timing, event, declared.table);
    // The table name is put in front of the scanned text so the trigger always depends on its own
    // table or view, as well as on names in its WHEN clause and body.
    writeDependencies(schema, declared.name, QStringLiteral("TRIGGER"),
                      declared.table + u' ' + declared.whenClause + u' ' + declared.body);
    static const QStringList columns{"OWNER", "TRIGGER_NAME", "TRIGGER_TYPE", "TRIGGERING_EVENT", "TABLE_OWNER",
                                     "BASE_OBJECT_TYPE", "TABLE_NAME", "REFERENCING_NAMES", "WHEN_CLAUSE", "STATUS",
                                     "DESCRIPTION", "ACTION_TYPE", "TRIGGER_BODY"};
    writer(QStringLiteral("ALL_TRIGGERS"), columns)
        .write({schema.owner, declared.name, type, declared.event, schema.owner, onView ? "VIEW" : "TABLE",
                declared.table, "REFERENCING NEW AS NEW OLD AS OLD", orNull(declared.whenClause), "ENABLED",
                description, "PL/SQL", declared.body});
}

// Runs once, after every owner and the cross-owner scripts, so it also covers objects those
// scripts added. It rebuilds OBJ$ from ALL_OBJECTS, maps PUBLIC to user 1, and skips objects whose
// owner has no ALL_USERS row.
void DictionaryWriter::writeObjectBaseTable()
{
    // Object type numbers and namespaces of the base dictionary; PUBLIC is user 1.
    m_db.execute(QStringLiteral(R"SQL(
INSERT OR IGNORE INTO "SYS"."OBJ$" ("OBJ#", "DATAOBJ#", "OWNER#", NAME, NAMESPACE, "TYPE#", CTIME, MTIME, STIME, STATUS, FLAGS)
SELECT O.OBJECT_ID, O.DATA_OBJECT_ID, CASE O.OWNER WHEN 'PUBLIC' THEN 1 ELSE U.USER_ID END, O.OBJECT_NAME,
       CASE O.OBJECT_TYPE WHEN 'INDEX' THEN 4 WHEN 'TRIGGER' THEN 3 WHEN 'PACKAGE BODY' THEN 2
                          WHEN 'TYPE BODY' THEN 2 ELSE 1 END,
       CASE O.OBJECT_TYPE WHEN 'INDEX' THEN 1 WHEN 'TABLE' THEN 2 WHEN 'VIEW' THEN 4 WHEN 'SYNONYM' THEN 5
                          WHEN 'SEQUENCE' THEN 6 WHEN 'PROCEDURE' THEN 7 WHEN 'FUNCTION' THEN 8
                          WHEN 'PACKAGE' THEN 9 WHEN 'PACKAGE BODY' THEN 11 WHEN 'TRIGGER' THEN 12
                          WHEN 'TYPE' THEN 13 WHEN 'TYPE BODY' THEN 14 ELSE 0 END,
       O.CREATED, O.LAST_DDL_TIME, O.LAST_DDL_TIME,
       CASE O.STATUS WHEN 'VALID' THEN 1 ELSE 5 END, 0
FROM "SYS".ALL_OBJECTS O LEFT JOIN "SYS".ALL_USERS U ON U.USERNAME = O.OWNER
WHERE O.OWNER = 'PUBLIC' OR U.USER_ID IS NOT NULL
)SQL"));
}

} // namespace demo
