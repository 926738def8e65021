#include "db/odbc/OdbcColumns.h"

#include "db/odbc/OdbcDiagnostics.h"
#include "db/odbc/OdbcText.h"

#include <sqlext.h>
#include <vector>

namespace vdb::odbc {

FieldType fieldTypeOf(SQLSMALLINT sqlType, SQLSMALLINT scale)
{
    switch (sqlType) {
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return FieldType::LongText;
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_BIGINT:
    case SQL_TINYINT:
    case SQL_BIT:
        return FieldType::Integer;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return scale == 0 ? FieldType::Integer : FieldType::Float;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return FieldType::Float;
    case SQL_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
        return FieldType::Date;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return FieldType::Blob;
    default: // CHAR, VARCHAR, WCHAR, WVARCHAR, TIME, GUID and anything unknown read as text
        return FieldType::String;
    }
}

FieldType fieldTypeOfTypeName(const QString &typeName, FieldType reported)
{
    const QString base = typeName.section(u'(', 0, 0).simplified().toUpper();
    if (base == QLatin1String("NUMBER"))
        return FieldType::Float;
    if (base == QLatin1String("LONG") || base == QLatin1String("CLOB") || base == QLatin1String("NCLOB"))
        return FieldType::LongText;
    if (base == QLatin1String("RAW") || base == QLatin1String("LONG RAW") || base == QLatin1String("BLOB"))
        return FieldType::Blob;
    return reported;
}

bool namesDecimalType(const QString &typeName)
{
    const QString base = typeName.section(u'(', 0, 0).simplified().toUpper();
    return base == QLatin1String("NUMBER") || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")
           || base == QLatin1String("DEC");
}

QString normalizedColumnName(const QString &name)
{
    if (name.isEmpty() || !name.front().isLetter())
        return name;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'$' && c != u'#')
            return name;
    return name.toUpper();
}

ColumnInfo describeColumn(SQLHSTMT statement, SQLUSMALLINT column, bool upperCaseNames, bool &asDigits)
{
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT nameLength = 0, sqlType = 0, scale = 0, nullable = SQL_NULLABLE_UNKNOWN;
    SQLULEN size = 0;
    SQLRETURN rc = SQLDescribeColW(statement, column, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                   &sqlType, &size, &scale, &nullable);
    if (SQL_SUCCEEDED(rc) && nameLength >= SQLSMALLINT(name.size())) { // name was cut: ask again
        name.resize(size_t(nameLength) + 1);
        rc = SQLDescribeColW(statement, column, name.data(), SQLSMALLINT(name.size()), &nameLength, &sqlType,
                             &size, &scale, &nullable);
    }
    check(rc, SQL_HANDLE_STMT, statement, QStringLiteral("describing column %1").arg(column));

    ColumnInfo info;
    const QString reported = fromWide(name.data(), qMin<qsizetype>(nameLength, name.size() - 1));
    info.name = upperCaseNames ? normalizedColumnName(reported) : reported;
    info.type = fieldTypeOf(sqlType, scale);
    const auto typeName = [&] {
        SQLWCHAR text[64] = {};
        SQLSMALLINT bytes = 0;
        if (!SQL_SUCCEEDED(SQLColAttributeW(statement, column, SQL_DESC_TYPE_NAME, text, SQLSMALLINT(sizeof(text)),
                                            &bytes, nullptr)))
            return QString();
        return fromWide(text, qMin<qsizetype>(wideLength(bytes), std::size(text) - 1));
    };
    bool sizeKnown = true;
    // A decimal type that the driver describes as a binary floating-point one (some do
    // for an unconstrained NUMBER): its digits, not a double, whatever the description.
    bool decimalAsFloat = false;
    if (info.type == FieldType::String) {
        info.type = fieldTypeOfTypeName(typeName(), info.type);
        sizeKnown = info.type == FieldType::String; // a text size says nothing of a NUMBER's digits
    } else if (sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE || sqlType == SQL_REAL) {
        decimalAsFloat = namesDecimalType(typeName());
        sizeKnown = !decimalAsFloat; // its described precision is the double's
    }
    // A column named ROWID is the row locator: Oracle reports it as text, SQLite as an
    // integer; either way it is read as text and bound back as text.
    if (info.name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) {
        info.type = FieldType::RowId;
        sizeKnown = sqlType != SQL_INTEGER && sqlType != SQL_BIGINT;
    }
    const int clampedSize = !sizeKnown ? 0 : size > SQLULEN(INT_MAX) ? INT_MAX : int(size);
    if (info.type == FieldType::Integer || info.type == FieldType::Float) {
        info.precision = clampedSize;
        info.scale = scale;
    } else if (info.type == FieldType::String || info.type == FieldType::RowId) {
        info.size = clampedSize;
    }
    info.nullable = nullable != SQL_NO_NULLS;
    // Fifteen digits always come back whole from a double; more may not.
    constexpr int doubleDigits = 15;
    const bool numeric = info.type == FieldType::Integer || info.type == FieldType::Float;
    const bool decimal = sqlType == SQL_NUMERIC || sqlType == SQL_DECIMAL || !sizeKnown;
    asDigits = numeric && (decimalAsFloat || (decimal && (info.precision == 0 || info.precision > doubleDigits)));
    return info;
}

} // namespace vdb::odbc
