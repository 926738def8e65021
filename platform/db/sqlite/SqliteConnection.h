#pragma once
#include "db/Backend.h"
#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/SessionState.h"

#include <atomic>
#include <optional>

struct sqlite3;

// The embedded backend: a folder of owner files <OWNER>.db imitates an Oracle schema
// space. The logged-on owner's file and every other owner's file are attached under the
// owner's name, the owner's own first, so "OWNER.TABLE" resolves for every owner and an
// unqualified name finds the user's own object before another owner's.
namespace vdb::sqlite {

// True when the folder holds a SYS.db owner file (any case).
bool isOwnerFolder(const QString &folder);

// The owners of a folder (file base names, upper case, sorted).
QStringList ownersInFolder(const QString &folder);

// Opens the folder for the logon's user; "databaseName" names the folder in messages.
// Raises DatabaseError when the folder is missing or the user is no owner.
std::unique_ptr<Connection> openSqliteConnection(const QString &folder, const QString &databaseName,
                                                 const LogonValues &logon);

class SqliteConnection : public Connection {
public:
    SqliteConnection(const QString &folder, const QString &databaseName, const QString &owner);
    ~SqliteConnection() override;

    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void interrupt() override;
    void clearBreak() override { m_breakPending = false; }
    // True from a break until the session's statement is over.
    bool breakPending() const { return m_breakPending.load(); }
    bool inTransaction() override;
    void commit() override;
    void rollback() override;
    void setSavepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;
    void setSqlTrace(bool on) override;
    void setOptimizerGoal(int goal) override;
    QString backendName() const override { return QStringLiteral("SQLite"); }
    bool resultsKeepTheirSnapshot() const override { return true; }

    QString owner() const { return m_owner; }
    sqlite3 *handle() const { return m_db; }
    // The declared column types of every owner's tables and views, read when first needed.
    const ColumnCatalog &columnCatalog() const { return m_catalog; }
    // After a statement that defines objects: the catalog is read again when next needed.
    void objectsChanged() { m_catalog.invalidate(); }
    // The session's parameters, client info and figures.
    SessionState &state() { return *m_state; }
    const std::shared_ptr<SessionState> &sharedState() const { return m_state; }
    // What a statement that found an owner file locked (the engine's code) says instead
    // of the engine's "database is locked": the owners another session has uncommitted
    // changes to; for a commit, the owners it changes that another session's transaction
    // has read; for a change on a stale view, the owners another session committed to.
    // A statement's refusal names the owners it changes (its rewritten text tells them).
    QString lockedMessage(int code, bool committing = false, const QString &statement = {}) const;

private:
    void attachOwners(const QString &folder, const QString &databaseName);
    void useWriteAheadLog(const QString &owner);
    void createUserViews();
    void createSessionViews();
    void readColumnCatalog(ColumnCatalog &catalog) const;
    QStringList resultColumns(const QString &query) const;
    QStringList ownersWrittenBy(const QString &statement) const;
    bool isAttached(const QString &owner) const;
    void run(const char *sql);

    sqlite3 *m_db = nullptr;
    QString m_owner;
    QString m_databaseName; // as messages name it
    ColumnCatalog m_catalog;
    std::shared_ptr<SessionState> m_state = std::make_shared<SessionState>();
    std::atomic<bool> m_breakPending{false};
};

} // namespace vdb::sqlite
