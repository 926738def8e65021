#include "db/odbc/OdbcStatement.h"

#include "db/odbc/OdbcBinding.h"
#include "db/odbc/OdbcColumns.h"
#include "db/odbc/OdbcDiagnostics.h"
#include "db/odbc/OdbcStatementKind.h"
#include "db/odbc/OdbcText.h"
#include "db/odbc/OdbcValues.h"

#include <sqlext.h>

namespace vdb::odbc {

namespace {

// Beyond this many characters a string parameter is sent as long text.
constexpr qsizetype longestVarchar = 4000;

} // namespace

OdbcStatement::OdbcStatement(std::shared_ptr<OdbcLink> link, const QString &sql)
    : m_link(std::move(link)), m_sql(sql), m_kind(statementKind(sql))
{
    m_markers = scanMarkers(sql);
    m_markerNames = vdb::markerNames(m_markers);
    const QString odbcText = rewriteMarkers(sql, m_markers, [](const Marker &) { return QStringLiteral("?"); });

    m_slot = m_link->allocateStatement();
    const SQLRETURN rc = SQLPrepareW(m_slot->handle, wideText(odbcText), SQLINTEGER(odbcText.size()));
    if (!SQL_SUCCEEDED(rc)) {
        const DatabaseError error =
            diagnosticError(SQL_HANDLE_STMT, m_slot->handle, QStringLiteral("The statement could not be prepared."));
        m_link->freeStatement(m_slot);
        throw error;
    }
    try {
        describe(false);
    } catch (...) {
        m_link->freeStatement(m_slot); // the destructor does not run for a failed constructor
        throw;
    }
}

OdbcStatement::~OdbcStatement()
{
    m_link->freeStatement(m_slot);
}

SQLHSTMT OdbcStatement::handle() const
{
    if (m_slot->handle == SQL_NULL_HSTMT)
        throw DatabaseError(QStringLiteral("Not connected to a database."));
    return m_slot->handle;
}

void OdbcStatement::describe(bool executed)
{
    const SQLHSTMT h = handle();
    m_columns.clear();
    m_asDigits.clear();
    m_described = false;
    SQLSMALLINT count = 0;
    const SQLRETURN rc = SQLNumResultCols(h, &count);
    if (!SQL_SUCCEEDED(rc)) {
        if (executed)
            throw diagnosticError(SQL_HANDLE_STMT, h, QStringLiteral("The result columns could not be described."));
        return; // this driver describes only after execution
    }
    // A driver that reports no columns for a query before execution has not described it.
    if (!executed && count == 0 && m_kind == StatementKind::Query)
        return;
    for (SQLSMALLINT column = 1; column <= count; ++column) {
        bool asDigits = false;
        m_columns.append(describeColumn(h, SQLUSMALLINT(column), !m_link->isOracle(), asDigits));
        m_asDigits.push_back(asDigits);
    }
    m_described = true;
}

QStringList OdbcStatement::markerNames() const
{
    return m_markerNames;
}

void OdbcStatement::bind(const QString &name, const BoundValue &value)
{
    QString key = name.trimmed().toUpper();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    // A name that is no marker of this text is kept but binds nothing.
    m_values.insert(key, value);
}

void OdbcStatement::bindParameters()
{
    const SQLHSTMT h = handle();
    SQLFreeStmt(h, SQL_RESET_PARAMS);
    m_parameters.clear();
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        m_parameters.emplace_back();
        bindParameter(SQLUSMALLINT(i + 1), m_parameters.back(), m_markers[i].name);
    }
}

void OdbcStatement::bindParameter(SQLUSMALLINT position, ParameterBuffer &buffer, const QString &name)
{
    const SQLHSTMT h = handle();
    const BoundValue value = m_values.value(name); // unbound: a NULL string
    const BindAs as = bindingFor(value);
    SQLRETURN rc = SQL_SUCCESS;
    buffer.indicator = 0;
    switch (as.kind) {
    case BindAs::Null:
        buffer.indicator = SQL_NULL_DATA;
        rc = SQLBindParameter(h, position, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0,
                              &buffer.indicator);
        break;
    case BindAs::Integer:
        buffer.integer = as.integer;
        rc = SQLBindParameter(h, position, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_NUMERIC, 19, 0, &buffer.integer, 0,
                              &buffer.indicator);
        break;
    case BindAs::Real:
        buffer.real = as.real;
        rc = SQLBindParameter(h, position, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &buffer.real, 0,
                              &buffer.indicator);
        break;
    case BindAs::Timestamp: {
        buffer.stamp = timestampFromDateTime(as.date);
        // Whole seconds travel as "yyyy-mm-dd hh:mi:ss" (19), milliseconds as 23 with 3 digits.
        const bool fraction = buffer.stamp.fraction != 0;
        rc = SQLBindParameter(h, position, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP,
                              fraction ? 23 : 19, fraction ? 3 : 0, &buffer.stamp, 0, &buffer.indicator);
        break;
    }
    case BindAs::Text: {
        buffer.text = as.text;
        const qsizetype length = buffer.text.size();
        buffer.indicator = SQLLEN(length * qsizetype(sizeof(SQLWCHAR)));
        rc = SQLBindParameter(h, position, SQL_PARAM_INPUT, SQL_C_WCHAR,
                              length > longestVarchar ? SQL_WLONGVARCHAR : SQL_WVARCHAR, SQLULEN(length), 0,
                              wideText(buffer.text), buffer.indicator, &buffer.indicator);
        break;
    }
    }
    check(rc, SQL_HANDLE_STMT, h, QStringLiteral("binding :%1").arg(name));
}

void OdbcStatement::execute()
{
    const SQLHSTMT h = handle();
    closeCursor();
    m_rowsAffected = 0;
    m_lastInsertRowId.clear();
    m_warning.clear();
    m_warningCode = 0;
    if (m_kind == StatementKind::Commit || m_kind == StatementKind::Rollback) {
        m_link->endTransaction(m_kind == StatementKind::Commit ? SQL_COMMIT : SQL_ROLLBACK);
        return;
    }
    bindParameters();

    m_slot->breakRequested = false;
    m_link->enterDriver(m_slot);
    // A break that came before the statement registered found nothing to cancel.
    if (m_link->breakPending()) {
        m_link->leaveDriver(m_slot.get());
        m_link->clearRunning(m_slot.get());
        throw OdbcLink::breakError();
    }
    const SQLRETURN rc = SQLExecute(h);
    m_link->leaveDriver(m_slot.get());
    // SQL_NO_DATA: a searched UPDATE or DELETE that matched no row.
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc)) {
        // When a break was asked for, the failure is the break, whatever the driver says:
        // silence (a cancel in the moment the call starts) or the server's own words for
        // a cancelled statement.
        const Diagnostics diagnostics = readDiagnostics(SQL_HANDLE_STMT, h);
        const bool broken = m_link->wasBroken(m_slot.get()) && !connectionLost(diagnostics);
        const DatabaseError error =
            broken ? OdbcLink::breakError() : errorOf(diagnostics, QStringLiteral("The statement failed."));
        SQLFreeStmt(h, SQL_CLOSE);
        m_link->clearRunning(m_slot.get());
        throw error;
    }
    if (rc == SQL_SUCCESS_WITH_INFO) {
        const Diagnostics warning = readDiagnostics(SQL_HANDLE_STMT, h);
        m_warning = warning.message;
        m_warningCode = warning.code != 0 ? warning.code : 1;
    }
    if (!m_described) {
        try {
            describe(true);
        } catch (...) {
            closeCursor();
            throw;
        }
    }
    if (!m_columns.isEmpty()) {
        if (!m_blockTried) {
            m_blockTried = true;
            m_block.bind(h, m_link->connectionHandle(), m_columns, m_asDigits);
        }
        m_cursorOpen = true; // stays "running" for interrupt() until the cursor closes
        return;
    }
    SQLLEN count = 0;
    if (rc != SQL_NO_DATA && SQL_SUCCEEDED(SQLRowCount(h, &count)) && count > 0)
        m_rowsAffected = count;
    closeCursor();

    // DDL counts as a change too: simple and safe, though Oracle commits DDL on its own.
    switch (m_kind) {
    case StatementKind::Commit:
    case StatementKind::Rollback:
    case StatementKind::EndsTransaction:
        m_link->setInTransaction(false);
        break;
    case StatementKind::SessionControl:
        break;
    case StatementKind::Query:
    case StatementKind::Insert:
    case StatementKind::Change:
        m_link->setInTransaction(true);
        break;
    }

    if (m_kind == StatementKind::Insert && m_rowsAffected == 1 && m_link->isSqlite()) {
        try {
            m_lastInsertRowId = m_link->queryValue(QStringLiteral("SELECT last_insert_rowid()"));
        } catch (const DatabaseError &) {
            // The insert itself succeeded; without its row id the data set asks for a refresh.
        }
    }
}

bool OdbcStatement::returnsRows() const
{
    if (m_described)
        return !m_columns.isEmpty();
    return m_kind == StatementKind::Query; // until execution describes it
}

QList<ColumnInfo> OdbcStatement::columns() const
{
    return m_columns;
}

qint64 OdbcStatement::rowsAffected() const
{
    return m_rowsAffected;
}

} // namespace vdb::odbc
