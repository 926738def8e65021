/*
 * Decides how a bound value goes to the ODBC driver: as null, integer, real, timestamp or text,
 * from the variable's declared type and what the value holds. bindingFor dispatches on the
 * declared type. numberBinding serves Integer and Float variables, bindingDateFromText parses
 * dates given as text, and text makes an empty text null. Whenever a value cannot take the
 * declared form, it falls back to text for the database to convert or refuse.
 */
#include "db/odbc/OdbcBinding.h"

#include "db/ExactNumber.h"

#include <cmath>

namespace vdb::odbc {

namespace {

BindAs text(const QString &value)
{
    BindAs as;
    // An empty text binds as Null, so '' and a null value reach the database alike.
    if (value.isEmpty())
        return as; // Null
    as.kind = BindAs::Text;
    as.text = value;
    return as;
}

BindAs numberBinding(const QVariant &value, bool wholeNumbers)
{
    BindAs as;
    bool ok = false;
    const bool whole = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
    // A whole number goes as Integer for an Integer variable. For a Float variable it goes as
    // Integer too, when doubleHoldsInteger rejects it.
    if (whole && (wholeNumbers || !doubleHoldsInteger(value.toLongLong()))) {
        as.kind = BindAs::Integer; // a double would round it
        as.integer = value.toLongLong();
        return as;
    }
    if (value.typeId() == QMetaType::QString) {
        const QString trimmed = value.toString().trimmed();
        // Digits a double would round go to the database as they are, for it to read.
        if (numberFromDecimalText(trimmed.toLatin1()).typeId() == QMetaType::QString)
            return text(trimmed);
        // For an Integer variable, text that parses as a 64-bit integer binds as one; "12.5" fails
        // here and is read as a double next.
        as.integer = trimmed.toLongLong(&ok);
        if (ok && wholeNumbers) {
            as.kind = BindAs::Integer;
            return as;
        }
        as.real = trimmed.toDouble(&ok);
    } else {
        as.real = value.toDouble(&ok);
    }
    // Unparsable, infinite or NaN values go as the value's own text, e.g. "abc" for a Float
    // variable, so the database reports the fault.
    if (!ok || !std::isfinite(as.real))
        return text(value.toString());
    // For an Integer variable, a whole double binds as Integer, e.g. "1e3" gives 1000, while 12.5
    // falls through to Real. The 9.2e18 bound is just below 2^63 (about 9.22e18), so the qint64
    // cast cannot overflow.
    if (wholeNumbers && std::trunc(as.real) == as.real && std::abs(as.real) < 9.2e18) {
        as.kind = BindAs::Integer;
        // An integer-typed value keeps its exact integer rather than the double's.
        as.integer = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ? value.toLongLong()
                                                                                                 : qint64(as.real);
        return as;
    }
    as.kind = BindAs::Real;
    return as;
}

QDateTime bindingDateFromText(const QString &value)
{
    const QString trimmed = value.trimmed();
    // ISO form first, then each listed format in order until one parses; a date still invalid
    // after all of them makes the caller send the text.
    QDateTime date = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    for (const char *format : {"yyyy-MM-dd hh:mm:ss", "MM/dd/yyyy hh:mm:ss", "MM/dd/yyyy"}) {
        if (date.isValid())
            break;
        date = QDateTime::fromString(trimmed, QLatin1String(format));
    }
    return date;
}

} // namespace

BindAs bindingFor(const BoundValue &value)
{
    const QVariant &v = value.value;
    // An invalid or null variant binds as Null whatever the declared type.
    if (!v.isValid() || v.isNull())
        return {};
    switch (value.type) {
    case VariableType::Integer:
        return numberBinding(v, true);
    case VariableType::Float:
        return numberBinding(v, false);
    case VariableType::Date: {
        const QDateTime date = v.typeId() == QMetaType::QString ? bindingDateFromText(v.toString()) : v.toDateTime();
        // A text that no date format reads goes as text, for the database to convert or refuse.
        if (!date.isValid())
            return text(v.toString());
        BindAs as;
        as.kind = BindAs::Timestamp;
        as.date = date;
        return as;
    }
    case VariableType::String:
        break;
    }
    // A date held by a String variable is sent as "yyyy-MM-dd hh:mm:ss" text; a QDate gives
    // midnight.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return text(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return text(v.toString());
}

} // namespace vdb::odbc
