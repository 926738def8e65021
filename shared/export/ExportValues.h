#pragma once
#include <QList>
#include <QStringList>
#include <QVariant>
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
// A numeric cell's value (as the data set reads it) as a script writes it: its digits,
// NaN and the infinities as BINARY_DOUBLE_NAN, BINARY_DOUBLE_INFINITY and
// -BINARY_DOUBLE_INFINITY; a text that is no number as a quoted string.
QString sqlNumberText(const QVariant &value);
// Bytes as upper-case hex, two digits a byte.
QString hexText(const QByteArray &bytes);
// A text as one SQL string literal: quoted, each quote doubled.
QString sqlQuoted(const QString &text);

// The value lines of an INSERT script for the fields of a data set: "7369, -- empno",
// "'SMITH'-- ename" for the last field, "To_Date('12/17/1980 00:00:00','MM/DD/YYYY
// HH24:MI:SS') -- hiredate"; long texts and bytes carry no comment; NULL for a null. The
// comments are made once per field, so a line costs little more than its value.
//
// Pseudo-columns (ROWID, ROWNUM, LEVEL) and expressions (ENAME||'X', COUNT(*)) are no
// columns of the table and no INSERT accepts them: they are left out, and "last" means
// the last field that is written. Names that are not plain upper-case identifiers are
// written double-quoted.
class InsertValueLines {
public:
    explicit InsertValueLines(const vdb::DataSet &dataSet);

    // The data set's fields that the script lists, in field order.
    const QList<int> &columns() const { return m_columns; }
    // The names of the expressions left out, as the data set names them.
    const QStringList &expressionsLeftOut() const { return m_expressionsLeftOut; }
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
    QStringList m_expressionsLeftOut;
    QList<Field> m_fields; // by field of the data set
    mutable QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace vandrel
