#include "filter/ClauseScanner.h"

#include "filter/CharClasses.h"

#include <functional>

namespace vfilter {

namespace {

bool isWordChar(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_' || c == u'$' || c == u'#'; }

// Calls visit(word start, word, depth) for every unquoted, uncommented word from the
// offset on; a visit that returns false stops the walk. A ")" that leaves the starting
// level stops it too when asked to (a subquery's WHERE clause ends there).
void walkWords(const QString &text, int from, bool stopOnLeavingLevel,
               const std::function<bool(int, QStringView, int)> &visit)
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
            if (--depth < 0 && stopOnLeavingLevel)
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
    walkWords(text, 0, false, [&](int, QStringView word, int) {
        found = word.compare(u"WHERE", Qt::CaseInsensitive) == 0;
        return !found;
    });
    return found;
}

int findTrailingClause(const QString &text, int from, int notBefore)
{
    int clauseStart = -1;   // a pending ORDER or GROUP
    int result = -1;
    walkWords(text, from, true, [&](int start, QStringView word, int depth) {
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

QString closingOfOpenText(const QString &text)
{
    const QStringView view(text);
    const qsizetype size = view.size();
    qsizetype i = 0;
    while (i < size) {
        if (view.mid(i).startsWith(u"--")) {
            while (i < size && view[i] != u'\n' && view[i] != u'\r')
                ++i;
            if (i == size)
                return QStringLiteral("\n");
        } else if (view.mid(i).startsWith(u"/*")) {
            const qsizetype close = view.indexOf(u"*/", i + 2);
            if (close < 0)
                return QStringLiteral("*/");
            i = close + 2;
        } else if (view[i] == u'\'' || view[i] == u'"') {
            const qsizetype close = view.indexOf(view[i], i + 1);
            if (close < 0)
                return QString(view[i]);
            i = close + 1;
        } else {
            ++i;
        }
    }
    return QString();
}

} // namespace vfilter
