#pragma once
#include "db/Backend.h"
#include "db/odbc/OdbcLink.h"

#include <memory>

namespace vdb::odbc {

// A connection to an ODBC data source with manual commit, as the programs expect of an
// Oracle session: changes stay open until commit() or rollback().
//
// inTransaction() is bookkeeping, not a question to the database: it turns true after a
// statement that returns no rows (INSERT, UPDATE, DELETE, MERGE, DDL, a PL/SQL block)
// and false after commit, rollback or a COMMIT/ROLLBACK statement. On Oracle DDL
// commits by itself, so the flag may stay true after DDL until the next commit; the only
// cost is an unneeded commit.
class OdbcConnection final : public Connection {
public:
    // Connects; raises DatabaseError with the driver's message (never the password).
    explicit OdbcConnection(const LogonValues &logon);
    ~OdbcConnection() override;

    std::unique_ptr<Statement> prepare(const QString &sql) override;
    void interrupt() override;
    void clearBreak() override;
    bool inTransaction() override;
    void commit() override;
    void rollback() override;
    void setSavepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    // On Oracle these send ALTER SESSION; other databases have no such options.
    void setSqlTrace(bool on) override;
    void setOptimizerGoal(int goal) override;
    // Only a level the driver offers is set; a database without it keeps its own.
    void setIsolationLevel(IsolationLevel level) override;
    QString backendName() const override;

private:
    void alterSession(const QString &sql);

    std::shared_ptr<OdbcLink> m_link;
};

} // namespace vdb::odbc
