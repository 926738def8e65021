#pragma once
#include <QString>

#include <sql.h>
#include <sqlext.h>

// Text at the ODBC boundary: the backend calls the wide ("W") entry points throughout, so
// statement texts, names and messages pass as UTF-16, which is what QString holds.
namespace vdb::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use 2-byte SQLWCHAR");

// A pointer the ODBC functions accept for reading; the text must outlive the call.
inline SQLWCHAR *wideText(const QString &text)
{
    return const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(text.utf16()));
}

inline QString fromWide(const SQLWCHAR *text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

// Length in characters of a wide buffer's content that the driver reported in bytes.
inline qsizetype wideLength(SQLLEN bytes)
{
    return qsizetype(bytes / SQLLEN(sizeof(SQLWCHAR)));
}

} // namespace vdb::odbc
