#include "db/odbc/OdbcStatementKind.h"

#include <QStringList>

namespace vdb::odbc {

namespace {

// The first `count` words of the statement in upper case, past blanks, comments and
// opening parentheses.
QStringList leadingWords(const QString &sql, int count)
{
    QStringList words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n && words.size() < count) {
        const QChar c = sql[i];
        if (c.isSpace() || c == u'(') {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            words.append(sql.mid(i, j - i).toUpper());
            i = j;
        } else {
            break;
        }
    }
    return words;
}

} // namespace

StatementKind statementKind(const QString &sql)
{
    const QStringList words = leadingWords(sql, 2);
    const QString first = words.value(0);
    const QString second = words.value(1);
    if (first == QLatin1String("SELECT") || first == QLatin1String("WITH"))
        return StatementKind::Query;
    if (first == QLatin1String("COMMIT") || (first == QLatin1String("ROLLBACK") && second != QLatin1String("TO")))
        return StatementKind::EndsTransaction;
    if ((first == QLatin1String("ALTER") && second == QLatin1String("SESSION"))
        || (first == QLatin1String("SET") && second == QLatin1String("ROLE")))
        return StatementKind::SessionControl;
    return StatementKind::Change;
}

} // namespace vdb::odbc
