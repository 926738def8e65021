#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

// A failure of the demo build; its message is what the build prints.
class BuildError : public std::runtime_error {
public:
    explicit BuildError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

class SqliteStatement;

// One SQLite connection, closed with the object. Every failure raises BuildError
// carrying SQLite's own message.
class SqliteDatabase {
public:
    explicit SqliteDatabase(const QString &path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    void execute(const QString &sql);
    // Runs a statement with positional values and returns the first column of its
    // first row (null when it returns no row).
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Attaches another database file under a schema name.
    void attach(const QString &path, const QString &schema);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    sqlite3 *handle() const { return m_db; }
    QString lastError() const;

private:
    sqlite3 *m_db = nullptr;
};

// A prepared statement. Values are bound by position (1-based) from QVariants:
// null QVariant -> NULL, integers, doubles and everything else as text.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase &db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    void bind(int index, const QVariant &value);
    void bindAll(const QVariantList &values);
    // Steps once; true when a row is available.
    bool step();
    // Binds, runs to completion and resets, for statements without rows.
    void run(const QVariantList &values);
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QVariant value(int column) const;

private:
    SqliteDatabase &m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

} // namespace demo
