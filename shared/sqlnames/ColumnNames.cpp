/*
 * Sorts a reported column name into plain, quoted, expression or pseudo-column, and writes it bare
 * only when plain, otherwise double-quoted.
 */
#include "sqlnames/ColumnNames.h"
#include "sqlnames/PlainIdentifier.h"

#include <QStringList>

ColumnNameKind columnNameKind(const QString &name)
{
    static const QStringList pseudoColumns = {
        QStringLiteral("ROWID"), QStringLiteral("ROWNUM"), QStringLiteral("LEVEL"), QStringLiteral("ORA_ROWSCN"),
        QStringLiteral("CONNECT_BY_ISLEAF"), QStringLiteral("CONNECT_BY_ISCYCLE"), QStringLiteral("VERSIONS_STARTSCN"), QStringLiteral("VERSIONS_STARTTIME"), QStringLiteral("VERSIONS_ENDSCN"),
        QStringLiteral("VERSIONS_ENDTIME"), QStringLiteral("VERSIONS_XID"), QStringLiteral("VERSIONS_OPERATION")};
    if (IsPlainIdentifier(name)) {
        // The match ignores case, so rowid or RowNum count as pseudo-columns too, since unquoted
        // names are read in upper case.
        if (pseudoColumns.contains(name, Qt::CaseInsensitive))
            return ColumnNameKind::Pseudo;
        // A lower-case letter was kept by quotes: bare, it would name another column.
        return name == name.toUpper() ? ColumnNameKind::Plain : ColumnNameKind::Quoted;
    }
    // An empty or blank name is an expression; returning here also keeps name.front() below from
    // reading an empty string.
    if (name.trimmed().isEmpty())
        return ColumnNameKind::Expression;
    for (const QChar c : name)
        if (QStringLiteral("()|'+-*/,:=<>!\"%").contains(c))
            return ColumnNameKind::Expression;
    if (name.front().isDigit())
        return ColumnNameKind::Expression; // a literal
    // For example "Total Pay" or a name with a non-ASCII letter: not an identifier, yet holding no
    // expression character, so a quoted alias.
    return ColumnNameKind::Quoted;
}

QString columnNameInStatement(const QString &name)
{
    if (columnNameKind(name) == ColumnNameKind::Plain)
        return name;
    // For example Total "Pay" becomes "Total ""Pay"""; Expression and Pseudo names are quoted the
    // same way.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
