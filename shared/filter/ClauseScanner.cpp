#include "filter/ClauseScanner.h"

#include "filter/CharClasses.h"

#include <functional>

namespace vfilter {

namespace {

bool isWordChar(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'$' || c == u'#'; }

// Calls visit(word start, word, depth) for every unquoted, uncommented word from the
// offset on; a visit that returns false stops the walk. Stops also when a ")" leaves
// the starting level.
void walkWords(const QString &text, int from, const std::function<bool(int, QStringView, int)> &visit)
{
    const QStringView view(text);
    const int size = int(text.size());
    int depth = 0;
    int i = from;
    while (i < size) {
        const QChar c = view[i];
        if (view.mid(i).startsWith(u"--")) {
            while (i < size && view[i] != u'\n' && view[i] != u'\r')
                ++i;
        } else if (view.mid(i).startsWith(u"/*")) {
            const qsizetype close = view.indexOf(u"*/", i + 2);
            i = close < 0 ? size : int(close) + 2;
        } else if (c == u'\'' || c == u'"') {
            const qsizetype close = view.indexOf(c, i + 1);
            i = close < 0 ? size : int(close) + 1;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            if (--depth < 0)
                return;
            ++i;
        } else if (isWordChar(c)) {
            const int start = i;
            while (i < size && isWordChar(view[i]))
                ++i;
            if (!visit(start, view.mid(start, i - start), depth))
                return;
        } else {
            ++i;
        }
    }
}

} // namespace

bool containsWhereWord(const QString &text)
{
    bool found = false;
    walkWords(text, 0, [&](int, QStringView word, int) {
        found = word.compare(u"WHERE", Qt::CaseInsensitive) == 0;
        return !found;
    });
    return found;
}

int findTrailingClause(const QString &text, int from, int notBefore)
{
    int clauseStart = -1;   // a pending ORDER or GROUP
    int result = -1;
    walkWords(text, from, [&](int start, QStringView word, int depth) {
        if (clauseStart >= 0 && word.compare(u"BY", Qt::CaseInsensitive) == 0) {
            result = clauseStart;
            return false;
        }
        clauseStart = -1;
        if (depth == 0 && start >= notBefore
            && (word.compare(u"ORDER", Qt::CaseInsensitive) == 0 || word.compare(u"GROUP", Qt::CaseInsensitive) == 0))
            clauseStart = start;
        return true;
    });
    return result;
}

} // namespace vfilter
