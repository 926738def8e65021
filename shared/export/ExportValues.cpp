#include "ExportValues.h"
#include "db/DataSet.h"

#include <QLocale>
#include <charconv>
#include <iterator>

namespace vandrel {

namespace {

// Two digits of a date part, appended.
void appendTwoDigits(QString &text, int value)
{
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
    if (value.contains(u'\''))
        out.append(QString(value).replace(u'\'', QStringLiteral("''")));
    else
        out.append(value);
    out.append(u'\'');
}

} // namespace

QString exactNumberText(double value)
{
    // The shortest exact digits ('g' is quick), in fixed notation: "1e+06" is no number
    // to a reader of the script, and trailing zeros say nothing.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // "-1.5e-07": sign, digits without the point, and where the point goes.
    const bool negative = text.startsWith(u'-');
    QString digits = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = QStringView(text).mid(e + 1).toInt();
    const qsizetype point = digits.indexOf(u'.');
    const qsizetype integerDigits = point < 0 ? digits.size() : point;
    digits.remove(u'.');
    const qsizetype pointAt = integerDigits + exponent; // digits before the point
    QString plain = negative ? QStringLiteral("-") : QString();
    if (pointAt <= 0)
        plain += QStringLiteral("0.") + QString(-pointAt, u'0') + digits;
    else if (pointAt >= digits.size())
        plain += digits + QString(pointAt - digits.size(), u'0');
    else
        plain += digits.left(pointAt) + u'.' + digits.mid(pointAt);
    return plain;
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
    for (int c = 0; c < fields; ++c)
        if (dataSet.fieldDef(c).type != FieldType::RowId)
            m_columns.append(c);
    m_fields.resize(fields);
    for (int c : std::as_const(m_columns)) {
        const vdb::FieldDef &def = dataSet.fieldDef(c);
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
            field.suffix = text ? (last ? QStringLiteral("-- ") : QStringLiteral(", -- ")) + name : commented;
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
    case FieldType::Integer: {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), ds.integer(row, column));
        out.append(QLatin1StringView(digits, written.ptr));
        break;
    }
    case FieldType::Float:
        out.append(exactNumberText(ds.real(row, column)));
        break;
    case FieldType::Date: {
        vdb::DateParts date;
        if (!ds.storedDate(row, column, date))
            date = vdb::DateParts::fromDateTime(ds.dateTime(row, column));
        out.append(QLatin1StringView("To_Date('"));
        appendDateTime(out, date);
        out.append(QLatin1StringView("','MM/DD/YYYY HH24:MI:SS')"));
        break;
    }
    case FieldType::Blob:
        appendQuotedText(out, hexText(ds.value(row, column).toByteArray()));
        break;
    }
    out.append(field.suffix);
}

} // namespace vandrel
