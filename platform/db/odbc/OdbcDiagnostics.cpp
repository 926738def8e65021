/*
 * Reads an ODBC handle's diagnostic records into one Diagnostics value and turns it into a
 * DatabaseError. check raises on a failed return code through diagnosticError, which reads the
 * records with readDiagnostics and hands them to errorOf. errorOf asks connectionLost whether to
 * put a lost-connection prefix on the message.
 */
#include "db/odbc/OdbcDiagnostics.h"

#include "db/odbc/OdbcText.h"

#include <QStringList>

namespace vdb::odbc {

Diagnostics readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString &secret)
{
    Diagnostics result;
    if (handle == SQL_NULL_HANDLE)
        return result;
    QStringList lines;
    // For a secret "PWD=abc" the mask is "PWD=****". A secret without "=" gives left(0), so it is
    // replaced by "****" alone.
    const QString masked = secret.left(secret.indexOf(u'=') + 1) + QStringLiteral("****");
    // Records are numbered from 1. The loop stops at the first call that does not succeed,
    // normally SQL_NO_DATA after the last record.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // A message longer than the buffer arrives truncated; that is enough to show.
        QString line = fromWide(message, qMin<qsizetype>(length, std::size(message) - 1)).trimmed();
        if (!secret.isEmpty())
            line.replace(secret, masked);
        if (!line.isEmpty() && !lines.contains(line))
            lines.append(line);
        if (record == 1)
            result.state = fromWide(state, 5);
        // The code comes from the first record with a non-zero native error, which need not be
        // record 1, the one the state is taken from.
        if (result.code == 0)
            result.code = int(native);
    }
    result.message = lines.join(u'\n');
    return result;
}

bool connectionLost(const Diagnostics &diagnostics)
{
    // 08xxx: the connection failed or is gone (08S01: communication link failure);
    // 57P01 to 57P03: the server is shutting down or cannot take the session now.
    return diagnostics.state.startsWith(QLatin1String("08")) || diagnostics.state.startsWith(QLatin1String("57P"));
}

DatabaseError errorOf(const Diagnostics &diagnostics, const QString &fallback)
{
    const QString message = diagnostics.message.isEmpty() ? fallback : diagnostics.message;
    if (connectionLost(diagnostics))
        return DatabaseError(QStringLiteral("The connection to the database was lost: %1").arg(message), diagnostics.code);
    return DatabaseError(message, diagnostics.code);
}

DatabaseError diagnosticError(SQLSMALLINT handleType, SQLHANDLE handle, const QString &fallback,
                              const QString &secret)
{
    return errorOf(readDiagnostics(handleType, handle, secret), fallback);
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &what)
{
    // SQL_SUCCESS_WITH_INFO passes here, and its warnings are not read.
    if (!SQL_SUCCEEDED(rc))
        throw diagnosticError(handleType, handle, QStringLiteral("ODBC call failed: %1").arg(what));
}

} // namespace vdb::odbc
