#include "dbwidgets/FieldValues.h"

#include "core/Errors.h"
#include "db/DataSet.h"

#include <QCoreApplication>
#include <QDateTime>

namespace vandrel {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("vandrel::FieldValues", text);
}

QDateTime parseDateTime(const QString &text)
{
    static const char *const formats[] = {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm", "MM/dd/yyyy",
                                          "M/d/yyyy H:mm:ss",    "M/d/yyyy",         "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"};
    for (const char *format : formats) {
        const QDateTime value = QDateTime::fromString(text, QString::fromLatin1(format));
        if (value.isValid())
            return value;
    }
    return {};
}
} // namespace

QVariant fieldValueFromText(const vdb::FieldDef &field, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = true;
    switch (field.type) {
    case vdb::FieldType::Integer: {
        const qlonglong value = trimmed.toLongLong(&ok);
        if (!ok)
            throw Error(tr("'%1' is not a valid integer value").arg(text));
        return value;
    }
    case vdb::FieldType::Float: {
        const double value = trimmed.toDouble(&ok);
        if (!ok)
            throw Error(tr("'%1' is not a valid floating point value").arg(text));
        return value;
    }
    case vdb::FieldType::Date: {
        const QDateTime value = parseDateTime(trimmed);
        if (!value.isValid())
            throw Error(tr("'%1' is not a valid date").arg(text));
        return value;
    }
    default:
        return text;
    }
}

int defaultDisplayWidth(const vdb::FieldDef &field)
{
    constexpr int widest = 40;
    int typical = 10;
    switch (field.type) {
    case vdb::FieldType::String: typical = field.size > 0 ? field.size : 20; break;
    case vdb::FieldType::Integer: typical = field.precision > 0 ? field.precision + 1 : 10; break;
    case vdb::FieldType::Float: typical = 14; break;
    case vdb::FieldType::Date: typical = 19; break;
    case vdb::FieldType::LongText: typical = widest; break;
    case vdb::FieldType::RowId: typical = 18; break;
    case vdb::FieldType::Blob: typical = 10; break;
    }
    return qBound(1, qMax(int(field.name.size()) + 2, typical), widest);
}

QString errorText(const std::exception &error)
{
    if (const auto *database = dynamic_cast<const vdb::DatabaseError *>(&error))
        return database->message();
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace vandrel
