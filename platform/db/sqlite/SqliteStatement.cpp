#include "db/sqlite/SqliteStatement.h"

#include "db/DateText.h"
#include "db/DisplayFormat.h"
#include "db/SqlLexer.h"
#include "db/sqlite/SqliteConnection.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

FieldType typeOfStorage(int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return FieldType::Integer;
    case SQLITE_FLOAT: return FieldType::Float;
    case SQLITE_BLOB: return FieldType::Blob;
    default: return FieldType::String;
    }
}

} // namespace

ColumnInfo columnInfoFromDeclaredType(const QString &name, const QString &declaredType)
{
    ColumnInfo info;
    info.name = name;
    if (name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) {
        info.type = FieldType::RowId;
        return info;
    }
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([A-Za-z][A-Za-z0-9_ ]*?)\\s*(?:\\(\\s*(\\*|\\d+)\\s*(?:[A-Za-z]+\\s*)?(?:,\\s*(-?\\d+)\\s*)?\\))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(declaredType);
    const QString base = m.hasMatch() ? m.captured(1).toUpper().simplified() : declaredType.toUpper().simplified();
    const bool hasSize = m.hasMatch() && !m.captured(2).isEmpty() && m.captured(2) != QLatin1String("*");
    const int size = hasSize ? m.captured(2).toInt() : 0;
    const bool hasScale = m.hasMatch() && !m.captured(3).isEmpty();
    const int scale = hasScale ? m.captured(3).toInt() : 0;

    if (base == QLatin1String("NUMBER") || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")) {
        info.precision = size;
        info.scale = scale;
        // NUMBER(p) and NUMBER(p,0) hold whole numbers; NUMBER alone may hold fractions.
        info.type = (hasSize && scale == 0) ? FieldType::Integer : FieldType::Float;
    } else if (base.contains(QLatin1String("INT"))) {
        info.type = FieldType::Integer;
    } else if (base.startsWith(QLatin1String("FLOAT")) || base.startsWith(QLatin1String("REAL"))
               || base.startsWith(QLatin1String("DOUBLE")) || base.startsWith(QLatin1String("BINARY_"))) {
        info.type = FieldType::Float;
    } else if (base == QLatin1String("DATE") || base.startsWith(QLatin1String("TIMESTAMP"))
               || base == QLatin1String("DATETIME")) {
        info.type = FieldType::Date;
    } else if (base == QLatin1String("LONG") || base.endsWith(QLatin1String("CLOB"))) {
        info.type = FieldType::LongText;
    } else if (base == QLatin1String("LONG RAW") || base == QLatin1String("BLOB") || base == QLatin1String("RAW")) {
        info.type = FieldType::Blob;
        info.size = size;
    } else {
        info.type = FieldType::String; // VARCHAR2, CHAR, VARCHAR, NVARCHAR2, TEXT, ROWID ...
        info.size = size;
    }
    return info;
}

SqliteStatement::SqliteStatement(SqliteConnection &connection, const QString &sql)
    : m_connection(connection), m_db(connection.handle()), m_sql(sql)
{
    m_rewritten = rewriteForSqlite(sql, connection.owner(), &connection.columnCatalog());
    m_utf8 = m_rewritten.text.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, m_utf8.constData(), int(m_utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        raise(rc);
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("The statement is empty."));
    // One statement at a time: a trailing ";" is allowed, a second statement is not.
    const int tailOffset = int(tail - m_utf8.constData());
    const QString rest = QString::fromUtf8(m_utf8.constData() + tailOffset, m_utf8.size() - tailOffset);
    for (const SqlToken &t : tokenizeSql(rest)) {
        if (t.isSymbol(rest, u';'))
            continue;
        const int at = m_rewritten.offsets.originalOffset(
            int(QString::fromUtf8(m_utf8.constData(), tailOffset).size()) + t.start);
        const TextPosition pos = positionOfOffset(m_sql, at);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        // The position of the second statement goes with the error, numbered as every
        // error position is; the text does not number it again.
        throw DatabaseError(QStringLiteral("Only one statement can run at a time; another one follows it."),
                            SQLITE_ERROR, pos.line, pos.column);
    }
    describeColumns();
    m_figures = StatementFigures(connection.sharedState(), m_db, sql);
}

SqliteStatement::~SqliteStatement()
{
    m_figures.finish(); // reads the statement's own counters: before it is freed
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::raise(int rc) const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    const int code = sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : rc;
    // COMMIT as a statement says what the session's commit says.
    if ((code & 0xff) == SQLITE_BUSY)
        throw DatabaseError(
            m_connection.lockedMessage(code, m_rewritten.kind == StatementKind::TransactionEnd, m_rewritten.text), code);
    const int byteOffset = sqlite3_error_offset(m_db);
    if (byteOffset < 0 || byteOffset > m_utf8.size())
        throw DatabaseError(message, code);
    const int rewrittenOffset = int(QString::fromUtf8(m_utf8.constData(), byteOffset).size());
    const TextPosition pos = positionOfOffset(m_sql, m_rewritten.offsets.originalOffset(rewrittenOffset));
    throw DatabaseError(message, code, pos.line, pos.column);
}

void SqliteStatement::stopIfBroken()
{
    // A step too short to reach the progress handler would miss the break.
    if (!m_connection.breakPending())
        return;
    m_done = true;
    sqlite3_reset(m_stmt);
    throw DatabaseError(QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)), SQLITE_INTERRUPT);
}

void SqliteStatement::describeColumns()
{
    const int count = sqlite3_column_count(m_stmt);
    m_columns.clear();
    m_typedByValue.clear();
    m_sourceColumns.clear();
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        // A hierarchy's level and row order, brought in by a "*" over it: the user's
        // statement names no such column.
        if (m_rewritten.helperColumns.contains(name))
            continue;
        m_sourceColumns.append(i);
        // Oracle reports unquoted names in upper case; a quoted alias keeps its spelling.
        if (!m_rewritten.quotedNames.contains(name))
            name = name.toUpper();
        const char *declared = sqlite3_column_decltype(m_stmt, i);
        m_columns.append(columnInfoFromDeclaredType(name, declared ? QString::fromUtf8(declared) : QString()));
        m_typedByValue.append(!declared && m_columns.last().type != FieldType::RowId);
    }
}

void SqliteStatement::bind(const QString &name, const BoundValue &value)
{
    const qsizetype index = m_rewritten.parameters.indexOf(name.toUpper());
    if (index < 0)
        return;
    const int p = int(index) + 1;
    const QVariant &v = value.value;
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_stmt, p);
    } else {
        bool ok = false;
        switch (value.type) {
        case VariableType::Integer: {
            const qint64 i = v.toLongLong(&ok);
            if (ok) {
                rc = sqlite3_bind_int64(m_stmt, p, i);
                break;
            }
            const double f = v.toDouble(&ok); // a whole number written with a fraction
            if (ok) {
                rc = sqlite3_bind_double(m_stmt, p, f);
                break;
            }
            [[fallthrough]];
        }
        case VariableType::Float:
            if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) {
                rc = sqlite3_bind_int64(m_stmt, p, v.toLongLong()); // a double may round it
                break;
            }
            if (!ok) {
                const double f = v.toDouble(&ok);
                if (ok) {
                    rc = sqlite3_bind_double(m_stmt, p, f);
                    break;
                }
            }
            [[fallthrough]];
        case VariableType::String:
        case VariableType::Date: {
            QString text;
            if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate) {
                text = DateParts::fromDateTime(v.toDateTime()).isoText();
            } else if (value.type == VariableType::Date) {
                const QDateTime parsed = parseDisplayDate(v.toString());
                text = parsed.isValid() ? DateParts::fromDateTime(parsed).isoText() : v.toString();
            } else {
                text = v.toString();
            }
            // As in Oracle, an empty text is NULL.
            if (text.isEmpty()) {
                rc = sqlite3_bind_null(m_stmt, p);
            } else {
                const QByteArray utf8 = text.toUtf8();
                rc = sqlite3_bind_text(m_stmt, p, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        raise(rc);
}

bool SqliteStatement::returnsRows() const
{
    return sqlite3_column_count(m_stmt) > 0;
}

QList<ColumnInfo> SqliteStatement::columns() const
{
    return m_columns;
}

// Oracle-like transactions: a change opens a transaction that lasts until COMMIT or
// ROLLBACK; a definition statement commits what is pending first; COMMIT and ROLLBACK
// without a transaction do nothing.
void SqliteStatement::prepareTransaction()
{
    switch (m_rewritten.kind) {
    case StatementKind::Dml:
        if (sqlite3_get_autocommit(m_db)) {
            char *error = nullptr;
            if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, &error) != SQLITE_OK) {
                const QString message = QString::fromUtf8(error ? error : "BEGIN failed");
                sqlite3_free(error);
                throw DatabaseError(message, sqlite3_extended_errcode(m_db));
            }
        }
        break;
    case StatementKind::Ddl:
        m_connection.commit();
        break;
    default:
        break;
    }
}

void SqliteStatement::execute()
{
    sqlite3_reset(m_stmt);
    m_pendingRow = false;
    m_done = false;
    m_rowsAffected = 0;
    if (m_rewritten.kind == StatementKind::TransactionEnd && sqlite3_get_autocommit(m_db)) {
        m_done = true;
        return;
    }
    stopIfBroken();
    prepareTransaction();
    m_figures.executed(m_stmt);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_pendingRow = true;
        // Expression columns take the type of their first value; a text in the stored
        // date form ('YYYY-MM-DD HH:MM:SS', as SYSDATE and TO_DATE give) is a date.
        for (int i = 0; i < m_columns.size(); ++i) {
            if (!m_typedByValue[i])
                continue;
            const int storage = sqlite3_column_type(m_stmt, sourceColumn(i));
            m_columns[i].type = typeOfStorage(storage);
            QByteArrayView text;
            DateParts date;
            if (storage == SQLITE_TEXT && utf8Value(i, text) && text.size() == 19 && parseIsoDate(text, date))
                m_columns[i].type = FieldType::Date;
        }
        return;
    }
    m_done = true;
    if (rc != SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        raise(rc);
    }
    if (m_rewritten.kind == StatementKind::Ddl)
        m_connection.objectsChanged(); // new columns may be dates
    if (!returnsRows()) {
        m_rowsAffected = sqlite3_changes64(m_db);
        if (m_rewritten.kind == StatementKind::Dml)
            m_lastInsertRowId = QString::number(sqlite3_last_insert_rowid(m_db));
    }
    m_figures.finish(m_rowsAffected);
}

bool SqliteStatement::fetch()
{
    if (m_pendingRow) {
        m_pendingRow = false;
        m_figures.fetched();
        return true;
    }
    if (m_done)
        return false;
    stopIfBroken();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_figures.fetched();
        return true;
    }
    m_done = true;
    m_figures.finish();
    if (rc != SQLITE_DONE) {
        sqlite3_reset(m_stmt);
        raise(rc);
    }
    // Done: release the read lock at once rather than when the statement is freed.
    sqlite3_reset(m_stmt);
    return false;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, sourceColumn(column)) == SQLITE_NULL;
}

qint64 SqliteStatement::integerValue(int column) const
{
    return sqlite3_column_int64(m_stmt, sourceColumn(column));
}

double SqliteStatement::floatValue(int column) const
{
    return sqlite3_column_double(m_stmt, sourceColumn(column));
}

QString SqliteStatement::textValue(int column) const
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, sourceColumn(column)));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, sourceColumn(column)));
}

bool SqliteStatement::utf8Value(int column, QByteArrayView &text) const
{
    // NULL gives no pointer; an empty text gives an empty one.
    const char *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, sourceColumn(column)));
    text = data ? QByteArrayView(data, sqlite3_column_bytes(m_stmt, sourceColumn(column))) : QByteArrayView();
    return true;
}

bool SqliteStatement::rowValues(RowValue *values) const
{
    // The column's value object is read directly: the sqlite3_column_ calls take the
    // connection's mutex and check for errors on every call, twice for a text. Reading
    // the unprotected value is safe here because the connection has no mutex of its own
    // and the session's lock serialises every call on it.
    const int count = int(m_columns.size());
    for (int i = 0; i < count; ++i) {
        sqlite3_value *value = sqlite3_column_value(m_stmt, m_sourceColumns[i]);
        RowValue &out = values[i];
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            out.kind = RowValue::Null;
            break;
        case SQLITE_INTEGER:
            out.kind = RowValue::Integer;
            out.integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            out.kind = RowValue::Float;
            out.real = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT: {
            // The text first, then its length (the order SQLite asks for).
            const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
            out.kind = text ? RowValue::Text : RowValue::Other; // no text: out of memory
            out.text = QByteArrayView(text, text ? sqlite3_value_bytes(value) : 0);
            break;
        }
        default:
            out.kind = RowValue::Other;
            break;
        }
    }
    return true;
}

QDateTime SqliteStatement::dateValue(int column) const
{
    QByteArrayView text;
    utf8Value(column, text);
    DateParts parts;
    return parseIsoDate(text, parts) ? parts.toDateTime() : QDateTime();
}

QByteArray SqliteStatement::blobValue(int column) const
{
    const char *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, sourceColumn(column)));
    return QByteArray(data, sqlite3_column_bytes(m_stmt, sourceColumn(column)));
}

} // namespace vdb::sqlite
