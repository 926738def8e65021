#pragma once
#include <QString>

namespace vfilter {

// A name as the database reads it: the parts outside double quotes in upper case, the
// quoted parts as written, quotes kept ("scott.\"My Table\"" is SCOTT."My Table").
QString oracleName(const QString &written);
// The name the database compares, without quotes: "A" and a are one name, "a" and a two.
QString comparedName(const QString &name);
inline bool sameName(const QString &a, const QString &b) { return comparedName(a) == comparedName(b); }

// A plain Oracle identifier: a letter, then letters, digits, "_", "$" or "#",
// at most 30 characters, and no keyword that shapes a statement (AND, WHERE, ORDER ...).
bool isPlainIdentifier(const QString &name);

// A FROM-list alias is written before the columns of the conditions, so it must read
// back as one: a plain identifier or a cleanly double-quoted name.
bool isSafeAlias(const QString &alias);
// Raises vandrel::Error naming the alias when it is not.
void checkAlias(const QString &alias);

// A FROM-list item may be sent in "select * from <item>" only when every
// dot-separated part is a plain identifier or a cleanly double-quoted name (on both sides
// of the "@" of a database link).
bool isSafeTableReference(const QString &item);
// The offset of the "@" that names a database link in a table reference, -1 without one.
qsizetype linkStart(const QString &item);
// Raises vandrel::Error naming the item when it is not.
void checkTableReference(const QString &item);

// A query in parentheses taken whole from the statement being filtered (an inline view,
// a WITH item with its WITH clause): "(" at its start closes at its end, so that
// "select * from <item>" is one query, the one the statement itself runs.
bool isParenthesisedQuery(const QString &item);
// What a field source may describe: a table reference or a query in parentheses.
// Raises vandrel::Error naming the item when it is neither.
void checkDescribable(const QString &item);

} // namespace vfilter
