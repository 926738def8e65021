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
    const QString masked = secret.left(secret.indexOf(u'=') + 1) + QStringLiteral("****");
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
        if (result.code == 0)
            result.code = int(native);
    }
    result.message = lines.join(u'\n');
    return result;
}

DatabaseError diagnosticError(SQLSMALLINT handleType, SQLHANDLE handle, const QString &fallback,
                              const QString &secret)
{
    const Diagnostics diagnostics = readDiagnostics(handleType, handle, secret);
    if (diagnostics.message.isEmpty())
        return DatabaseError(fallback, diagnostics.code);
    return DatabaseError(diagnostics.message, diagnostics.code);
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &what)
{
    if (!SQL_SUCCEEDED(rc))
        throw diagnosticError(handleType, handle, QStringLiteral("ODBC call failed: %1").arg(what));
}

} // namespace vdb::odbc
