#pragma once
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace vdb {
class DataSet;
}

namespace vandrel {

// Value texts shared by the exports, the same whatever the user's locale.

// A number in plain decimal notation ("." as separator, never an exponent) with the
// fewest digits that read back as the same double: 1000000, 1.5, 0.000001.
QString exactNumberText(double value);
// Bytes as upper-case hex, two digits a byte.
QString hexText(const QByteArray &bytes);
// A text as one SQL string literal: quoted, each quote doubled.
QString sqlQuoted(const QString &text);

// The value lines of an INSERT script for the fields of a data set: "7369, -- empno",
// "'SMITH'-- ename" for the last field, "To_Date('12/17/1980 00:00:00','MM/DD/YYYY
// HH24:MI:SS') -- hiredate"; long texts and bytes carry no comment; NULL for a null. The
// comments are made once per field, so a line costs little more than its value.
//
// Pseudo-columns (ROWID) are no columns of the table and no INSERT accepts them: they are
// left out, and "last" means the last field that is written.
class InsertValueLines {
public:
    explicit InsertValueLines(const vdb::DataSet &dataSet);

    // The data set's fields that the script lists, in field order.
    const QList<int> &columns() const { return m_columns; }
    // Appends the value line of a field of columns() (without its line break).
    void appendLine(QString &out, int row, int column) const;

private:
    struct Field {
        int type = 0;        // vdb::FieldType
        bool memo = false;   // long text or bytes: a comma, no comment
        QString suffix;      // after a value: ", -- ename" ("-- ename" after a last string)
        QString nullLine;    // the whole line of a NULL
    };
    void appendQuoted(QString &out, QByteArrayView utf8) const;

    const vdb::DataSet &m_dataSet;
    QList<int> m_columns;
    QList<Field> m_fields; // by field of the data set
    mutable QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace vandrel
