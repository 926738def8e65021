#pragma once
#include "OwnerSchema.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>
#include <memory>

namespace demo {

class SqliteDatabase;
class RowWriter;

// What the dictionary records of an owner account.
struct OwnerAccount {
    QString name;
    qint64 userId = 0;
    QDateTime created;
    QString dataTablespace;
    QString indexTablespace;
};

// Writes the dictionary rows that follow from the real schema of the owner files into
// SYS's dictionary tables. The connection has every owner attached under its name.
// Rows that SYS's scripts wrote first are kept: derived rows never replace them.
class DictionaryWriter {
public:
    explicit DictionaryWriter(SqliteDatabase &db);
    ~DictionaryWriter();

    // ALL_USERS for every owner; DBA_USERS for owners that the scripts left out.
    QList<OwnerAccount> writeUsers(const QStringList &owners);
    // Objects, tables, columns, views, indexes, constraints, triggers and segments of
    // one owner. Returns the tables and indexes whose ALL_TABLES and ALL_INDEXES rows it
    // wrote (not those that a script described itself), whose statistics follow later.
    OwnerSchema writeOwner(const OwnerSchema &schema, const OwnerAccount &account);
    // SYS.OBJ$, the base table behind ALL_OBJECTS, from every ALL_OBJECTS row
    // (derived or written by the scripts).
    void writeObjectBaseTable();

private:
    RowWriter &writer(const QString &table, const QStringList &columns);
    qint64 nextObjectId();
    // A segment (table or index storage) is written when a tablespace is given.
    void writeObject(const OwnerAccount &account, const QString &name, const QString &type,
                     const QString &segmentTablespace);
    bool writeTable(const OwnerSchema &schema, const TableInfo &table, const OwnerAccount &account);
    void writeColumns(const OwnerSchema &schema, const TableInfo &table);
    void writeView(const OwnerSchema &schema, const TableInfo &view);
    // The tables and views of the owner that a view's query or a trigger's code names.
    void writeDependencies(const OwnerSchema &schema, const QString &name, const QString &type, const QString &code);
    bool writeIndex(const OwnerSchema &schema, const IndexInfo &index, const OwnerAccount &account);
    void writeConstraint(const OwnerSchema &schema, const ConstraintInfo &constraint);
    void writeTrigger(const OwnerSchema &schema, const TriggerInfo &trigger);

    SqliteDatabase &m_db;
    qint64 m_lastObjectId = 0;
    int m_objectsOfOwner = 0;
    std::map<QString, std::unique_ptr<RowWriter>> m_writers;
    QSet<qint64> m_scriptObjectIds;
};

// A dictionary timestamp ('YYYY-MM-DD HH:MM:SS', the stored form of DATE values).
QString dictionaryDate(const QDateTime &moment);

} // namespace demo
