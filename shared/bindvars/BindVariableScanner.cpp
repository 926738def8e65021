#include "bindvars/BindVariableScanner.h"

#include "bindvars/ParamEditItems.h"

namespace {

bool isMarker(QChar c) { return c == u':' || c == u'&'; }

// Only ASCII: "$" and "#" end a name, and so does any other character.
bool isBindNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

// The position just past the closing text, or -1 when it never comes.
qsizetype pastClosing(const QString &sql, qsizetype from, QStringView closing)
{
    const qsizetype at = sql.indexOf(closing, from);
    return at < 0 ? -1 : at + closing.size();
}

} // namespace

void ScanBindVariables(const QString &sql, TDCParamEditItems &items)
{
    items.Clear();
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i >= 0 && i < n) {
        const QChar c = sql[i];
        if (isMarker(c)) {
            while (i < n && isMarker(sql[i]))
                ++i;
            const qsizetype start = i;
            while (i < n && isBindNameChar(sql[i]))
                ++i;
            const QString name = sql.mid(start, i - start).toUpper();
            if (!name.isEmpty() && items.IndexOf(name) < 0)
                items.Add(name);
            continue; // an empty run (":=", a marker at the end) goes on at that character
        }
        if (c == u'\'') {
            // A doubled quote closes the literal and opens the next one at once,
            // which skips the same text.
            i = pastClosing(sql, i + 1, u"'");
        } else if (c == u'"') {
            i = pastClosing(sql, i + 1, u"\"");
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            i = sql.indexOf(u'\n', i + 2);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i = pastClosing(sql, i + 2, u"*/");
        } else {
            ++i;
        }
    }
}
