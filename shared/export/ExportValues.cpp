#include "ExportValues.h"
#include "db/DataSet.h"

#include <QLocale>

namespace vandrel {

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
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString insertValueLine(const vdb::DataSet &ds, int row, int column, bool last)
{
    using vdb::FieldType;
    const vdb::FieldDef &field = ds.fieldDef(column);
    const QString name = field.name.toLower();
    // Long texts and bytes follow the memo form: a comma, no comment.
    const bool memo = field.type == FieldType::LongText || field.type == FieldType::Blob;
    const QString commented = (last ? QStringLiteral(" -- ") : QStringLiteral(", -- ")) + name;

    if (ds.isNull(row, column)) {
        // '' is NULL only on Oracle: NULL says the same everywhere.
        if (memo)
            return last ? QStringLiteral("NULL") : QStringLiteral("NULL,");
        return QStringLiteral("NULL") + commented;
    }
    switch (field.type) {
    case FieldType::String:
    case FieldType::RowId:
        return sqlQuoted(ds.text(row, column)) + (last ? QStringLiteral("-- ") : QStringLiteral(", -- ")) + name;
    case FieldType::Integer:
        return QString::number(ds.integer(row, column)) + commented;
    case FieldType::Float:
        return exactNumberText(ds.real(row, column)) + commented;
    case FieldType::Date:
        return QStringLiteral("To_Date('%1','MM/DD/YYYY HH24:MI:SS')")
                   .arg(ds.dateTime(row, column).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")))
            + commented;
    case FieldType::LongText:
        return sqlQuoted(ds.text(row, column)) + (last ? QString() : QStringLiteral(","));
    case FieldType::Blob:
        return sqlQuoted(hexText(ds.value(row, column).toByteArray())) + (last ? QString() : QStringLiteral(","));
    }
    return {};
}

} // namespace vandrel
