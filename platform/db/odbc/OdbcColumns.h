#pragma once
#include "db/Types.h"

#include <sql.h>

// How the ODBC description of a result column becomes the layer's ColumnInfo.
namespace vdb::odbc {

// The field type for an ODBC SQL type; `scale` decides NUMERIC and DECIMAL.
FieldType fieldTypeOf(SQLSMALLINT sqlType, SQLSMALLINT scale);

// A driver that does not know Oracle's type names (the SQLite driver, for one) reports
// such a column as text but still names its declared type: the field type that name
// stands for, or `reported` when it is a character type anyway. NUMBER reads as Float,
// since its scale is not known then; LONG and CLOB as LongText; RAW and BLOB as Blob.
FieldType fieldTypeOfTypeName(const QString &typeName, FieldType reported);

// Whether a type name names a decimal type (NUMBER, NUMERIC, DECIMAL, DEC), precision or not.
bool namesDecimalType(const QString &typeName);

// Column names as an Oracle database reports them: a plain identifier (letter first, then
// letters, digits, "_", "$", "#") in upper case; any other name (a quoted alias with a
// blank, say) as the driver gave it.
QString normalizedColumnName(const QString &name);

// Describes one column of a prepared or executed statement (1-based), raising
// DatabaseError when the driver refuses. `upperCaseNames` applies normalizedColumnName;
// an Oracle driver already reports names as Oracle spells them and keeps quoted ones.
// `asDigits` tells whether the column is to be fetched as the database's decimal text:
// a NUMERIC or DECIMAL (or a NUMBER known by its name) of more digits than a double
// holds, or of digits not known; and a decimal type, by its name, that the driver
// describes as FLOAT, DOUBLE or REAL.
ColumnInfo describeColumn(SQLHSTMT statement, SQLUSMALLINT column, bool upperCaseNames, bool &asDigits);

} // namespace vdb::odbc
