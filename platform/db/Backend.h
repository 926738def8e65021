#pragma once
#include "db/Types.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The interface each backend (SQLite, ODBC) implements. Nothing outside platform/db
// uses it directly: windows and shared units talk to vdb::Session and vdb::DataSet.
namespace vdb {

// A bound value handed to a statement: null when the variable is cleared.
struct BoundValue {
    VariableType type = VariableType::String;
    QVariant value; // QString, qint64, double or QDateTime; invalid/null QVariant = SQL NULL
};

// One value of a fetched row as a backend's row fast path gives it (Statement::rowValues).
struct RowValue {
    enum Kind : quint8 {
        Null,
        Integer, // integer
        Float,   // real
        Text,    // text: UTF-8, valid until the next fetch
        Other,   // anything else (a BLOB, ...): read through the typed calls
    };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView text;
};

// One prepared statement. Not thread-safe on its own: the Session serialises calls.
class Statement {
public:
    virtual ~Statement() = default;

    // Names of the :name markers in the text, in order of first occurrence, upper case,
    // each listed once (markers inside literals and comments are not markers).
    virtual QStringList markerNames() const = 0;
    // Binds every occurrence of the marker (name matched without regard to case).
    virtual void bind(const QString &name, const BoundValue &value) = 0;

    // Runs the statement. For a query the result is positioned before the first row.
    virtual void execute() = 0;
    // True when the statement produces rows (known after prepare).
    virtual bool returnsRows() const = 0;
    // Column descriptions; available after prepare, without fetching.
    virtual QList<ColumnInfo> columns() const = 0;
    // Moves to the next row; false at the end.
    virtual bool fetch() = 0;

    // Values of the current row.
    virtual bool isNull(int column) const = 0;
    virtual qint64 integerValue(int column) const = 0;
    virtual double floatValue(int column) const = 0;
    virtual QString textValue(int column) const = 0;      // long text fetched whole
    virtual QDateTime dateValue(int column) const = 0;
    virtual QByteArray blobValue(int column) const = 0;

    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual qint64 rowsAffected() const = 0;

    // Fast path for the row buffers: the current value's text as UTF-8, valid until the
    // next fetch; a view without data (data() == nullptr) is NULL. A backend without a
    // fast path returns false; its values are then read through isNull and textValue.
    virtual bool utf8Value(int column, QByteArrayView &text) const
    {
        Q_UNUSED(column);
        Q_UNUSED(text);
        return false;
    }
    // Fast path for the row buffers: every value of the current row in one call, one
    // entry per column, each as the database holds it. A value whose kind its column does
    // not store (a number in a text column, ...) is read again through the calls above,
    // which convert it. A backend without this fast path returns false.
    virtual bool rowValues(RowValue *values) const
    {
        Q_UNUSED(values);
        return false;
    }
    // A number column's current value as the database's decimal text, for a backend that
    // fetches a column as digits because a double would round it (a NUMBER of 38 digits);
    // a view without data is NULL. False for a column fetched otherwise.
    virtual bool decimalText(int column, QByteArrayView &text) const
    {
        Q_UNUSED(column);
        Q_UNUSED(text);
        return false;
    }
    // The row id of the row the last INSERT made, empty when the backend cannot tell.
    virtual QString lastInsertRowId() const { return {}; }
    // The database's code when the last execute succeeded with a warning (an object that
    // compiled with errors), 0 when it succeeded without one. Failures raise instead.
    virtual int lastWarningCode() const { return 0; }
};

// An open connection to one database.
class Connection {
public:
    virtual ~Connection() = default;

    // Prepares a statement; raises DatabaseError with line and position when known.
    virtual std::unique_ptr<Statement> prepare(const QString &sql) = 0;
    // Breaks the statement running on this connection. Safe to call from any thread
    // while another thread is inside execute() or fetch().
    // A break may come while the session already counts the statement as running but
    // before it reaches the database; the backend then keeps it pending and honours it
    // when the statement starts or fetches.
    virtual void interrupt() = 0;
    // Drops a pending break. The session calls it when its statement is over, never when
    // one starts: a break that came first must not be lost.
    virtual void clearBreak() {}
    virtual bool inTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // A savepoint within the open transaction (one is begun when none is open), so that
    // one unit of work can be undone while the rest of the transaction stays. Rolling
    // back to it ends the savepoint and keeps the transaction; releasing it keeps its
    // work in the transaction and never commits. The defaults send the standard
    // statements; Oracle has no RELEASE, so the default release leaves the savepoint to
    // end with the transaction.
    virtual void setSavepoint(const QString &name);
    virtual void rollbackToSavepoint(const QString &name);
    virtual void releaseSavepoint(const QString &name) { Q_UNUSED(name); }
    // The expression that selects a row's locator in a table ("ROWID" on both backends).
    virtual QString rowIdExpression() const { return QStringLiteral("ROWID"); }
    // Applies a session option (SQL trace, optimizer goal). Backends that have no such
    // thing accept it and do nothing.
    virtual void setSqlTrace(bool on) = 0;
    virtual void setOptimizerGoal(int goal) = 0;
    // Sets the isolation level of the transactions to come; a backend without levels
    // accepts it and does nothing.
    virtual void setIsolationLevel(IsolationLevel level) { Q_UNUSED(level); }
    virtual QString backendName() const = 0;
    // True where a result still being fetched keeps reading the data as it was when it
    // began, so that this session's write to what another session has committed to since
    // is refused until that result ends (the demo's write-ahead log).
    virtual bool resultsKeepTheirSnapshot() const { return false; }
};

// Opens a connection for logon values; raises DatabaseError when the logon is refused.
using ConnectionFactory = std::function<std::unique_ptr<Connection>(const LogonValues &)>;

// Chooses the backend for a database alias: "demo" and a folder of owner files open the
// embedded SQLite backend, anything else is an ODBC data source name or connection string.
std::unique_ptr<Connection> openConnection(const LogonValues &logon);

// The logon values as a session keeps them: a password written into a connection-string
// alias ("...;PWD=secret") becomes the password, so the alias, which captions show and
// the settings store, never carries it.
LogonValues keptLogonValues(const LogonValues &logon);

// The folder of the demo database (owner files <OWNER>.db).
QString demoDatabaseDirectory();

// Aliases the logon dialog offers: "demo" and the ODBC data sources found.
QStringList availableDatabaseAliases();

} // namespace vdb
