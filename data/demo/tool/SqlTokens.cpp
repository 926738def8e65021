/*
 * Splits SQL text into word, number, string, quoted-name and symbol tokens, dropping blanks and
 * comments. Each token keeps its begin and end offsets into the source, so tokenSpan can copy the
 * original text of a token range with its spacing, and matchingParenthesis works on the token list
 * rather than on the text. Quoted runs may be written with single quotes, double quotes,
 * backquotes or brackets.
 */
#include "SqlTokens.h"

namespace demo {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// End of a quoted run starting at `at` (the opening quote), doubled quotes included.
qsizetype quotedEnd(const QString &sql, qsizetype at, QChar close)
{
    // A doubled closing quote stays inside the run, so 'it''s' ends just after its final quote;
    // brackets have no doubling, and an unclosed run ends at the end of the text.
    qsizetype i = at + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            if (close != u']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

} // namespace

bool SqlToken::is(const char *keyword) const
{
    // Only words can match, so a quoted name never equals a keyword.
    return kind == Word && text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

QString SqlToken::name() const
{
    if (kind != QuotedName)
        return text;
    const QChar open = text.at(0);
    // Strips the outer characters; a bracketed name is returned as it is written inside the
    // brackets.
    QString inner = text.mid(1, text.size() - 2);
    if (open == u'"')
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    else if (open == u'`')
        inner.replace(QStringLiteral("``"), QStringLiteral("`"));
    return inner;
}

QList<SqlToken> tokenizeDemoSql(const QString &sql)
{
    QList<SqlToken> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 2;
            continue;
        }
        SqlToken token;
        token.begin = i;
        if (isWordStart(c)) {
            qsizetype j = i + 1;
            while (j < sql.size() && isWordChar(sql.at(j)))
                ++j;
            token.kind = SqlToken::Word;
            token.end = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < sql.size() && sql.at(i + 1).isDigit())) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'.'))
                ++j;
            token.kind = SqlToken::Number;
            token.end = j;
        } else if (c == u'\'') {
            token.kind = SqlToken::String;
            token.end = quotedEnd(sql, i, u'\'');
        } else if (c == u'"' || c == u'`') {
            token.kind = SqlToken::QuotedName;
            token.end = quotedEnd(sql, i, c);
        } else if (c == u'[') {
            token.kind = SqlToken::QuotedName;
            token.end = quotedEnd(sql, i, u']');
        } else {
            // Every other character is a token of its own, so <= gives two symbols.
            token.kind = SqlToken::Symbol;
            token.end = i + 1;
        }
        token.text = sql.mid(token.begin, token.end - token.begin);
        tokens.append(token);
        i = token.end;
    }
    return tokens;
}

qsizetype matchingParenthesis(const QList<SqlToken> &tokens, qsizetype open)
{
    // For the tokens ( a ( b ) ) with open at 0, depth reaches 0 at the last token, index 5; -1
    // means no closing parenthesis.
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens.at(i).isSymbol(u'('))
            ++depth;
        else if (tokens.at(i).isSymbol(u')') && --depth == 0)
            return i;
    }
    return -1;
}

QString tokenSpan(const QString &sql, const QList<SqlToken> &tokens, qsizetype first, qsizetype last)
{
    // An out-of-range or reversed range gives an empty string.
    if (first > last || first < 0 || last >= tokens.size())
        return {};
    return sql.mid(tokens.at(first).begin, tokens.at(last).end - tokens.at(first).begin);
}

} // namespace demo
