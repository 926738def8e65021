#pragma once
#include <QString>

namespace vdb {
class DataSet;
}

namespace vandrel {

// Value texts shared by the exports, the same whatever the user's locale.

// A number as the shortest text that reads back as the same double ("." as separator).
QString exactNumberText(double value);
// Bytes as upper-case hex, two digits a byte.
QString hexText(const QByteArray &bytes);
// A text as one SQL string literal: quoted, each quote doubled.
QString sqlQuoted(const QString &text);

// The value line of field `column` of `row` in an INSERT script: "7369, -- empno",
// "'SMITH'-- ename" for the last field, "To_Date('12/17/1980 00:00:00','MM/DD/YYYY
// HH24:MI:SS') -- hiredate"; long texts and bytes carry no comment; NULL for a null.
QString insertValueLine(const vdb::DataSet &dataSet, int row, int column, bool last);

} // namespace vandrel
