#include "filter/ClauseScanner.h"

#include "filter/CharClasses.h"

#include <functional>

namespace vfilter {

namespace {

bool isWordChar(QChar c) { return isNameChar(c); }

// Calls visit(word start, word, depth) for every unquoted, uncommented word from the
// offset on; a visit that returns false stops the walk. A ")" that leaves the starting
// level stops it too when asked to (a subquery's WHERE clause ends there). Returns the
// parenthesis depth where the walk ended.
int walkWords(const QString &text, int from, bool stopOnLeavingLevel,
              const std::function<bool(int, QStringView, int)> &visit)
{
    const QStringView view(text);
    const int size = int(text.size());
    int depth = 0;
    int i = from;
    while (i < size) {
        const QChar c = view[i];
        if (view.mid(i).startsWith(u"--")) {
            while (i < size && view[i] != u'\n')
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
                return depth;
            ++i;
        } else if (c == u';') {
            // The end of the statement counts as a word of its own.
            if (!visit(i, view.mid(i, 1), depth))
                return depth;
            ++i;
        } else if (isWordChar(c)) {
            const int start = i;
            while (i < size && isWordChar(view[i]))
                ++i;
            if (!visit(start, view.mid(start, i - start), depth))
                return depth;
        } else {
            ++i;
        }
    }
    return depth;
}

} // namespace

int findTrailingClause(const QString &text, int from)
{
    // Pairs of words that open a clause; HAVING, LIMIT and the statement's ";" alone.
    static const QLatin1String pairs[][2] = {
        {QLatin1String("START"), QLatin1String("WITH")}, {QLatin1String("CONNECT"), QLatin1String("BY")},
        {QLatin1String("GROUP"), QLatin1String("BY")},   {QLatin1String("ORDER"), QLatin1String("BY")},
        {QLatin1String("ORDER"), QLatin1String("SIBLINGS")}, {QLatin1String("FOR"), QLatin1String("UPDATE")},
        {QLatin1String("FETCH"), QLatin1String("FIRST")}, {QLatin1String("FETCH"), QLatin1String("NEXT")},
    };
    int pendingStart = -1; // where the previous word, a clause's first, began
    QStringView pending;
    int result = -1;
    walkWords(text, from, true, [&](int start, QStringView word, int depth) {
        if (depth != 0) {
            pendingStart = -1;
            return true;
        }
        if (pendingStart >= 0) {
            for (const auto &pair : pairs) {
                if (pending.compare(pair[0], Qt::CaseInsensitive) == 0 && word.compare(pair[1], Qt::CaseInsensitive) == 0) {
                    result = pendingStart;
                    return false;
                }
            }
        }
        if (word.compare(u"HAVING", Qt::CaseInsensitive) == 0 || word.compare(u"LIMIT", Qt::CaseInsensitive) == 0
            || word == u";") {
            result = start;
            return false;
        }
        pendingStart = start;
        pending = word;
        return true;
    });
    return result;
}

int findWordAtLevel(const QString &text, int from, int to, QLatin1String wanted)
{
    int result = -1;
    walkWords(text.left(to), from, true, [&](int start, QStringView word, int depth) {
        if (depth == 0 && word.compare(wanted, Qt::CaseInsensitive) == 0)
            result = start;
        return result < 0;
    });
    return result;
}

bool isCompoundQuery(const QString &text)
{
    bool compound = false;
    walkWords(text, 0, false, [&](int, QStringView word, int depth) {
        compound = depth == 0
                   && (word.compare(u"UNION", Qt::CaseInsensitive) == 0
                       || word.compare(u"INTERSECT", Qt::CaseInsensitive) == 0
                       || word.compare(u"MINUS", Qt::CaseInsensitive) == 0
                       || word.compare(u"EXCEPT", Qt::CaseInsensitive) == 0);
        return !compound;
    });
    return compound;
}

ConditionJoins splitConditions(const QString &text, int from, int to)
{
    ConditionJoins joins;
    bool betweenPending = false; // the next AND is the one of a BETWEEN
    int openCases = 0;
    const int endDepth = walkWords(text.left(to), from, true, [&](int start, QStringView word, int depth) {
        if (depth != 0)
            return true;
        if (word.compare(u"CASE", Qt::CaseInsensitive) == 0)
            ++openCases;
        else if (word.compare(u"END", Qt::CaseInsensitive) == 0 && openCases > 0)
            --openCases;
        else if (openCases > 0)
            return true;
        else if (word.compare(u"BETWEEN", Qt::CaseInsensitive) == 0)
            betweenPending = true;
        else if (word.compare(u"OR", Qt::CaseInsensitive) == 0)
            joins.hasOr = true;
        else if (word.compare(u"AND", Qt::CaseInsensitive) == 0) {
            if (betweenPending)
                betweenPending = false;
            else
                joins.andOffsets.append(start);
        }
        return true;
    });
    joins.unfinished = betweenPending || openCases > 0 || endDepth != 0;
    return joins;
}

QString closingOfOpenText(const QString &text)
{
    const QStringView view(text);
    const qsizetype size = view.size();
    qsizetype i = 0;
    while (i < size) {
        if (view.mid(i).startsWith(u"--")) {
            while (i < size && view[i] != u'\n')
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
