#pragma once
#include <QString>
#include <QVariant>

namespace demo {

// The Oracle view of a column's declared type, as ALL_TAB_COLUMNS shows it.
struct OracleColumnType {
    QString dataType;     // VARCHAR2, CHAR, NUMBER, FLOAT, DATE, LONG, RAW, LONG RAW, CLOB, BLOB
    int dataLength = 0;   // bytes: the declared length, 22 for NUMBER, 7 for DATE, 0 for LONG
    QVariant precision;   // null when not declared
    QVariant scale;       // null when not declared; 0 for NUMBER(p)
};

// Reads a declared type such as "VARCHAR2(30)", "NUMBER(12,2)" or "DATE". Returns false
// for a type that is not one of the Oracle types the demo schemas use.
bool parseOracleType(const QString &declared, OracleColumnType &type);

// The dictionary spelling of a name: unquoted Oracle identifiers are upper case, made of
// letters, digits, "_", "$" and "#", at most 30 characters, starting with a letter.
bool isOracleName(const QString &name);

} // namespace demo
