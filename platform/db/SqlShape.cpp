/*
 * Finds the one table a simple query reads from, quotes names for generated SQL, and finds NUL
 * characters in statement text. singleTableOfQuery works on the tokens from tokenizeSql and tracks
 * parenthesis depth so that only the outer query's words count; the two local helpers match a
 * token against word lists or name kinds. nulCharacterRefusal builds the refusal text and reports
 * its position, and refuseNulCharacter raises that text as a DatabaseError.
 */
#include "db/SqlShape.h"

#include "db/SqlLexer.h"
#include "db/Types.h"

namespace vdb {

namespace {

// True when the token is an unquoted identifier equal, in any case, to one of the words; an empty
// list gives false.
bool isAnyWord(const QString &sql, const SqlToken &t, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (t.isWord(sql, QLatin1StringView(w)))
            return true;
    return false;
}

bool isName(const SqlToken &t)
{
    return t.kind == SqlTokenKind::Identifier || t.kind == SqlTokenKind::QuotedIdentifier;
}

} // namespace

QString singleTableOfQuery(const QString &sql)
{
    const QList<SqlToken> tokens = tokenizeSql(sql);
    int depth = 0;
    int from = -1;
    bool sawSelect = false;
    for (int i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        if (t.isSymbol(sql, u'('))
            ++depth;
        else if (t.isSymbol(sql, u')'))
            --depth;
        // Words inside parentheses belong to sub-queries or function calls and are skipped, so
        // "SELECT COUNT(DISTINCT x) FROM t" still gives t.
        if (depth != 0)
            continue;
        // Any of these words at the top level, before or after FROM, rules out a single table.
        if (isAnyWord(sql, t, {"UNION", "INTERSECT", "MINUS", "EXCEPT", "DISTINCT", "UNIQUE", "GROUP"}))
            return {};
        if (t.isWord(sql, QLatin1StringView("SELECT")))
            sawSelect = true;
        else if (sawSelect && from < 0 && t.isWord(sql, QLatin1StringView("FROM")))
            from = i;
    }
    // The token after FROM must be a name; "FROM (SELECT ...)" has a symbol there and gives empty.
    if (from < 0 || from + 1 >= tokens.size() || !isName(tokens[from + 1]))
        return {};
    int i = from + 1;
    int end = i;
    // For "owner.table", end moves to the second name so that the text keeps both names and the
    // dot as written, e.g. SCOTT . EMP gives "SCOTT.EMP".
    if (i + 2 < tokens.size() && tokens[i + 1].isSymbol(sql, u'.') && isName(tokens[i + 2]))
        end = i + 2;
    const QString table = sql.mid(tokens[i].start, tokens[end].start + tokens[end].length - tokens[i].start);
    i = end + 1;
    static const std::initializer_list<const char *> clauseWords = {"WHERE", "ORDER", "GROUP", "HAVING", "FOR",
                                                                    "CONNECT", "START", "LIMIT"};
    // An optional alias.
    if (i < tokens.size() && isName(tokens[i]) && !isAnyWord(sql, tokens[i], clauseWords)) {
        // A join word in the alias place means another table follows, as in "FROM a JOIN b".
        if (isAnyWord(sql, tokens[i], {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL"}))
            return {};
        ++i;
    }
    // After the table and its alias only the text's end, a semicolon or a clause word may follow;
    // "FROM a, b" stops at the comma and gives empty.
    if (i >= tokens.size() || tokens[i].isSymbol(sql, u';') || isAnyWord(sql, tokens[i], clauseWords))
        return table;
    return {};
}

// Doubling each double quote keeps the name a single identifier: a"b becomes "a""b".
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString nulCharacterRefusal(const QString &sql, int *line, int *position)
{
    const qsizetype at = sql.indexOf(QChar(0));
    if (at < 0)
        return {};
    // The line and column come back 1-based, as the refusal text and DatabaseError expect.
    const TextPosition where = positionOfOffset(sql, int(at));
    if (line)
        *line = where.line;
    if (position)
        *position = where.column;
    return QStringLiteral("The statement holds a NUL character (line %1, position %2), which would end it there: "
                          "remove the character and try again.")
        .arg(where.line)
        .arg(where.column);
}

void refuseNulCharacter(const QString &sql)
{
    int line = 0;
    int position = 0;
    if (const QString refusal = nulCharacterRefusal(sql, &line, &position); !refusal.isEmpty())
        throw DatabaseError(refusal, 0, line, position);
}

} // namespace vdb
