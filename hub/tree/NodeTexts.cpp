/*
 * Builds the display texts of loaded nodes: the owner prefix, argument entries, constraints with
 * their tables and dependencies.
 */
#include "NodeTexts.h"

namespace hub {

QString OwnerPrefix(const QString &owner, const QString &logonUser)
{
    // The owner "scott" with the logon user "SCOTT" gets no prefix; "SYS" gets "SYS.".
    if (owner.compare(logonUser, Qt::CaseInsensitive) == 0)
        return QString();
    return owner + QLatin1Char('.');
}

QString argumentText(const QString &position, const QString &name, const QString &mode, const QString &dataType)
{
    // Printf's "%2s - %s %s %s": right-aligned in two characters, never cut.
    return position.rightJustified(2, QLatin1Char(' ')) + QStringLiteral(" - ") + name + QLatin1Char(' ') + mode
        + QLatin1Char(' ') + dataType;
}

QString constraintWithTableText(const QString &tableName, const QString &constraintName)
{
    return tableName + QStringLiteral("  (") + constraintName + QLatin1Char(')');
}

// The prefix is empty for the user's own objects, so the type and name are then separated by one
// blank.
QString dependencyText(const QString &type, const QString &owner, const QString &name, const QString &logonUser)
{
    return type + QLatin1Char(' ') + OwnerPrefix(owner, logonUser) + name;
}

} // namespace hub
