#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace demo {

// A constraint as a CREATE TABLE statement declares it. SQLite keeps constraint names
// only in the statement text, so the dictionary reads them from there.
struct DeclaredConstraint {
    enum Kind { PrimaryKey, Unique, ForeignKey, Check, NotNull };
    Kind kind = Check;
    QString name;                 // empty when the statement gives none
    QStringList columns;          // key columns; the column of a NOT NULL
    QString referencedTable;      // foreign keys
    QStringList referencedColumns; // empty: the referenced table's primary key
    QString deleteRule;           // "CASCADE", "SET NULL" or "NO ACTION"
    QString condition;            // CHECK condition as written
};

struct DeclaredTable {
    QString name;
    QList<DeclaredConstraint> constraints; // in declaration order
};

// Reads the constraints of a CREATE TABLE statement; raises BuildError on text it
// does not understand.
DeclaredTable parseCreateTable(const QString &sql);

// The query of a CREATE VIEW statement (the text after AS), as written.
QString viewQueryText(const QString &sql);

struct DeclaredTrigger {
    QString name;
    QString timing;       // "BEFORE", "AFTER" or "INSTEAD OF"
    QString event;        // "INSERT", "UPDATE" or "DELETE"
    QStringList updateColumns;
    QString table;
    QString whenClause;   // empty when none
    QString body;         // "BEGIN ... END;"
};

DeclaredTrigger parseCreateTrigger(const QString &sql);

} // namespace demo
