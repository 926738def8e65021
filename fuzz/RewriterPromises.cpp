#include "RewriterPromises.h"

#include "db/SqlLexer.h"
#include "db/SqlShape.h"
#include "db/Types.h"
#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/SqliteRewriter.h"

namespace vdb::sqlite::fuzzing {

namespace {

// True when the text holds a form the rewriter changes: (+), the hierarchy words, the
// pseudo-columns, an owner-qualified session view, a call (a date function may be one),
// a CREATE, "||", "+", "-", "/" (divided without truncating), a bind marker, a name
// with "#" or a quoted name.
bool hasOracleForm(const QString &sql)
{
    const QList<SqlToken> tokens = tokenizeSql(sql);
    for (int k = 0; k < tokens.size(); ++k) {
        const SqlToken &t = tokens[k];
        switch (t.kind) {
        case SqlTokenKind::Marker:
        case SqlTokenKind::QuotedIdentifier:
            return true;
        case SqlTokenKind::Symbol: {
            const QStringView text = t.text(sql);
            if (text == u"||" || text == u"+" || text == u"-" || text == u"/" || text == u"(")
                return true;
            break;
        }
        case SqlTokenKind::Identifier: {
            if (t.text(sql).contains(u'#'))
                return true;
            for (const char *w : {"CONNECT", "PRIOR", "LEVEL", "START", "SYSDATE", "USER", "ROWID", "SYS", "PUBLIC",
                                  "CREATE", "D"})
                if (t.isWord(sql, QLatin1StringView(w)))
                    return true;
            break;
        }
        default:
            break;
        }
    }
    return false;
}

} // namespace

QString checkRewriterPromises(const QString &sql, const std::function<void(const char *)> &reached)
{
    // The data set and the session refuse such a statement before the backend sees it.
    if (!nulCharacterRefusal(sql).isEmpty())
        return {};
    ColumnCatalog catalog;
    catalog.addColumn(QStringLiteral("TEST"), QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("DATE"));
    catalog.addColumn(QStringLiteral("TEST"), QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("NUMBER"));
    catalog.addColumn(QStringLiteral("TEST"), QStringLiteral("U"), QStringLiteral("X"), QStringLiteral("VARCHAR2(9)"));
    RewrittenSql rewritten;
    try {
        rewritten = rewriteForSqlite(sql, QStringLiteral("TEST"), &catalog);
    } catch (const DatabaseError &e) {
        reached("a refusal is the database error with a position");
        if (e.line() < 0 || e.position() < 0)
            return QStringLiteral("a refusal with a negative position: ") + e.message();
        return {};
    }
    if (!hasOracleForm(sql))
        reached("a statement without Oracle forms comes out unchanged");
    if (!hasOracleForm(sql) && rewritten.text != sql)
        return QStringLiteral("a statement without Oracle forms was changed into:\n") + rewritten.text;
    reached("every offset of the rewritten text leads back into the statement");
    for (int i = 0; i <= rewritten.text.size(); ++i) {
        const int original = rewritten.offsets.originalOffset(i);
        if (original < 0 || original > sql.size())
            return QStringLiteral("offset %1 of the rewritten text leads to %2, outside the statement").arg(i).arg(original);
    }
    return {};
}

} // namespace vdb::sqlite::fuzzing
