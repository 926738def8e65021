#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

// A folder of owner files opened the way the SQLite backend opens it at logon: the
// logged-on owner's file as main, every other owner attached under its name.
class SchemaSpace {
public:
    SchemaSpace(const QString &folder, const QString &logonOwner);
    ~SchemaSpace();
    SchemaSpace(const SchemaSpace &) = delete;
    SchemaSpace &operator=(const SchemaSpace &) = delete;

    bool isOpen() const { return m_db != nullptr && m_error.isEmpty(); }
    QString error() const { return m_error; }
    QStringList owners() const { return m_owners; }
    // The schema name that qualifies an owner's objects: "main" for the logged-on owner.
    QString schema(const QString &owner) const { return owner == m_logonOwner ? QStringLiteral("main") : owner; }

    // Rows of a statement with positional values; on failure an empty list and
    // lastError() says why.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {});
    QVariant value(const QString &sql, const QVariantList &values = {});
    QString lastError() const { return m_error; }

    // The real schema, as SQLite reports it: an owner's tables and views (type, name),
    // and a table's columns (cid, name, declared type, notnull, pk) or their names.
    QList<QVariantList> realObjects(const QString &owner);
    QList<QVariantList> realColumns(const QString &owner, const QString &table);
    QStringList columnsOf(const QString &owner, const QString &table);

private:
    sqlite3 *m_db = nullptr;
    QStringList m_owners;
    QString m_logonOwner;
    QString m_error;
};

// The demo database folder of the build (VANDREL_DATA_DIR/demo).
QString demoDatabaseFolder();
