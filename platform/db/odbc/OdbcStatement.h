#pragma once
#include "db/Backend.h"
#include "db/SqlLexer.h"
#include "db/odbc/OdbcLink.h"
#include "db/odbc/OdbcRowBlock.h"
#include "db/odbc/OdbcStatementKind.h"
#include "db/odbc/OdbcValues.h"

#include <QHash>
#include <QStringEncoder>
#include <QVariant>
#include <deque>
#include <memory>
#include <vector>

namespace vdb::odbc {

// A prepared ODBC statement. The ":name" markers of the text become "?" parameters, one
// per occurrence, each bound from its name's value (an unbound name binds NULL). Columns
// are described right after SQLPrepare; a driver that cannot do that before execution is
// described after it. A plain COMMIT or ROLLBACK runs as the driver's own commit or
// rollback, as ODBC asks of applications in manual-commit mode. A fetched row is read
// whole, column by column in order, so its values stay readable in any order (SQLGetData
// allows only increasing columns).
class OdbcStatement final : public Statement {
public:
    // Prepares the text; raises DatabaseError with the driver's message.
    OdbcStatement(std::shared_ptr<OdbcLink> link, const QString &sql);
    ~OdbcStatement() override;

    QStringList markerNames() const override;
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

    qint64 rowsAffected() const override;

    // The row buffers' fast path: the current value as UTF-8, valid until the next fetch;
    // NULL as a view without data. Numbers and blobs have none (false).
    bool utf8Value(int column, QByteArrayView &text) const override;
    // A NUMERIC of more digits than a double holds is fetched as its digits.
    bool decimalText(int column, QByteArrayView &text) const override;
    // The row id of the row the last INSERT made, for editing it again; SQLite tells it,
    // other databases leave it empty (the data set then asks for a refresh).
    QString lastInsertRowId() const override { return m_lastInsertRowId; }

    // The driver's message when the last execute succeeded with a warning (an Oracle
    // compile with errors), with its native code; empty and 0 otherwise.
    QString lastWarning() const { return m_warning; }
    int lastWarningCode() const override { return m_warningCode; }

private:
    // Storage that a bound parameter points into until the statement executes.
    struct ParameterBuffer {
        SQLLEN indicator = 0;
        SQLBIGINT integer = 0;
        double real = 0;
        SQL_TIMESTAMP_STRUCT stamp{};
        QString text;
    };

    SQLHSTMT handle() const;
    // Reads the column descriptions; before execution a driver may be unable to.
    void describe(bool executed);
    void bindParameters();
    void bindParameter(SQLUSMALLINT position, ParameterBuffer &buffer, const QString &name);
    void readRow();
    // Takes the next row of the fetched block, reading a long text of it whole.
    void readBlockRow();
    // Read one column of the current row whole into `cell`, in pieces when long.
    void readText(SQLUSMALLINT column, Cell &cell);
    void readBinary(SQLUSMALLINT column, Cell &cell);
    void readDigits(SQLUSMALLINT column, Cell &cell);
    void closeCursor();
    [[noreturn]] void failCursor(const QString &what);
    const Cell &cell(int column) const;

    std::shared_ptr<OdbcLink> m_link;
    std::shared_ptr<StatementSlot> m_slot;
    QString m_sql;
    StatementKind m_kind;
    QList<Marker> m_markers;
    QStringList m_markerNames;
    QHash<QString, BoundValue> m_values;
    std::deque<ParameterBuffer> m_parameters; // deque: buffers never move once bound

    bool m_described = false;
    QList<ColumnInfo> m_columns;
    std::vector<bool> m_asDigits; // per column: fetched as decimal text
    bool m_cursorOpen = false;
    bool m_blockTried = false; // block fetches were set up, or found impossible
    OdbcRowBlock m_block;
    bool m_hasRow = false;
    std::vector<Cell> m_cells; // the current row, one per column, reused row after row
    std::vector<SQLWCHAR> m_textBuffer;
    mutable std::vector<QByteArray> m_utf8; // utf8Value's text per column
    mutable QStringEncoder m_utf8Encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    qint64 m_rowsAffected = 0;
    QString m_lastInsertRowId;
    QString m_warning;
    int m_warningCode = 0;
};

} // namespace vdb::odbc
