#pragma once
#include "db/Types.h"

#include <sql.h>

// How the ODBC description of a result column becomes the layer's ColumnInfo.
namespace vdb::odbc {

// The field type for an ODBC SQL type; `scale` decides NUMERIC and DECIMAL.
FieldType fieldTypeOf(SQLSMALLINT sqlType, SQLSMALLINT scale);

// Column names as an Oracle database reports them: a plain identifier (letter first, then
// letters, digits, "_", "$", "#") in upper case; any other name (a quoted alias with a
// blank, say) as the driver gave it.
QString normalizedColumnName(const QString &name);

// Describes one column of a prepared or executed statement (1-based), raising
// DatabaseError when the driver refuses. `upperCaseNames` applies normalizedColumnName;
// an Oracle driver already reports names as Oracle spells them and keeps quoted ones.
ColumnInfo describeColumn(SQLHSTMT statement, SQLUSMALLINT column, bool upperCaseNames);

} // namespace vdb::odbc
