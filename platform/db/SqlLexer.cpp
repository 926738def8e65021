#include "db/SqlLexer.h"

namespace vdb {

namespace {

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Returns the offset just past a literal, quoted identifier or comment that starts at i,
// or i itself when none starts there. An unterminated one runs to the end of the text.
int skipNonCode(const QString &s, int i)
{
    if (i >= s.size())
        return i;
    const int n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        int j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // a doubled quote stands for one
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        const int end = s.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const int end = s.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

} // namespace

int skipLiteralOrComment(const QString &sql, int i)
{
    return skipNonCode(sql, i);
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
        const int skipped = skipNonCode(sql, i);
        if (skipped != i) {
            if (c == u'\'')
                tokens.append({SqlTokenKind::String, i, skipped - i});
            else if (c == u'"')
                tokens.append({SqlTokenKind::QuotedIdentifier, i, skipped - i});
            i = skipped; // a comment yields no token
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
        const int skipped = skipNonCode(sql, i);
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
