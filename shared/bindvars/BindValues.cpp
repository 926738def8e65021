#include "bindvars/BindValues.h"

#include <QLocale>
#include <cmath>

namespace bindvars {

std::optional<double> numberFromText(const QString &text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDateTime> dateTimeFromText(const QString &text)
{
    // One- or two-digit month and day, so that values typed before the date mask
    // existed, or stored by another program, still read.
    static const char *const formats[] = {"M/d/yyyy", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm"};
    const QString trimmed = text.trimmed();
    for (const char *format : formats) {
        const QDateTime value = QDateTime::fromString(trimmed, QLatin1String(format));
        if (value.isValid())
            return value;
    }
    return std::nullopt;
}

QString invalidNumberMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

QString invalidDateTimeMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid date and time").arg(text);
}

} // namespace bindvars
