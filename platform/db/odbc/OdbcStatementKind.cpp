/*
 * Classifies a statement by how it affects the transaction, using at most its first three words.
 * leadingWords skips blanks, comments, "(" and ";", and upper-cases each word. statementKind tests
 * those words in a fixed order: SELECT/WITH, then INSERT, then exact COMMIT or ROLLBACK, then any
 * other COMMIT or ROLLBACK (except ROLLBACK TO), then ALTER SESSION or SET ROLE, and anything else
 * is Change. The exact forms must be tested first, or the general check would take them.
 */
#include "db/odbc/OdbcStatementKind.h"

#include <QStringList>

namespace vdb::odbc {

namespace {

// The words of the statement in upper case, past blanks, comments, opening parentheses
// and a closing ";", up to the first other character (which is reported as "…"), and no
// more than `count` of them.
QStringList leadingWords(const QString &sql, int count)
{
    QStringList words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n && words.size() < count) {
        const QChar c = sql[i];
        if (c.isSpace() || c == u'(' || c == u';') {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            // A "--" comment with no newline after it runs to the end of the text.
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter()) {
            qsizetype j = i;
            // Digits and "_" continue a word but cannot start one, so "_X" and "1" stop the scan
            // at the "…" branch.
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            words.append(sql.mid(i, j - i).toUpper());
            i = j;
        } else {
            // The "…" word means "other text follows". This keeps isExactly from matching: "COMMIT
            // 'x'" gives ["COMMIT", "…"] and becomes EndsTransaction, not Commit.
            words.append(QStringLiteral("…"));
            break;
        }
    }
    return words;
}

bool isExactly(const QStringList &words, const QString &keyword)
{
    // A trailing ";" has already been skipped, so "commit work;" gives ["COMMIT", "WORK"] and
    // matches. "COMMIT WORK WRITE" gives three words and does not.
    return words.value(0) == keyword
           && (words.size() == 1 || (words.size() == 2 && words[1] == QLatin1String("WORK")));
}

} // namespace

StatementKind statementKind(const QString &sql)
{
    const QStringList words = leadingWords(sql, 3);
    const QString first = words.value(0);
    const QString second = words.value(1);
    if (first == QLatin1String("SELECT") || first == QLatin1String("WITH"))
        return StatementKind::Query;
    if (first == QLatin1String("INSERT"))
        return StatementKind::Insert;
    if (isExactly(words, QStringLiteral("COMMIT")))
        return StatementKind::Commit;
    if (isExactly(words, QStringLiteral("ROLLBACK")))
        return StatementKind::Rollback;
    // For example, "ROLLBACK WORK TO SAVEPOINT a" sets toSavepoint. It then falls through every
    // test below and returns Change, leaving the transaction open.
    const bool toSavepoint = second == QLatin1String("TO")
                             || (second == QLatin1String("WORK") && words.value(2) == QLatin1String("TO"));
    if (first == QLatin1String("COMMIT") || (first == QLatin1String("ROLLBACK") && !toSavepoint))
        return StatementKind::EndsTransaction;
    if ((first == QLatin1String("ALTER") && second == QLatin1String("SESSION"))
        || (first == QLatin1String("SET") && second == QLatin1String("ROLE")))
        return StatementKind::SessionControl;
    return StatementKind::Change;
}

} // namespace vdb::odbc
