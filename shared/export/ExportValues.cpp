#include "ExportValues.h"
#include "db/DataSet.h"

#include <QLocale>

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

// A text as one SQL string literal followed by the suffix, in one string.
QString quotedLine(const QString &value, const QString &suffix)
{
    QString line;
    line.reserve(value.size() + suffix.size() + 8);
    line.append(u'\'');
    if (value.contains(u'\''))
        line.append(QString(value).replace(u'\'', QStringLiteral("''")));
    else
        line.append(value);
    line.append(u'\'');
    line.append(suffix);
    return line;
}

} // namespace

QString exactNumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString sqlQuoted(const QString &text)
{
    return quotedLine(text, QString());
}

InsertValueLines::InsertValueLines(const vdb::DataSet &dataSet) : m_dataSet(dataSet)
{
    using vdb::FieldType;
    const int fields = dataSet.fieldCount();
    for (int c = 0; c < fields; ++c) {
        const vdb::FieldDef &def = dataSet.fieldDef(c);
        const bool last = c + 1 == fields;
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
            const bool text = def.type == FieldType::String || def.type == FieldType::RowId;
            field.suffix = text ? (last ? QStringLiteral("-- ") : QStringLiteral(", -- ")) + name : commented;
            field.nullLine = QStringLiteral("NULL") + commented;
        }
        m_fields.append(field);
    }
}

QString InsertValueLines::line(int row, int column) const
{
    using vdb::FieldType;
    const vdb::DataSet &ds = m_dataSet;
    const Field &field = m_fields.at(column);
    if (ds.isNull(row, column))
        return field.nullLine;
    switch (FieldType(field.type)) {
    case FieldType::String:
    case FieldType::RowId:
    case FieldType::LongText: {
        QByteArrayView stored;
        return quotedLine(ds.storedUtf8(row, column, stored) ? QString::fromUtf8(stored) : ds.text(row, column),
                          field.suffix);
    }
    case FieldType::Integer: {
        QString line = QString::number(ds.integer(row, column));
        line.append(field.suffix);
        return line;
    }
    case FieldType::Float: {
        QString line = exactNumberText(ds.real(row, column));
        line.append(field.suffix);
        return line;
    }
    case FieldType::Date: {
        vdb::DateParts date;
        if (!ds.storedDate(row, column, date))
            date = vdb::DateParts::fromDateTime(ds.dateTime(row, column));
        QString line;
        line.reserve(64 + field.suffix.size());
        line.append(QLatin1StringView("To_Date('"));
        appendDateTime(line, date);
        line.append(QLatin1StringView("','MM/DD/YYYY HH24:MI:SS')"));
        line.append(field.suffix);
        return line;
    }
    case FieldType::Blob:
        return quotedLine(hexText(ds.value(row, column).toByteArray()), field.suffix);
    }
    return {};
}

} // namespace vandrel
