#include "db/SqlLexer.h"

namespace vdb {

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The end of a quoted part whose text begins at from and which the closing text ends.
SqlSpan closedBy(const QString &s, int start, int from, SqlSpanKind kind, const QString &closing)
{
    const qsizetype close = s.indexOf(closing, from);
    if (close < 0)
        return {kind, start, int(s.size()), closing};
    return {kind, start, int(close + closing.size()), {}};
}

// 'text' or "Name" from the quote at offset quote on: a doubled quote stands for one.
SqlSpan quotedSpan(const QString &s, int start, int quote, SqlSpanKind kind)
{
    const QChar mark = s[quote];
    const int n = int(s.size());
    int j = quote + 1;
    while (j < n) {
        if (s[j] == mark) {
            if (j + 1 < n && s[j + 1] == mark) {
                j += 2;
                continue;
            }
            return {kind, start, j + 1, {}};
        }
        ++j;
    }
    return {kind, start, n, QString(mark)};
}

// The delimiter that closes an alternative quote opened with the one given.
QString closingDelimiter(QStringView opening)
{
    if (opening.size() == 1) {
        switch (opening[0].unicode()) {
        case u'[': return QStringLiteral("]");
        case u'{': return QStringLiteral("}");
        case u'<': return QStringLiteral(">");
        case u'(': return QStringLiteral(")");
        default: break;
        }
    }
    return opening.toString();
}

// The delimiter of an alternative quote whose text begins at offset at: one character
// (a surrogate pair counts as one).
QStringView delimiterAt(QStringView s, qsizetype at)
{
    const qsizetype length = at + 1 < s.size() && s[at].isHighSurrogate() && s[at + 1].isLowSurrogate() ? 2 : 1;
    return s.mid(at, length);
}

// The prefix letters of a literal that starts at i: N, Q or NQ, the quote behind them.
// Returns the offset of that quote, or -1 when no prefixed literal starts there.
int prefixedQuote(const QString &s, int i, bool &alternative)
{
    const int n = int(s.size());
    // Inside a name: a character beyond ASCII counts as one of its characters here, as
    // the statement readers of the filter take it, so that every reader sees one word.
    if (i > 0 && (isIdentifierChar(s[i - 1]) || s[i - 1].unicode() >= 0x80))
        return -1;
    int j = i;
    if (j < n && (s[j] == u'n' || s[j] == u'N'))
        ++j;
    alternative = j < n && (s[j] == u'q' || s[j] == u'Q');
    if (alternative)
        ++j;
    if (j == i || j >= n || s[j] != u'\'')
        return -1;
    return j;
}

} // namespace

SqlSpan sqlSpanAt(const QString &s, int i)
{
    const int n = int(s.size());
    if (i < 0 || i >= n)
        return {SqlSpanKind::None, i, i, {}};
    const QChar c = s[i];
    if (c == u'\'')
        return quotedSpan(s, i, i, SqlSpanKind::String);
    if (c == u'"')
        return quotedSpan(s, i, i, SqlSpanKind::QuotedIdentifier);
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        if (end < 0)
            return {SqlSpanKind::LineComment, i, n, QStringLiteral("\n")};
        return {SqlSpanKind::LineComment, i, int(end), {}};
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*')
        return closedBy(s, i, i + 2, SqlSpanKind::BlockComment, QStringLiteral("*/"));
    bool alternative = false;
    const int quote = prefixedQuote(s, i, alternative);
    if (quote < 0)
        return {SqlSpanKind::None, i, i, {}};
    if (!alternative)
        return quotedSpan(s, i, quote, SqlSpanKind::String); // N'text'
    if (quote + 1 >= n) {
        // q' at the text's end: an empty text in brackets closes it.
        return {SqlSpanKind::String, i, n, QStringLiteral("[]'")};
    }
    if (isBlank(s[quote + 1]))
        return {SqlSpanKind::None, i, i, {}}; // no delimiter: the name q, then a literal
    const QStringView opening = delimiterAt(s, quote + 1);
    return closedBy(s, i, int(quote + 1 + opening.size()), SqlSpanKind::String, closingDelimiter(opening) + u'\'');
}

int skipLiteralOrComment(const QString &sql, int i)
{
    const SqlSpan span = sqlSpanAt(sql, i);
    return span.isNone() ? i : span.end;
}

QString closingOfOpenText(const QString &sql)
{
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const SqlSpan span = sqlSpanAt(sql, i);
        if (span.isNone()) {
            ++i;
            continue;
        }
        if (span.isOpen())
            return span.closing;
        i = span.end;
    }
    return QString();
}

QString stringLiteralValue(QStringView literal)
{
    qsizetype i = 0;
    if (i < literal.size() && (literal[i] == u'n' || literal[i] == u'N'))
        ++i;
    const bool alternative = i < literal.size() && (literal[i] == u'q' || literal[i] == u'Q');
    if (alternative)
        ++i;
    if (i >= literal.size() || literal[i] != u'\'')
        return literal.toString();
    ++i;
    if (alternative) {
        if (i >= literal.size())
            return QString();
        const QStringView opening = delimiterAt(literal, i);
        const QString closing = closingDelimiter(opening) + u'\'';
        const QStringView text = literal.mid(i + opening.size());
        return (text.endsWith(closing) ? text.chopped(closing.size()) : text).toString();
    }
    QStringView text = literal.mid(i);
    if (!text.isEmpty() && text.back() == u'\'') {
        // The closing quote, unless it is the second of a doubled one that leaves the text open.
        qsizetype quotes = 0;
        while (quotes < text.size() && text[text.size() - 1 - quotes] == u'\'')
            ++quotes;
        if (quotes % 2 == 1)
            text.chop(1);
    }
    return text.toString().replace(QStringLiteral("''"), QStringLiteral("'"));
}

QList<SqlToken> tokenizeSql(const QString &sql)
{
    QList<SqlToken> tokens;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const SqlSpan span = sqlSpanAt(sql, i);
        if (!span.isNone()) {
            if (span.kind == SqlSpanKind::String)
                tokens.append({SqlTokenKind::String, i, span.end - i});
            else if (span.kind == SqlSpanKind::QuotedIdentifier)
                tokens.append({SqlTokenKind::QuotedIdentifier, i, span.end - i});
            i = span.end; // a comment yields no token
            continue;
        }
        if (c == u':') {
            const bool doubled = (i > 0 && sql[i - 1] == u':') || (i + 1 < n && sql[i + 1] == u':');
            int j = i + 1;
            while (j < n && isIdentifierChar(sql[j]))
                ++j;
            if (!doubled && j > i + 1) {
                tokens.append({SqlTokenKind::Marker, i, j - i});
                i = j;
                continue;
            }
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == u'.') {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            if (j + 1 < n && (sql[j] == u'e' || sql[j] == u'E')
                && (sql[j + 1].isDigit()
                    || ((sql[j + 1] == u'+' || sql[j + 1] == u'-') && j + 2 < n && sql[j + 2].isDigit()))) {
                j += 2;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            tokens.append({SqlTokenKind::Number, i, j - i});
            i = j;
            continue;
        }
        if (isIdentifierChar(c)) {
            int j = i;
            while (j < n && isIdentifierChar(sql[j]))
                ++j;
            tokens.append({SqlTokenKind::Identifier, i, j - i});
            i = j;
            continue;
        }
        static const char *const pairs[] = {"||", "<=", ">=", "<>", "!=", ":=", "::", "=>"};
        int length = 1;
        for (const char *p : pairs)
            if (i + 1 < n && c == QLatin1Char(p[0]) && sql[i + 1] == QLatin1Char(p[1]))
                length = 2;
        tokens.append({SqlTokenKind::Symbol, i, length});
        i += length;
    }
    return tokens;
}

QList<Marker> scanMarkers(const QString &sql)
{
    QList<Marker> markers;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const int skipped = skipLiteralOrComment(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql[i] == u':') {
            const bool doubled = (i > 0 && sql[i - 1] == u':') || (i + 1 < n && sql[i + 1] == u':');
            int j = i + 1;
            while (j < n && isIdentifierChar(sql[j]))
                ++j;
            if (!doubled && j > i + 1) {
                markers.append({sql.mid(i + 1, j - i - 1).toUpper(), i, j - i});
                i = j;
                continue;
            }
            i = doubled ? i + 2 : i + 1;
            continue;
        }
        // Skip a whole identifier so that "A:B" style text inside names is not split.
        if (isIdentifierChar(sql[i])) {
            while (i < n && isIdentifierChar(sql[i]))
                ++i;
            continue;
        }
        ++i;
    }
    return markers;
}

QStringList markerNames(const QList<Marker> &markers)
{
    QStringList names;
    for (const Marker &m : markers)
        if (!names.contains(m.name))
            names.append(m.name);
    return names;
}

QString rewriteMarkers(const QString &sql, const QList<Marker> &markers,
                       const std::function<QString(const Marker &)> &replacement)
{
    QString out;
    out.reserve(sql.size());
    int last = 0;
    for (const Marker &m : markers) {
        out += QStringView(sql).mid(last, m.start - last);
        out += replacement(m);
        last = m.start + m.length;
    }
    out += QStringView(sql).mid(last);
    return out;
}

TextPosition positionOfOffset(const QString &text, int offset)
{
    TextPosition pos{1, 1};
    const int end = qBound(0, offset, int(text.size()));
    for (int i = 0; i < end; ++i) {
        if (text[i] == u'\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return pos;
}

} // namespace vdb
