#include "db/odbc/OdbcConnectionString.h"

#include <QList>
#include <QStringList>
#include <algorithm>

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

namespace {

// One "keyword=value" attribute of a connection string: where it starts and ends (before
// its ";") and its value as written, braces and all.
struct Attribute {
    QString keyword;
    QString value;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The attributes in order, stepping over braced values, which may hold ";" themselves.
QList<Attribute> attributesOf(const QString &connectionString)
{
    QList<Attribute> attributes;
    const qsizetype n = connectionString.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype equals = connectionString.indexOf(u'=', i);
        if (equals < 0)
            break;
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
        qsizetype semicolon = connectionString.indexOf(u';', j);
        if (semicolon < 0)
            semicolon = n;
        attributes.append({connectionString.mid(i, equals - i).trimmed(),
                           connectionString.mid(equals + 1, semicolon - equals - 1).trimmed(), i, semicolon});
        i = semicolon + 1;
    }
    return attributes;
}

bool isPasswordKeyword(const QString &keyword)
{
    return keyword.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0
           || keyword.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

// A value as written, braces removed and doubled closing braces made single.
QString unbracedValue(const QString &written)
{
    if (!written.startsWith(u'{') || !written.endsWith(u'}') || written.size() < 2)
        return written;
    QString value = written.mid(1, written.size() - 2);
    value.replace(QStringLiteral("}}"), QStringLiteral("}"));
    return value;
}

} // namespace

bool hasConnectionKeyword(const QString &connectionString, const QString &keyword)
{
    const QList<Attribute> attributes = attributesOf(connectionString);
    return std::any_of(attributes.cbegin(), attributes.cend(), [&](const Attribute &attribute) {
        return attribute.keyword.compare(keyword, Qt::CaseInsensitive) == 0;
    });
}

LogonValues withPasswordApart(const LogonValues &logon)
{
    if (!logon.database.contains(u'='))
        return logon;
    LogonValues result = logon;
    const QList<Attribute> attributes = attributesOf(logon.database);
    bool taken = false;
    // From the last to the first, so the positions of those before stay right.
    for (auto it = attributes.crbegin(); it != attributes.crend(); ++it) {
        if (!isPasswordKeyword(it->keyword))
            continue;
        if (!taken) // the alias's own password wins over a typed one, as the driver read it
            result.password = unbracedValue(it->value);
        taken = true;
        const qsizetype end = qMin(it->end + 1, result.database.size()); // with its ";"
        result.database.remove(it->begin, end - it->begin);
    }
    while (result.database.endsWith(u';'))
        result.database.chop(1);
    return result;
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
