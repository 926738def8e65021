/*
 * Reads the schema of one attached SQLite database into an OwnerSchema. readOwnerSchema lists the
 * owner's objects from sqlite_master in name order and reads each table's and view's columns; once
 * tablePositions is filled, it parses each table's CREATE statement for its constraints, resolves
 * the foreign keys to the keys they reference, checks that constraint names are unique, reads the
 * indexes, whose names come from those constraints, and finally parses the triggers. Unnamed
 * constraints draw names from the shared GeneratedNames in this order of calls. Anything the
 * dictionary could not show raises BuildError.
 */
#include "OwnerSchema.h"

#include "SqlTokens.h"
#include "SqliteDatabase.h"

#include <QSet>

namespace demo {

namespace {

void requireOracleName(const QString &owner, const QString &what, const QString &name)
{
    if (!isOracleName(name))
        throw BuildError(QStringLiteral("%1: %2 \"%3\" is not an Oracle name (upper case, at most 30 characters)").arg(owner, what, name));
}

QList<ColumnInfo> readColumns(SqliteDatabase &db, const QString &owner, const QString &table, bool isView,
                              QStringList &primaryKey)
{
    QList<ColumnInfo> columns;
    QList<QPair<int, QString>> keyParts;
    SqliteStatement info(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?, ?) ORDER BY cid"));
    info.bindAll({table, owner});
    while (info.step()) {
        ColumnInfo column;
        column.name = info.text(0);
        requireOracleName(owner, QStringLiteral("column %1.").arg(table), column.name);
        const QString declared = info.text(1);
        if (!parseOracleType(declared, column.type)) {
            // A view column computed by an expression has no declared type.
            if (!isView || !declared.isEmpty())
                throw BuildError(QStringLiteral("%1.%2.%3: \"%4\" is not an Oracle type")
                                     .arg(owner, table, column.name, declared));
            // A view column without a declared type is shown as VARCHAR2(4000).
            parseOracleType(QStringLiteral("VARCHAR2(4000)"), column.type);
        }
        // A column is nullable only when it is neither declared NOT NULL nor part of the primary
        // key.
        column.nullable = info.integer(2) == 0 && info.integer(4) == 0;
        column.defaultText = info.value(3);
        // Column ids count up from 1 in cid order, whatever the cid values are.
        column.columnId = int(columns.size()) + 1;
        // pk is the column's 1-based position in the primary key, or 0; for PRIMARY KEY (B, A), A
        // has pk 2 and B has pk 1, so the sort below gives B, A.
        if (info.integer(4) > 0)
            keyParts.append({int(info.integer(4)), column.name});
        columns.append(column);
    }
    std::sort(keyParts.begin(), keyParts.end());
    primaryKey.clear();
    for (const auto &part : keyParts)
        primaryKey.append(part.second);
    // Applies to views too, so a table or view without columns stops the build.
    if (columns.isEmpty())
        throw BuildError(QStringLiteral("%1.%2: no columns").arg(owner, table));
    return columns;
}

// Returns the column's stored spelling for a case-insensitive match, or an empty string when no
// column matches.
QString columnNamed(const TableInfo &table, const QString &name)
{
    for (const ColumnInfo &column : table.columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return column.name;
    }
    return {};
}

// The columns a CHECK condition names, in table order.
QStringList columnsInCondition(const TableInfo &table, const QString &condition)
{
    // Every word and quoted name is kept in upper case, keywords included; only those that equal a
    // column name survive the loop below, so a quoted "ab" still matches column AB.
    QSet<QString> named;
    for (const SqlToken &token : tokenizeDemoSql(condition)) {
        if (token.kind == SqlToken::Word || token.kind == SqlToken::QuotedName)
            named.insert(token.name().toUpper());
    }
    QStringList columns;
    for (const ColumnInfo &column : table.columns) {
        if (named.contains(column.name))
            columns.append(column.name);
    }
    return columns;
}

ConstraintInfo makeConstraint(const QString &name, QChar type, const QString &table, const QStringList &columns)
{
    ConstraintInfo constraint;
    constraint.name = name;
    constraint.type = type;
    constraint.table = table;
    constraint.columns = columns;
    return constraint;
}

// A foreign key waiting for its referenced table, which may come later in name order;
// constraintIndex stays valid because constraints are only ever appended.
struct PendingForeignKey {
    int constraintIndex;
    QString referencedTable;
    QStringList referencedColumns;
};

// A missing name is drawn when the constraint is added, so the generated numbers follow the order
// of these calls.
void addConstraint(OwnerSchema &schema, ConstraintInfo constraint, GeneratedNames &names)
{
    if (constraint.name.isEmpty()) {
        constraint.name = names.next();
        constraint.generatedName = true;
    }
    requireOracleName(schema.owner, QStringLiteral("constraint"), constraint.name);
    schema.constraints.append(constraint);
}

void readTableConstraints(SqliteDatabase &db, OwnerSchema &schema, const TableInfo &table,
                          const QStringList &primaryKey, GeneratedNames &names,
                          QList<PendingForeignKey> &foreignKeys)
{
    const DeclaredTable declared = parseCreateTable(table.sql);
    // Maps the names written in a declaration to the stored column spellings and throws on an
    // unknown column.
    auto named = [&](const QStringList &written) {
        QStringList columns;
        for (const QString &name : written) {
            const QString column = columnNamed(table, name);
            if (column.isEmpty())
                throw BuildError(QStringLiteral("%1.%2: constraint names unknown column %3")
                                     .arg(schema.owner, table.name, name));
            columns.append(column);
        }
        return columns;
    };
    auto declaredOf = [&](DeclaredConstraint::Kind kind) {
        QList<DeclaredConstraint> found;
        for (const DeclaredConstraint &constraint : declared.constraints) {
            if (constraint.kind == kind)
                found.append(constraint);
        }
        return found;
    };

    const QList<DeclaredConstraint> primary = declaredOf(DeclaredConstraint::PrimaryKey);
    if (!primaryKey.isEmpty()) {
        // The key SQLite reports must match exactly one declared PRIMARY KEY with the same columns
        // in the same order.
        if (primary.size() != 1 || named(primary.first().columns) != primaryKey)
            throw BuildError(QStringLiteral("%1.%2: cannot match the primary key to its declaration")
                                 .arg(schema.owner, table.name));
        addConstraint(schema, makeConstraint(primary.first().name, u'P', table.name, primaryKey), names);
    }
    for (const DeclaredConstraint &unique : declaredOf(DeclaredConstraint::Unique))
        addConstraint(schema, makeConstraint(unique.name, u'U', table.name, named(unique.columns)), names);

    const QList<DeclaredConstraint> foreign = declaredOf(DeclaredConstraint::ForeignKey);
    const int knownToSqlite = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT id) FROM pragma_foreign_key_list(?, ?)"),
                                        {table.name, schema.owner}).toInt();
    if (knownToSqlite != foreign.size())
        throw BuildError(QStringLiteral("%1.%2: cannot match the foreign keys to their declarations")
                             .arg(schema.owner, table.name));
    for (const DeclaredConstraint &key : foreign) {
        ConstraintInfo constraint = makeConstraint(key.name, u'R', table.name, named(key.columns));
        constraint.deleteRule = key.deleteRule;
        addConstraint(schema, constraint, names);
        // The index of the constraint that addConstraint has just appended.
        foreignKeys.append({int(schema.constraints.size()) - 1, key.referencedTable, key.referencedColumns});
    }
    for (const DeclaredConstraint &check : declaredOf(DeclaredConstraint::Check)) {
        ConstraintInfo constraint = makeConstraint(check.name, u'C', table.name, columnsInCondition(table, check.condition));
        constraint.positioned = false;
        constraint.searchCondition = check.condition;
        addConstraint(schema, constraint, names);
    }
    // Every NOT NULL column carries a check constraint of its own, named or generated.
    const QList<DeclaredConstraint> notNull = declaredOf(DeclaredConstraint::NotNull);
    // Walks the columns in table order, so NOT NULL checks are added, and their names generated,
    // in column order rather than declaration order.
    for (const ColumnInfo &column : table.columns) {
        const auto declaration = std::find_if(notNull.begin(), notNull.end(), [&](const DeclaredConstraint &c) {
            return columnNamed(table, c.columns.first()) == column.name;
        });
        if (declaration == notNull.end())
            continue;
        ConstraintInfo constraint = makeConstraint(declaration->name, u'C', table.name, {column.name});
        constraint.positioned = false;
        // The condition quotes the column, as in "NAME" IS NOT NULL.
        constraint.searchCondition = QStringLiteral("\"%1\" IS NOT NULL").arg(column.name);
        addConstraint(schema, constraint, names);
    }
}

// With primaryOnly, returns the table's first primary key whatever its columns; otherwise the
// first primary or unique key with exactly these columns in this order, or nullptr.
const ConstraintInfo *keyConstraint(const OwnerSchema &schema, const QString &table, const QStringList &columns,
                                    bool primaryOnly)
{
    for (const ConstraintInfo &constraint : schema.constraints) {
        if (constraint.table != table || (constraint.type != u'P' && (primaryOnly || constraint.type != u'U')))
            continue;
        if (primaryOnly || constraint.columns == columns)
            return &constraint;
    }
    return nullptr;
}

void resolveForeignKeys(OwnerSchema &schema, const QList<PendingForeignKey> &foreignKeys)
{
    for (const PendingForeignKey &pending : foreignKeys) {
        ConstraintInfo &constraint = schema.constraints[pending.constraintIndex];
        // Names are stored in upper case, so the written name is upper-cased before the lookup.
        const TableInfo *referenced = schema.table(pending.referencedTable.toUpper());
        if (!referenced || referenced->isView)
            throw BuildError(QStringLiteral("%1.%2: foreign key %3 references %4, which is not a table of %1")
                                 .arg(schema.owner, constraint.table, constraint.name, pending.referencedTable));
        QStringList columns;
        // An unknown referenced column becomes an empty string, which matches no key below.
        for (const QString &name : pending.referencedColumns)
            columns.append(columnNamed(*referenced, name));
        // A foreign key that names no referenced columns refers to the primary key of its table.
        const ConstraintInfo *key = keyConstraint(schema, referenced->name, columns, columns.isEmpty());
        // Key and foreign key must have the same number of columns.
        if (!key || key->columns.size() != constraint.columns.size())
            throw BuildError(QStringLiteral("%1.%2: foreign key %3 does not reference a primary or unique key of %4")
                                 .arg(schema.owner, constraint.table, constraint.name, referenced->name));
        constraint.referencedConstraint = key->name;
    }
}

void readIndexes(SqliteDatabase &db, OwnerSchema &schema, const TableInfo &table)
{
    // origin is "c" for an index from CREATE INDEX, and "pk" or "u" for one SQLite made behind a
    // primary or unique key.
    SqliteStatement list(db, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?, ?) ORDER BY name"));
    list.bindAll({table.name, schema.owner});
    while (list.step()) {
        IndexInfo index;
        const QString sqliteName = list.text(0);
        index.table = table.name;
        index.unique = list.integer(1) != 0;
        const QString origin = list.text(2);
        SqliteStatement columns(db, QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(?, ?) WHERE key = 1 ORDER BY seqno"));
        columns.bindAll({sqliteName, schema.owner});
        while (columns.step()) {
            index.columns.append(columns.text(0));
            index.descending.append(columns.integer(1) != 0);
        }
        if (origin == u"c") {
            index.name = sqliteName;
            requireOracleName(schema.owner, QStringLiteral("index"), index.name);
        } else {
            // SQLite's own index behind a key: Oracle names it after the constraint.
            const ConstraintInfo *key = keyConstraint(schema, table.name, index.columns, origin == u"pk");
            if (!key)
                throw BuildError(QStringLiteral("%1.%2: no constraint for index %3").arg(schema.owner, table.name, sqliteName));
            index.name = key->name;
            index.generatedName = key->generatedName;
        }
        schema.indexes.append(index);
    }
}

} // namespace

// Returns nullptr for an unknown name; finds nothing until tablePositions is filled.
const TableInfo *OwnerSchema::table(const QString &name) const
{
    const auto found = tablePositions.constFind(name);
    return found == tablePositions.constEnd() ? nullptr : &tables.at(*found);
}

OwnerSchema readOwnerSchema(SqliteDatabase &db, const QString &owner, GeneratedNames &names)
{
    OwnerSchema schema;
    schema.owner = owner;
    QList<QStringList> primaryKeys;
    QList<QString> triggerSql;
    // The owner names the attached schema; the ESCAPE makes the underscore literal, so only names
    // starting with "sqlite_" are left out.
    SqliteStatement objects(db, QStringLiteral("SELECT type, name, sql FROM \"%1\".sqlite_master "
                                               "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name").arg(owner));
    while (objects.step()) {
        const QString type = objects.text(0);
        if (type == u"index")
            continue; // read per table below
        if (type == u"trigger") {
            // Triggers are parsed once every table is known.
            triggerSql.append(objects.text(2));
            continue;
        }
        TableInfo table;
        table.name = objects.text(1);
        requireOracleName(owner, type, table.name);
        table.isView = type == u"view";
        table.sql = objects.text(2);
        QStringList primaryKey;
        table.columns = readColumns(db, owner, table.name, table.isView, primaryKey);
        schema.tables.append(table);
        primaryKeys.append(primaryKey);
    }

    // Filled only after all tables are read, since readTableConstraints and resolveForeignKeys
    // look tables up by name.
    for (int i = 0; i < schema.tables.size(); ++i)
        schema.tablePositions.insert(schema.tables.at(i).name, i);
    QList<PendingForeignKey> foreignKeys;
    for (int i = 0; i < schema.tables.size(); ++i) {
        if (!schema.tables.at(i).isView)
            readTableConstraints(db, schema, schema.tables.at(i), primaryKeys.at(i), names, foreignKeys);
    }
    // Runs after every table's constraints exist, so a key can refer to a table later in name
    // order.
    resolveForeignKeys(schema, foreignKeys);
    QSet<QString> constraintNames;
    for (const ConstraintInfo &constraint : schema.constraints) {
        // Names must be unique across the whole owner, not just within one table.
        if (constraintNames.contains(constraint.name))
            throw BuildError(QStringLiteral("%1: constraint name %2 is used twice").arg(owner, constraint.name));
        constraintNames.insert(constraint.name);
    }
    // Indexes come after the constraints because SQLite's own key indexes take their names from
    // them.
    for (const TableInfo &table : schema.tables) {
        if (!table.isView)
            readIndexes(db, schema, table);
    }
    for (const QString &sql : triggerSql) {
        TriggerInfo trigger{parseCreateTrigger(sql)};
        requireOracleName(owner, QStringLiteral("trigger"), trigger.declared.name);
        // The table name is upper-cased to match the stored table names.
        trigger.declared.table = trigger.declared.table.toUpper();
        schema.triggers.append(trigger);
    }
    return schema;
}

} // namespace demo
