#pragma once
#include "CreateStatements.h"
#include "OracleTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace demo {

class SqliteDatabase;

struct ColumnInfo {
    QString name;
    OracleColumnType type;
    bool nullable = true;
    QVariant defaultText; // the default as written, null when none
    int columnId = 0;     // 1-based
};

struct TableInfo {
    QString name;
    bool isView = false;
    QString sql;          // the CREATE statement
    QList<ColumnInfo> columns;
};

struct ConstraintInfo {
    QString name;
    QChar type;           // 'P', 'U', 'R' or 'C'
    QString table;
    QStringList columns;  // key columns in order; for 'C' the columns the condition names
    bool positioned = true; // key columns carry positions; check columns do not
    QString searchCondition;
    QString referencedConstraint;
    QString deleteRule;
    bool generatedName = false;
};

struct IndexInfo {
    QString name;
    QString table;
    bool unique = false;
    QStringList columns;
    QList<bool> descending;
    bool generatedName = false;
};

struct TriggerInfo {
    DeclaredTrigger declared;
};

// Everything the dictionary shows about one owner, read from its SQLite schema.
struct OwnerSchema {
    QString owner;
    QList<TableInfo> tables; // tables and views, by name
    QList<ConstraintInfo> constraints;
    QList<IndexInfo> indexes;
    QList<TriggerInfo> triggers;

    const TableInfo *table(const QString &name) const;
    // Positions in `tables` by name; filled once all tables are read.
    QHash<QString, int> tablePositions;
};

// Source of the names Oracle gives unnamed constraints ("SYS_C001234"); one counter
// for the whole build so that names are unique and the same at every build.
class GeneratedNames {
public:
    QString next() { return QStringLiteral("SYS_C%1").arg(++m_last, 6, 10, QLatin1Char('0')); }

private:
    int m_last = 1000;
};

// Reads the schema of the database attached as `owner`. Raises BuildError for anything
// the dictionary could not show faithfully: a name that is not an upper-case Oracle
// name, a type that is not an Oracle type, a foreign key to a missing key.
OwnerSchema readOwnerSchema(SqliteDatabase &db, const QString &owner, GeneratedNames &names);

} // namespace demo
