#include "filter/TableReference.h"

#include "core/Errors.h"
#include "filter/CharClasses.h"
#include "filter/SqlCursor.h"

namespace vfilter {

namespace {

constexpr int kMaxNameLength = 30;

// A double-quoted name: 1 to 30 characters inside, none of them a quote or a control
// character.
bool isCleanQuotedName(QStringView part)
{
    if (part.size() < 3 || part.front() != u'"' || part.back() != u'"')
        return false;
    const QStringView inside = part.mid(1, part.size() - 2);
    if (inside.size() > kMaxNameLength)
        return false;
    for (QChar c : inside) {
        if (c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// The words the statement reader and the clause scanner take for the statement's shape:
// a name spelt so would be read back as the word ("AND.N = 5" as a joining AND).
bool isShapeWord(const QString &name)
{
    static const char *const words[] = {"AND", "OR", "NOT", "BETWEEN", "IS", "NULL", "LIKE", "IN",
                                        "CASE", "END", "SELECT", "FROM", "WHERE", "UNION", "INTERSECT",
                                        "MINUS", "EXCEPT", "START", "CONNECT", "GROUP", "ORDER", "BY",
                                        "HAVING", "FOR", "FETCH", "WITH"};
    for (const char *word : words) {
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Calls part(text, quoted) for each run of the name inside and outside double quotes.
template <typename Part> void forEachQuotedPart(const QString &name, Part part)
{
    qsizetype i = 0;
    while (i < name.size()) {
        if (name[i] == u'"') {
            const qsizetype close = name.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? name.size() : close + 1;
            part(QStringView(name).mid(i, end - i), true);
            i = end;
        } else {
            qsizetype end = name.indexOf(u'"', i);
            if (end < 0)
                end = name.size();
            part(QStringView(name).mid(i, end - i), false);
            i = end;
        }
    }
}

} // namespace

QString oracleName(const QString &written)
{
    QString name;
    forEachQuotedPart(written, [&](QStringView part, bool quoted) { name += quoted ? part.toString() : part.toString().toUpper(); });
    return name;
}

QString comparedName(const QString &written)
{
    QString name;
    forEachQuotedPart(written, [&](QStringView part, bool quoted) {
        if (!quoted)
            name += part.toString().toUpper();
        else
            name += part.mid(1, part.size() >= 2 && part.back() == u'"' ? part.size() - 2 : part.size() - 1);
    });
    return name;
}

bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength || !isAsciiLetter(name.front()) || isShapeWord(name))
        return false;
    for (QChar c : name) {
        if (!isNameChar(c))
            return false;
    }
    return true;
}

// The "@" of a database link: the first outside double quotes, -1 when there is none.
qsizetype linkStart(const QString &item)
{
    bool quoted = false;
    for (qsizetype i = 0; i < item.size(); ++i) {
        if (item[i] == u'"')
            quoted = !quoted;
        else if (item[i] == u'@' && !quoted)
            return i;
    }
    return -1;
}

bool isSafeTableReference(const QString &item)
{
    // A table over a database link: the table's name, "@" and the link's name.
    if (const qsizetype at = linkStart(item); at >= 0)
        return isSafeTableReference(item.left(at)) && isSafeTableReference(item.mid(at + 1));
    const QStringView text(item);
    qsizetype i = 0;
    for (;;) {
        // One part: a quoted name up to its closing quote, or the text up to the next dot.
        qsizetype end;
        if (i < text.size() && text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            end = close + 1;
            if (!isCleanQuotedName(text.mid(i, end - i)))
                return false;
        } else {
            end = text.indexOf(u'.', i);
            if (end < 0)
                end = text.size();
            if (!isPlainIdentifier(text.mid(i, end - i).toString()))
                return false;
        }
        if (end == text.size())
            return true;
        if (text[end] != u'.')
            return false; // something follows a quoted name
        i = end + 1;
    }
}

bool isSafeAlias(const QString &alias) { return isPlainIdentifier(alias) || isCleanQuotedName(alias); }

void checkAlias(const QString &alias)
{
    if (!isSafeAlias(alias))
        throw vandrel::Error(
            QStringLiteral("\"%1\" in the FROM list is not a plain alias; the filter cannot use it.").arg(alias));
}

void checkTableReference(const QString &item)
{
    if (!isSafeTableReference(item))
        throw vandrel::Error(
            QStringLiteral("\"%1\" in the FROM list is not a plain table name; the filter cannot describe it.")
                .arg(item));
}

bool isParenthesisedQuery(const QString &item)
{
    if (!item.startsWith(u'('))
        return false;
    SqlCursor cursor(item);
    return cursor.skipParenthesised() && cursor.atEnd();
}

void checkDescribable(const QString &item)
{
    if (!isParenthesisedQuery(item))
        checkTableReference(item);
}

} // namespace vfilter
