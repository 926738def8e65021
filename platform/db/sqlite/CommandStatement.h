#pragma once
#include "db/Backend.h"
#include "db/SqlLexer.h"
#include "db/sqlite/SessionFigures.h"

#include <QHash>

namespace vdb::sqlite {

class SqliteConnection;

// A statement the embedded backend carries out itself rather than handing it to SQLite:
// it returns no rows, and its markers are bound like any statement's.
class CommandStatement : public Statement {
public:
    // Counts the statement in the session's figures, as every statement is.
    explicit CommandStatement(SqliteConnection &connection, const QString &sql);

    void execute() final;
    QStringList markerNames() const override { return m_markers; }
    void bind(const QString &name, const BoundValue &value) override;
    bool returnsRows() const override { return false; }
    QList<ColumnInfo> columns() const override { return {}; }
    bool fetch() override { return false; }
    bool isNull(int) const override { return true; }
    qint64 integerValue(int) const override { return 0; }
    double floatValue(int) const override { return 0; }
    QString textValue(int) const override { return {}; }
    QDateTime dateValue(int) const override { return {}; }
    QByteArray blobValue(int) const override { return {}; }
    qint64 rowsAffected() const override { return m_rowsAffected; }

protected:
    // What the statement does.
    virtual void run() = 0;
    // The text of a bound marker, empty for NULL.
    QString boundText(const QString &marker) const;

    QStringList m_markers;
    QHash<QString, BoundValue> m_bound;
    qint64 m_rowsAffected = 0;

private:
    StatementFigures m_figures;
};

// The statement of the user's text when the backend carries it out itself (EXPLAIN PLAN,
// ALTER SESSION, the client-info block); nullptr for a statement SQLite runs. Raises
// DatabaseError, at the statement's position, for what the demo database cannot run
// (PL/SQL, users and grants, compiling): that needs an Oracle database.
std::unique_ptr<Statement> prepareCommand(SqliteConnection &connection, const QString &sql);

// EXPLAIN PLAN [SET STATEMENT_ID = '...'] [INTO table] FOR statement.
std::unique_ptr<Statement> prepareExplainPlan(SqliteConnection &connection, const QString &sql,
                                              const QList<SqlToken> &tokens);

} // namespace vdb::sqlite
