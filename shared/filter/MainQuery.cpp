#include "filter/MainQuery.h"

#include "core/Errors.h"
#include "filter/CharClasses.h"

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
        names << name.toUpper();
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
    for (;;) {
        cursor.SkipBlanksAndComments();
        if (cursor.current() == u',') {
            cursor.skipChar();
            aliasAllowed = false;
            continue;
        }
        QString word = cursor.ReadItem();
        if (word.isEmpty() || sameWord(word, QLatin1String("WHERE")))
            return;
        if (isJoinWord(word)) {
            readJoin(cursor, word);
            aliasAllowed = false;
        } else if (sameWord(word, QLatin1String("ON"))) {
            skipOnCondition(cursor);
            aliasAllowed = false;
        } else if (sameWord(word, QLatin1String("USING"))) {
            throw vandrel::Error(QStringLiteral(
                "A join with USING cannot be filtered: its common columns take no table name. Join with ON instead."));
        } else if (aliasAllowed) {
            if (sameWord(word, QLatin1String("AS")))
                word = cursor.ReadItem();
            if (word.isEmpty() || sameWord(word, QLatin1String("WHERE")))
                return;
            list.append({word.toUpper(), true, {}});
            aliasAllowed = false;
        } else {
            list.append({word.toUpper(), false, word});
            aliasAllowed = true;
        }
    }
}

} // namespace vfilter
