#pragma once
#include <QList>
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

// The value lines of an INSERT script for the fields of a data set: "7369, -- empno",
// "'SMITH'-- ename" for the last field, "To_Date('12/17/1980 00:00:00','MM/DD/YYYY
// HH24:MI:SS') -- hiredate"; long texts and bytes carry no comment; NULL for a null. The
// comments are made once per field, so a line costs little more than its value.
class InsertValueLines {
public:
    explicit InsertValueLines(const vdb::DataSet &dataSet);
    QString line(int row, int column) const;

private:
    struct Field {
        int type = 0;        // vdb::FieldType
        bool memo = false;   // long text or bytes: a comma, no comment
        QString suffix;      // after a value: ", -- ename" ("-- ename" after a last string)
        QString nullLine;    // the whole line of a NULL
    };
    const vdb::DataSet &m_dataSet;
    QList<Field> m_fields;
};

} // namespace vandrel
