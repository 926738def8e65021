#include "bindvars/BindVariableScanner.h"

#include "bindvars/ParamEditItems.h"
#include "db/SqlLexer.h"

namespace {

bool isMarker(QChar c) { return c == u':' || c == u'&'; }

// Only ASCII: "$" and "#" end a name, and so does any other character.
bool isBindNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

} // namespace

void ScanBindVariables(const QString &sql, TDCParamEditItems &items)
{
    items.Clear();
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        if (isMarker(sql[i])) {
            while (i < n && isMarker(sql[i]))
                ++i;
            const qsizetype nameStart = i;
            while (i < n && isBindNameChar(sql[i]))
                ++i;
            const QString name = sql.mid(nameStart, i - nameStart).toUpper();
            if (!name.isEmpty() && items.IndexOf(name) < 0)
                items.Add(name);
            continue; // an empty run (":=", a marker at the end) goes on at that character
        }
        // Quoted texts (every form the database reads), quoted names and comments hold
        // no markers; one left open runs to the end of the text.
        i = vdb::skipLiteralOrComment(sql, int(i));
        if (i == start)
            ++i;
    }
}
