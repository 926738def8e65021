#include "filter/MainQuery.h"

#include "core/Errors.h"
#include "filter/CharClasses.h"
#include "filter/TableReference.h"

namespace vfilter {

namespace {

[[noreturn]] void refuseWith(const QString &what)
{
    throw vandrel::Error(
        QStringLiteral("This WITH query holds %1, which the filter does not read: filter its main query on its own.")
            .arg(what));
}

// The word under the cursor without moving it.
QString peekItem(SqlCursor &cursor)
{
    const int position = cursor.position();
    const QString word = cursor.ReadItem();
    cursor.setPosition(position);
    return word;
}

// The words that join two FROM items (before their JOIN or APPLY).
bool isJoinWord(const QString &word)
{
    for (const char *join : {"JOIN", "INNER", "CROSS", "NATURAL", "LEFT", "RIGHT", "FULL", "OUTER", "APPLY"}) {
        if (sameWord(word, QLatin1String(join)))
            return true;
    }
    return false;
}

// A join word that begins a join here: LEFT, RIGHT, FULL, INNER, CROSS, NATURAL and OUTER
// are aliases unless the words behind them lead to JOIN or APPLY ("from emp left, dept
// right" names two aliases).
bool beginsJoin(SqlCursor &cursor, const QString &word)
{
    if (sameWord(word, QLatin1String("JOIN")) || sameWord(word, QLatin1String("APPLY")))
        return true;
    if (!isJoinWord(word))
        return false;
    const int position = cursor.position();
    QString next = cursor.ReadItem();
    while (isJoinWord(next) && !sameWord(next, QLatin1String("JOIN")) && !sameWord(next, QLatin1String("APPLY")))
        next = cursor.ReadItem();
    cursor.setPosition(position);
    return sameWord(next, QLatin1String("JOIN")) || sameWord(next, QLatin1String("APPLY"));
}

// True when a parenthesis follows, after the optional words given.
bool parenthesisFollows(SqlCursor &cursor, std::initializer_list<const char *> optionalWords)
{
    const int position = cursor.position();
    QString next = peekItem(cursor);
    for (const char *word : optionalWords) {
        if (sameWord(next, QLatin1String(word))) {
            cursor.ReadItem();
            next = peekItem(cursor);
        }
    }
    cursor.SkipBlanksAndComments();
    const bool parenthesis = cursor.current() == u'(';
    cursor.setPosition(position);
    return parenthesis;
}

// Moves past the optional words given and the parenthesis behind them.
void skipParenthesisedClause(SqlCursor &cursor, std::initializer_list<const char *> optionalWords)
{
    for (const char *word : optionalWords) {
        if (sameWord(peekItem(cursor), QLatin1String(word)))
            cursor.ReadItem();
    }
    cursor.SkipBlanksAndComments();
    cursor.skipParenthesised();
}

// The clauses that may follow a FROM item before its alias, which leave its columns as
// they are: PARTITION (p), PARTITION FOR (...), SUBPARTITION (...), SAMPLE [BLOCK] (n)
// [SEED (n)]. True when one began with the word and was passed over.
bool skipItemClause(SqlCursor &cursor, const QString &word)
{
    if (sameWord(word, QLatin1String("PARTITION")) || sameWord(word, QLatin1String("SUBPARTITION"))) {
        if (!parenthesisFollows(cursor, {"FOR"}))
            return false;
        skipParenthesisedClause(cursor, {"FOR"});
        return true;
    }
    if (sameWord(word, QLatin1String("SAMPLE"))) {
        if (!parenthesisFollows(cursor, {"BLOCK"}))
            return false;
        skipParenthesisedClause(cursor, {"BLOCK"});
        if (sameWord(peekItem(cursor), QLatin1String("SEED")) && parenthesisFollows(cursor, {"SEED"}))
            skipParenthesisedClause(cursor, {"SEED"});
        return true;
    }
    return false;
}

// PIVOT [XML] (...) or UNPIVOT [INCLUDE | EXCLUDE NULLS] (...) behind a FROM item: true
// when one began with the word (the cursor is then behind it).
bool skipPivot(SqlCursor &cursor, const QString &word)
{
    if (sameWord(word, QLatin1String("PIVOT")) && parenthesisFollows(cursor, {"XML"})) {
        skipParenthesisedClause(cursor, {"XML"});
        return true;
    }
    if (sameWord(word, QLatin1String("UNPIVOT")) && parenthesisFollows(cursor, {"INCLUDE", "EXCLUDE", "NULLS"})) {
        skipParenthesisedClause(cursor, {"INCLUDE", "EXCLUDE", "NULLS"});
        return true;
    }
    return false;
}

// A flashback clause (AS OF, VERSIONS BETWEEN) names a point or a span of time by an
// expression whose end the filter cannot tell from the alias behind it.
void refuseFlashback(SqlCursor &cursor, const QString &word)
{
    const QString next = peekItem(cursor);
    QString clause;
    if (sameWord(word, QLatin1String("AS")) && sameWord(next, QLatin1String("OF")))
        clause = QStringLiteral("AS OF");
    else if (sameWord(word, QLatin1String("VERSIONS")) && sameWord(next, QLatin1String("BETWEEN")))
        clause = QStringLiteral("VERSIONS BETWEEN");
    else
        return;
    throw vandrel::Error(QStringLiteral("A FROM item read %1 a time or change number cannot be filtered: filter the "
                                        "query without %1, or put it in an inline view with an alias.")
                             .arg(clause));
}

// Reads the words of a join up to its JOIN (or APPLY).
void readJoin(SqlCursor &cursor, QString word)
{
    for (;;) {
        if (sameWord(word, QLatin1String("NATURAL")))
            throw vandrel::Error(QStringLiteral(
                "A NATURAL join cannot be filtered: its common columns take no table name. Join with ON instead."));
        if (sameWord(word, QLatin1String("JOIN")) || sameWord(word, QLatin1String("APPLY")) || word.isEmpty())
            return;
        word = cursor.ReadItem();
    }
}

// Passes over an ON condition: up to the comma or join that follows it at its own level.
void skipOnCondition(SqlCursor &cursor)
{
    for (;;) {
        cursor.SkipBlanksAndComments();
        if (cursor.atEnd() || cursor.current() == u',')
            return;
        const int position = cursor.position();
        const QString word = cursor.ReadItem();
        if (word.isEmpty()) {
            if (cursor.current() == u'\'') {
                cursor.ReadValue();
            } else {
                cursor.skipChar(); // an operator
            }
        } else if (isJoinWord(word) || sameWord(word, QLatin1String("WHERE"))) {
            cursor.setPosition(position);
            return;
        }
    }
}

// The column list of a WITH item, "name (a, b) as", when it stands apart from the name.
void skipColumnList(SqlCursor &cursor)
{
    cursor.SkipBlanksAndComments();
    if (cursor.current() == u'(')
        cursor.skipParenthesised();
}

} // namespace

int skipWithClause(SqlCursor &cursor, QString &withText)
{
    cursor.SkipBlanksAndComments();
    const int start = cursor.position();
    if (!sameWord(cursor.ReadItem(), QLatin1String("WITH"))) {
        cursor.setPosition(start);
        return start;
    }
    for (;;) {
        const QString name = cursor.ReadItem();
        if (sameWord(name, QLatin1String("FUNCTION")) || sameWord(name, QLatin1String("PROCEDURE")))
            refuseWith(QStringLiteral("a function or procedure"));
        if (name.isEmpty())
            refuseWith(QStringLiteral("an item without a name"));
        skipColumnList(cursor);
        if (!sameWord(cursor.ReadItem(), QLatin1String("AS")))
            refuseWith(QStringLiteral("an item without AS"));
        cursor.SkipBlanksAndComments();
        if (cursor.current() != u'(' || !cursor.skipParenthesised())
            refuseWith(QStringLiteral("an item whose query is not in parentheses"));
        cursor.SkipBlanksAndComments();
        if (cursor.current() == u',') {
            cursor.skipChar();
            continue;
        }
        const QString next = peekItem(cursor);
        if (sameWord(next, QLatin1String("SEARCH")) || sameWord(next, QLatin1String("CYCLE")))
            refuseWith(QStringLiteral("a SEARCH or CYCLE clause"));
        if (!sameWord(next, QLatin1String("SELECT")))
            refuseWith(QStringLiteral("a main query that does not begin with SELECT"));
        withText = cursor.text().mid(start, cursor.position() - start);
        return cursor.position();
    }
}

QStringList withItemNames(const QString &withText)
{
    QStringList names;
    SqlCursor cursor(withText);
    if (withText.isEmpty())
        return names;
    cursor.ReadItem(); // WITH
    for (;;) {
        QString name = cursor.ReadItem();
        // A column list glued to the name: "t(a, b)".
        if (const qsizetype open = name.indexOf(u'('); open >= 0)
            name.truncate(open);
        names << oracleName(name);
        skipColumnList(cursor);
        cursor.ReadItem(); // AS
        cursor.SkipBlanksAndComments();
        if (cursor.current() == u'(')
            cursor.skipParenthesised();
        cursor.SkipBlanksAndComments();
        if (cursor.current() != u',')
            return names;
        cursor.skipChar();
    }
}

void ReadFromList(SqlCursor &cursor, NameList &list)
{
    bool aliasAllowed = false; // behind an item that has no alias yet
    int itemStart = -1;        // where the last item begins, -1 behind a join or a comma
    for (;;) {
        cursor.SkipBlanksAndComments();
        if (cursor.current() == u',') {
            cursor.skipChar();
            aliasAllowed = false;
            itemStart = -1;
            continue;
        }
        const int wordStart = cursor.position();
        QString word = cursor.ReadItem();
        if (word.isEmpty() || sameWord(word, QLatin1String("WHERE")))
            return;
        if (itemStart >= 0)
            refuseFlashback(cursor, word);
        if (itemStart >= 0 && skipPivot(cursor, word)) {
            // The item's columns are the pivot's: it is described as the query it makes,
            // and named by the alias behind the clause.
            const QString query = QStringLiteral("(select * from ")
                                  + cursor.text().mid(itemStart, cursor.position() - itemStart) + u')';
            if (!list.isEmpty() && list.back().isAlias)
                list.removeLast();
            list.back() = {query.toUpper(), false, query};
            aliasAllowed = true;
        } else if (itemStart >= 0 && skipItemClause(cursor, word)) {
            // The clause stays in the statement; the alias may follow it.
        } else if (beginsJoin(cursor, word)) {
            readJoin(cursor, word);
            aliasAllowed = false;
            itemStart = -1;
        } else if (sameWord(word, QLatin1String("ON"))) {
            skipOnCondition(cursor);
            aliasAllowed = false;
            itemStart = -1;
        } else if (sameWord(word, QLatin1String("USING"))) {
            throw vandrel::Error(QStringLiteral(
                "A join with USING cannot be filtered: its common columns take no table name. Join with ON instead."));
        } else if (aliasAllowed) {
            if (sameWord(word, QLatin1String("AS")))
                word = cursor.ReadItem();
            if (word.isEmpty() || sameWord(word, QLatin1String("WHERE")))
                return;
            list.append({oracleName(word), true, {}});
            aliasAllowed = false;
        } else {
            // A table over a database link: "emp@remote" is one item.
            while (cursor.current() == u'@') {
                cursor.skipChar();
                word += u'@' + cursor.ReadItem();
            }
            list.append({oracleName(word), false, word});
            aliasAllowed = true;
            itemStart = wordStart;
        }
    }
}

} // namespace vfilter
