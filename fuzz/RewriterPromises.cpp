#include "RewriterPromises.h"

#include "RewriterRows.h"
#include "db/SqlLexer.h"
#include "db/SqlShape.h"
#include "db/Types.h"
#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/SqliteRewriter.h"

#include <algorithm>

namespace vdb::sqlite::fuzzing {

namespace {

using Outcome = vandrel::fuzzing::SqliteRowSets::Outcome;

// True when the text holds a form whose meaning the demo gives otherwise than SQLite alone
// would: "||" (a NULL counts as empty text), "/" (divides without truncating), "+" or "-"
// next to a date (the fixture's date column D; the date functions are the backend's), a
// call of a function the backend registers (Oracle's meaning), the hierarchy words, the
// pseudo-columns, a name with "#" (SQLite reads a parameter there). A form that SQLite alone
// does not read at all ((+), CONNECT BY, SYSDATE) needs no mention: nothing to compare then.
bool hasOracleMeaning(const QString &sql, const QSet<QString> &backendFunctions)
{
    const QList<SqlToken> tokens = tokenizeSql(sql);
    for (int k = 0; k < tokens.size(); ++k) {
        const SqlToken &t = tokens[k];
        if (t.kind == SqlTokenKind::Symbol) {
            const QStringView text = t.text(sql);
            if (text == u"||" || text == u"/")
                return true;
        } else if (t.kind == SqlTokenKind::Identifier || t.kind == SqlTokenKind::QuotedIdentifier) {
            const QString word = t.text(sql).toString().remove(u'"').toLower();
            if (word.contains(u'#'))
                return true;
            for (const char *w : {"connect", "prior", "level", "start", "sysdate", "user", "d"})
                if (word == QLatin1StringView(w))
                    return true;
            const bool called = k + 1 < tokens.size() && tokens[k + 1].kind == SqlTokenKind::Symbol
                                && tokens[k + 1].text(sql) == u"(";
            if (called && backendFunctions.contains(word))
                return true;
        }
    }
    return false;
}

// SQLite alone counts every character beyond ASCII into the name around it and matches
// such letters only as written. The demo reads them as the database does: a letter beyond
// ASCII makes the name one it quotes in upper case ("é" is "É" there), any other character
// ends the name (":c€" is the marker ":c" and a character the demo refuses, "coun€user" the
// names coun and user). A statement with such a character outside its literals, quoted
// names and comments names other things on SQLite alone.
bool sqliteReadsNamesOtherwise(const QString &sql)
{
    for (const SqlToken &t : tokenizeSql(sql)) {
        const QStringView text = t.text(sql);
        if (t.kind != SqlTokenKind::String && t.kind != SqlTokenKind::QuotedIdentifier
            && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; }))
            return true;
    }
    return false;
}

QString rowsDiffer(const QStringList &rewritten, const QStringList &expected, const QString &text)
{
    return QStringLiteral("the rewritten statement returns other rows:\n%1\n--- rows ---\n%2\n--- instead of ---\n%3")
        .arg(text, rewritten.join(u'\n'), expected.join(u'\n'));
}

// The rewritten statement on the backend's connection against the statement itself on
// SQLite alone, where SQLite alone runs it at all.
QString checkRewrittenRows(const QString &sql, const RewrittenSql &rewritten, const Reached &reached)
{
    RewriterRows &fixture = RewriterRows::instance();
    QStringList expected;
    // What SQLite alone reads otherwise than the demo is no measure of the rewrite: decided
    // before the rewritten statement is asked to run at all.
    if (fixture.sqlite().run(sql, expected) != Outcome::Rows || sqliteReadsNamesOtherwise(sql))
        return {};
    reached("a statement SQLite runs still runs after the rewrite");
    QStringList rows;
    const Outcome outcome = fixture.backend().run(rewritten.text, rows);
    if (outcome == Outcome::NotPrepared)
        return QStringLiteral("the rewrite breaks a statement SQLite runs:\n") + rewritten.text;
    if (hasOracleMeaning(sql, fixture.backendFunctions()))
        return {}; // the demo gives it Oracle's meaning, or stops it with the function's message
    reached("a statement without Oracle forms returns the rows SQLite returns");
    if (outcome != Outcome::Rows)
        return QStringLiteral("the rewritten statement stops where SQLite runs it:\n") + rewritten.text;
    if (rows != expected)
        return rowsDiffer(rows, expected, rewritten.text);
    return {};
}

} // namespace

QString checkRewriterPromises(const QString &sql, const Reached &reached)
{
    // The data set and the session refuse such a statement before the backend sees it.
    if (!nulCharacterRefusal(sql).isEmpty())
        return {};
    ColumnCatalog catalog;
    RewriterRows::describe(catalog);
    RewrittenSql rewritten;
    try {
        rewritten = rewriteForSqlite(sql, QStringLiteral("TEST"), &catalog);
    } catch (const DatabaseError &e) {
        reached("a refusal is the database error with a position");
        if (e.line() < 0 || e.position() < 0)
            return QStringLiteral("a refusal with a negative position: ") + e.message();
        return {};
    }
    reached("every offset of the rewritten text leads back into the statement");
    for (int i = 0; i <= rewritten.text.size(); ++i) {
        const int original = rewritten.offsets.originalOffset(i);
        if (original < 0 || original > sql.size())
            return QStringLiteral("offset %1 of the rewritten text leads to %2, outside the statement").arg(i).arg(original);
    }
    return checkRewrittenRows(sql, rewritten, reached);
}

QString compareWithHandWritten(const QString &oracle, const QString &handWritten)
{
    ColumnCatalog catalog;
    RewriterRows::describe(catalog);
    RewriterRows &fixture = RewriterRows::instance();
    QStringList expected;
    if (fixture.sqlite().run(handWritten, expected) != Outcome::Rows)
        return QStringLiteral("the hand-written statement does not run on SQLite:\n") + handWritten;
    RewrittenSql rewritten;
    try {
        rewritten = rewriteForSqlite(oracle, QStringLiteral("TEST"), &catalog);
    } catch (const DatabaseError &e) {
        return QStringLiteral("the rewriter refuses it: ") + e.message();
    }
    QStringList rows;
    if (fixture.backend().run(rewritten.text, rows) != Outcome::Rows)
        return QStringLiteral("the rewritten statement does not run:\n") + rewritten.text;
    if (rows != expected)
        return rowsDiffer(rows, expected, rewritten.text);
    return {};
}

} // namespace vdb::sqlite::fuzzing
