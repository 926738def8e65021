#include "filter/ClauseScanner.h"

#include "filter/CharClasses.h"
#include "db/SqlLexer.h"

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
        if (const int past = vdb::skipLiteralOrComment(text, i); past != i) {
            i = past; // a quoted text or name, a comment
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
    // Pairs of words that open a clause; HAVING and the statement's ";" alone. A MODEL
    // clause goes on with one of its own words.
    static const QLatin1String pairs[][2] = {
        {QLatin1String("START"), QLatin1String("WITH")}, {QLatin1String("CONNECT"), QLatin1String("BY")},
        {QLatin1String("GROUP"), QLatin1String("BY")},   {QLatin1String("ORDER"), QLatin1String("BY")},
        {QLatin1String("ORDER"), QLatin1String("SIBLINGS")}, {QLatin1String("FOR"), QLatin1String("UPDATE")},
        {QLatin1String("FETCH"), QLatin1String("FIRST")}, {QLatin1String("FETCH"), QLatin1String("NEXT")},
        {QLatin1String("MODEL"), QLatin1String("DIMENSION")}, {QLatin1String("MODEL"), QLatin1String("PARTITION")},
        {QLatin1String("MODEL"), QLatin1String("MAIN")},  {QLatin1String("MODEL"), QLatin1String("REFERENCE")},
        {QLatin1String("MODEL"), QLatin1String("RETURN")}, {QLatin1String("MODEL"), QLatin1String("IGNORE")},
        {QLatin1String("MODEL"), QLatin1String("KEEP")},  {QLatin1String("MODEL"), QLatin1String("UNIQUE")},
    };
    // OFFSET n ROWS: the count between is a number, a marker, an expression in
    // parentheses or a short one ("offset :n + 1 rows"), never a condition.
    constexpr int kOffsetWords = 3;
    int offsetStart = -1;
    int wordsAfterOffset = 0;
    int pendingStart = -1; // where the previous word, a clause's first, began
    QStringView pending;
    int result = -1;
    walkWords(text, from, true, [&](int start, QStringView word, int depth) {
        if (depth != 0) {
            pendingStart = -1;
            return true;
        }
        if (offsetStart >= 0) {
            if (word.compare(u"ROWS", Qt::CaseInsensitive) == 0 || word.compare(u"ROW", Qt::CaseInsensitive) == 0) {
                result = offsetStart;
                return false;
            }
            if (++wordsAfterOffset > kOffsetWords || word.compare(u"AND", Qt::CaseInsensitive) == 0
                || word.compare(u"OR", Qt::CaseInsensitive) == 0)
                offsetStart = -1;
        }
        if (pendingStart >= 0) {
            for (const auto &pair : pairs) {
                if (pending.compare(pair[0], Qt::CaseInsensitive) == 0 && word.compare(pair[1], Qt::CaseInsensitive) == 0) {
                    result = pendingStart;
                    return false;
                }
            }
        }
        if (word.compare(u"HAVING", Qt::CaseInsensitive) == 0 || word == u";") {
            result = start;
            return false;
        }
        if (word.compare(u"OFFSET", Qt::CaseInsensitive) == 0) {
            offsetStart = start;
            wordsAfterOffset = 0;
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

} // namespace vfilter
