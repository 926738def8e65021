/*
 * Reads a declared column type into Oracle's type name, length, precision and scale, and checks
 * dictionary names; both functions use regular expressions compiled once.
 */
#include "OracleTypes.h"

#include <QRegularExpression>

namespace demo {

bool parseOracleType(const QString &declared, OracleColumnType &type)
{
    // A word, optionally followed by RAW (for LONG RAW), then an optional (size) or (size, scale),
    // where the scale may be negative; "number( 12 , 2 )" gives size 12 and scale 2.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([A-Za-z][A-Za-z0-9]*(?:\s+RAW)?)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(declared);
    if (!match.hasMatch())
        return false;
    // Resets every field so nothing from an earlier value of `type` survives.
    type = {};
    // simplified collapses "long   raw" into "LONG RAW", which the comparisons below expect.
    type.dataType = match.captured(1).toUpper().simplified();
    const bool hasSize = !match.captured(2).isEmpty();
    const int size = match.captured(2).toInt();
    const bool hasScale = !match.captured(3).isEmpty();
    if (type.dataType == u"VARCHAR2" || type.dataType == u"CHAR" || type.dataType == u"RAW") {
        if (!hasSize || hasScale)
            return false;
        type.dataLength = size;
    } else if (type.dataType == u"NUMBER") {
        // A bare NUMBER leaves precision and scale null; NUMBER(5) gives precision 5 and scale 0.
        type.dataLength = 22;
        if (hasSize) {
            type.precision = size;
            type.scale = hasScale ? match.captured(3).toInt() : 0;
        }
    } else if (type.dataType == u"FLOAT") {
        if (hasScale)
            return false;
        type.dataLength = 22;
        // A FLOAT without a size takes precision 126.
        type.precision = hasSize ? size : 126;
    } else if (type.dataType == u"DATE") {
        if (hasSize)
            return false;
        type.dataLength = 7;
    } else if (type.dataType == u"LONG" || type.dataType == u"LONG RAW") {
        if (hasSize)
            return false;
        type.dataLength = 0;
    } else if (type.dataType == u"CLOB" || type.dataType == u"BLOB") {
        if (hasSize)
            return false;
        type.dataLength = 4000;
    } else {
        return false;
    }
    return true;
}

bool isOracleName(const QString &name)
{
    // "EMP_NO" passes; "emp", "1ST" and any name of 31 characters fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_$#]{0,29}$"));
    return pattern.match(name).hasMatch();
}

} // namespace demo
