#pragma once
#include "db/Backend.h"
#include "db/sqlite/SessionFigures.h"
#include "db/sqlite/SqliteRewriter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vdb::sqlite {

class SqliteConnection;

// One prepared SQLite statement over the rewritten text of the user's statement.
class SqliteStatement : public Statement {
public:
    SqliteStatement(SqliteConnection &connection, const QString &sql);
    ~SqliteStatement() override;

    QStringList markerNames() const override { return m_rewritten.parameters; }
    void bind(const QString &name, const BoundValue &value) override;
    void execute() override;
    bool returnsRows() const override;
    QList<ColumnInfo> columns() const override;
    bool fetch() override;

    bool isNull(int column) const override;
    qint64 integerValue(int column) const override;
    double floatValue(int column) const override;
    QString textValue(int column) const override;
    QDateTime dateValue(int column) const override;
    QByteArray blobValue(int column) const override;
    bool utf8Value(int column, QByteArrayView &text) const override;
    bool rowValues(RowValue *values) const override;

    qint64 rowsAffected() const override { return m_rowsAffected; }
    QString lastInsertRowId() const override { return m_lastInsertRowId; }

private:
    [[noreturn]] void raise(int rc) const;
    // Raises the interrupted error when a break is pending on the connection.
    void stopIfBroken();
    void describeColumns();
    // The statement's own column behind a shown one (the rewrite's helper columns are
    // not shown).
    int sourceColumn(int column) const { return column < m_sourceColumns.size() ? m_sourceColumns[column] : column; }
    void prepareTransaction();

    SqliteConnection &m_connection;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    RewrittenSql m_rewritten;
    QByteArray m_utf8;
    QList<ColumnInfo> m_columns;
    QList<int> m_sourceColumns; // for each shown column, its place in the statement
    QList<bool> m_typedByValue; // expression columns: typed from the first row's values
    bool m_pendingRow = false;  // execute() already stepped onto the first row
    bool m_done = true;
    qint64 m_rowsAffected = 0;
    QString m_lastInsertRowId;
    StatementFigures m_figures; // for the V$ views
};

// Maps a declared column type ("VARCHAR2(30)", "NUMBER(12,2)", "DATE") to a field type.
ColumnInfo columnInfoFromDeclaredType(const QString &name, const QString &declaredType);

} // namespace vdb::sqlite
