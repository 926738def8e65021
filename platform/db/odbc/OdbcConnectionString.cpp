#include "db/odbc/OdbcConnectionString.h"

#include <QStringList>

namespace vdb::odbc {

QString connectionValue(const QString &value)
{
    const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}')
                       && !value.contains(u'=') && value == value.trimmed();
    if (plain)
        return value;
    QString escaped = value;
    escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

bool hasConnectionKeyword(const QString &connectionString, const QString &keyword)
{
    // Walk the attributes, stepping over braced values, which may hold ";" themselves.
    const qsizetype n = connectionString.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype equals = connectionString.indexOf(u'=', i);
        if (equals < 0)
            return false;
        if (connectionString.mid(i, equals - i).trimmed().compare(keyword, Qt::CaseInsensitive) == 0)
            return true;
        qsizetype j = equals + 1;
        while (j < n && connectionString[j] == u' ')
            ++j;
        if (j < n && connectionString[j] == u'{') {
            ++j;
            while (j < n) {
                if (connectionString[j] == u'}') {
                    if (j + 1 < n && connectionString[j + 1] == u'}') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
        }
        const qsizetype semicolon = connectionString.indexOf(u';', j);
        if (semicolon < 0)
            return false;
        i = semicolon + 1;
    }
    return false;
}

namespace {

// The alias's own part of the connection string.
QString aliasPart(const LogonValues &logon)
{
    if (!logon.database.contains(u'='))
        return QStringLiteral("DSN=") + connectionValue(logon.database.trimmed());
    QString result = logon.database.trimmed();
    while (result.endsWith(u';'))
        result.chop(1);
    return result;
}

} // namespace

QString passwordAttribute(const LogonValues &logon)
{
    if (logon.password.isEmpty() || hasConnectionKeyword(aliasPart(logon), QStringLiteral("PWD")))
        return {};
    return QStringLiteral("PWD=") + connectionValue(logon.password);
}

QString connectionString(const LogonValues &logon)
{
    QString result = aliasPart(logon);
    if (!logon.username.isEmpty() && !hasConnectionKeyword(result, QStringLiteral("UID")))
        result += QStringLiteral(";UID=") + connectionValue(logon.username);
    if (const QString password = passwordAttribute(logon); !password.isEmpty())
        result += u';' + password;
    return result;
}

} // namespace vdb::odbc
