/*
 * Writes cell values as script text that does not depend on the locale. The free functions format
 * numbers, hex and quoted literals. InsertValueLines works out once, in its constructor, which
 * fields a script lists and the comma, comment and NULL line each one ends with. appendLine then
 * appends one value per call, choosing its form by the field's type. A string stored as UTF-8 that
 * holds no quote is decoded straight into the output text.
 */
#include "ExportValues.h"
#include "db/DataSet.h"
#include "db/ExactNumber.h"
#include "sqlnames/ColumnNames.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace vandrel {

namespace {

// Two digits of a date part, appended.
void appendTwoDigits(QString &text, int value)
{
    // value / 10 % 10 keeps two digits even for a larger value: 123 gives 23.
    text.append(QChar(u'0' + value / 10 % 10));
    text.append(QChar(u'0' + value % 10));
}

// "MM/DD/YYYY HH:MM:SS", the same whatever the user's locale.
void appendDateTime(QString &text, const vdb::DateParts &date)
{
    appendTwoDigits(text, date.month);
    text.append(u'/');
    appendTwoDigits(text, date.day);
    text.append(u'/');
    // The year is written as two pairs: 1980 gives 19, then 80.
    appendTwoDigits(text, date.year / 100);
    appendTwoDigits(text, date.year % 100);
    text.append(u' ');
    appendTwoDigits(text, date.hour);
    text.append(u':');
    appendTwoDigits(text, date.minute);
    text.append(u':');
    appendTwoDigits(text, date.second);
}

// A text as one SQL string literal, appended.
void appendQuotedText(QString &out, const QString &value)
{
    out.append(u'\'');
    // A copy is made only when a quote must be doubled: O'Neil becomes 'O''Neil'.
    if (value.contains(u'\''))
        out.append(QString(value).replace(u'\'', QStringLiteral("''")));
    else
        out.append(value);
    out.append(u'\'');
}

} // namespace

QString sqlNumberText(const QVariant &value)
{
    // NaN and the infinities are tested only for doubles, as numberText has no digits for them.
    if (value.metaType().id() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isnan(d))
            return QStringLiteral("BINARY_DOUBLE_NAN");
        if (std::isinf(d))
            return d < 0 ? QStringLiteral("-BINARY_DOUBLE_INFINITY") : QStringLiteral("BINARY_DOUBLE_INFINITY");
    }
    // A text that is no number ("1234,5" from a driver's national setting, a later value of
    // an expression typed from its first row) would be two values or no SQL at all bare.
    if (value.metaType().id() == QMetaType::QString && !vdb::numberFromDecimalText(value.toString().toUtf8()).isValid())
        return sqlQuoted(value.toString());
    // Other values, including a text that reads as a number, go to vdb::numberText.
    return vdb::numberText(value);
}

QString exactNumberText(double value)
{
    return vdb::decimalText(value);
}

QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString sqlQuoted(const QString &text)
{
    QString quoted;
    appendQuotedText(quoted, text);
    return quoted;
}

InsertValueLines::InsertValueLines(const vdb::DataSet &dataSet) : m_dataSet(dataSet)
{
    using vdb::FieldType;
    const int fields = dataSet.fieldCount();
    for (int c = 0; c < fields; ++c) {
        const vdb::FieldDef &def = dataSet.fieldDef(c);
        const ColumnNameKind kind = columnNameKind(def.name);
        // An expression is kept so that it can be reported; RowId fields and pseudo-columns are
        // dropped without a trace; every other field is listed.
        if (kind == ColumnNameKind::Expression)
            m_expressionsLeftOut.append(def.name);
        else if (def.type != FieldType::RowId && kind != ColumnNameKind::Pseudo)
            m_columns.append(c);
    }
    // m_fields is sized by field count, so appendLine indexes it by the data set's column; the
    // entries of left-out fields stay default.
    m_fields.resize(fields);
    for (int c : std::as_const(m_columns)) {
        const vdb::FieldDef &def = dataSet.fieldDef(c);
        // last compares against the last listed field, so a left-out field after it does not leave
        // a trailing comma on the one before.
        const bool last = c == m_columns.last();
        const QString name = def.name.toLower();
        Field field;
        field.type = int(def.type);
        field.memo = def.type == FieldType::LongText || def.type == FieldType::Blob;
        const QString commented = (last ? QStringLiteral(" -- ") : QStringLiteral(", -- ")) + name;
        if (field.memo) {
            field.suffix = last ? QString() : QStringLiteral(",");
            // '' is NULL only on Oracle: NULL says the same everywhere.
            field.nullLine = QStringLiteral("NULL") + field.suffix;
        } else {
            const bool text = def.type == FieldType::String;
            // A string's comment follows its closing quote with no space, as in 'SMITH', -- ename
            // or, when last, 'SMITH'-- ename; other types get " -- " or ", -- ", as in 7369, --
            // empno.
            field.suffix = text ? (last ? QStringLiteral("-- ") : QStringLiteral(", -- ")) + name : commented;
            // A null line keeps the space before the comment even for a string: NULL -- ename.
            field.nullLine = QStringLiteral("NULL") + commented;
        }
        m_fields[c] = field;
    }
}

void InsertValueLines::appendQuoted(QString &out, QByteArrayView utf8) const
{
    if (utf8.contains('\'')) {
        appendQuotedText(out, QString::fromUtf8(utf8));
        return;
    }
    // Decoded straight into the script: no string of its own per value.
    out.append(u'\'');
    const qsizetype at = out.size();
    // One QChar per UTF-8 byte is always enough, because UTF-8 never decodes to more UTF-16 units
    // than it has bytes; the size is then cut back to what the decoder wrote.
    out.resize(at + utf8.size());
    const QChar *end = m_utf8.appendToBuffer(out.data() + at, utf8);
    out.resize(end - out.constData());
    out.append(u'\'');
}

void InsertValueLines::appendLine(QString &out, int row, int column) const
{
    using vdb::FieldType;
    const vdb::DataSet &ds = m_dataSet;
    const Field &field = m_fields.at(column);
    // The null line replaces both the value and its suffix.
    if (ds.isNull(row, column)) {
        out.append(field.nullLine);
        return;
    }
    switch (FieldType(field.type)) {
    case FieldType::String:
    case FieldType::RowId:
    case FieldType::LongText: {
        QByteArrayView stored;
        if (ds.storedUtf8(row, column, stored))
            appendQuoted(out, stored);
        else
            appendQuotedText(out, ds.text(row, column));
        break;
    }
    case FieldType::Integer:
    case FieldType::Float: {
        const QVariant value = ds.value(row, column);
        if (value.metaType().id() == QMetaType::LongLong) {
            // 24 chars hold any long long, whose longest text is 20 characters with its sign.
            char digits[24];
            const auto written = std::to_chars(std::begin(digits), std::end(digits), value.toLongLong());
            out.append(QLatin1StringView(digits, written.ptr));
        } else {
            out.append(sqlNumberText(value));
        }
        break;
    }
    case FieldType::Date: {
        vdb::DateParts date;
        if (!ds.storedDate(row, column, date))
            date = vdb::DateParts::fromDateTime(ds.dateTime(row, column));
        out.append(QLatin1StringView("To_Date('"));
        appendDateTime(out, date);
        // The mask matches the order appendDateTime writes, with a 24-hour hour.
        out.append(QLatin1StringView("','MM/DD/YYYY HH24:MI:SS')"));
        break;
    }
    case FieldType::Blob:
        appendQuotedText(out, ds.text(row, column)); // as the grid shows it
        break;
    }
    out.append(field.suffix);
}

} // namespace vandrel
