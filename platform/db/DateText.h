#pragma once
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// Dates as the embedded database stores them ('YYYY-MM-DD HH:MM:SS' text) and as the
// row buffers keep them (one packed integer YYYYMMDDhhmmss, cheap to read and to order).
namespace vdb {

struct DateParts {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool isValid() const;
    qint64 packed() const
    {
        return ((((qint64(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
    }
    static DateParts fromPacked(qint64 packed);
    QDateTime toDateTime() const;
    static DateParts fromDateTime(const QDateTime &value);
    QString isoText() const; // 'YYYY-MM-DD HH:MM:SS'
};

// Reads 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM', 'YYYY-MM-DD HH:MM:SS' (also with "T" and a
// fraction of a second, which is dropped); false for anything else.
bool parseIsoDate(QByteArrayView text, DateParts &out);
bool parseIsoDate(QStringView text, DateParts &out);

} // namespace vdb
