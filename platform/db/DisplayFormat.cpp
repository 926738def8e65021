/*
 * Keeps one process-wide date display format behind a read-write lock, with "MM/dd/yyyy" as the
 * default. It formats dates and floats for display and parses typed dates back.
 */
#include "db/DisplayFormat.h"

#include <QReadWriteLock>
#include <cmath>

namespace vdb {

namespace {

QReadWriteLock formatLock;
QString &storedDateFormat()
{
    static QString format = QStringLiteral("MM/dd/yyyy");
    return format;
}

} // namespace

void setDateDisplayFormat(const QString &format)
{
    QWriteLocker lock(&formatLock);
    // An empty format restores the default.
    storedDateFormat() = format.isEmpty() ? QStringLiteral("MM/dd/yyyy") : format;
}

QString dateDisplayFormat()
{
    QReadLocker lock(&formatLock);
    return storedDateFormat();
}

QString formatDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    QString text = value.date().toString(dateDisplayFormat());
    // The time is appended only when it is not midnight, so a date-only value prints as a date
    // alone.
    if (value.time() != QTime(0, 0))
        text += value.time().toString(QStringLiteral(" HH:mm:ss"));
    return text;
}

// Whole values below 1e15 print as integers, so 3.0 gives "3". Otherwise 15 significant digits are
// kept: for 0.1, decimals = 14 - (-1) = 15, giving "0.100000000000000", and trailing zeros are
// then cut to "0.1".
QString formatFloat(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString::number(value);
    // Integral values print without a fraction, like Oracle's NUMBER.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-9 && magnitude < 1e21) {
        // Fifteen significant digits, written out without an exponent.
        const int decimals = qBound(0, 14 - static_cast<int>(std::floor(std::log10(magnitude))), 40);
        QString text = QString::number(value, 'f', decimals);
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return text;
    }
    return QString::number(value, 'g', 15);
}

QDateTime parseDisplayDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString format = dateDisplayFormat();
    // The display format with a time is tried first, then without one, then the fixed ISO forms;
    // the first valid result is returned.
    for (const QString &f : {format + QStringLiteral(" HH:mm:ss"), format + QStringLiteral(" H:mm:ss"), format,
                             QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                             QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, f);
        if (parsed.isValid())
            return parsed;
    }
    // A shorter typed form of the date part ("M/d/yyyy").
    const QDate date = QDate::fromString(trimmed, QStringLiteral("M/d/yyyy"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

} // namespace vdb
