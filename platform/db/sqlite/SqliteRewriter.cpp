/*
 * Turns a user's Oracle-style SQL into text SQLite accepts, and keeps a map from offsets in the
 * result back to offsets in the user's text. rewriteForSqlite tokenizes the input and classifies
 * the statement. When DialectRewriter reports it is needed, it restructures outer joins and
 * hierarchies first and the result is tokenized again. Token edits are then collected: owner
 * qualification of CREATE, string literal forms, bind markers, upper-case folding, SYSDATE and
 * USER calls, the ROWID alias and operators. The edits are sorted and spliced in one pass that
 * records copy and replacement pieces in an OffsetMap, chained to the dialect pass's own map when
 * that pass ran.
 */
#include "db/sqlite/SqliteRewriter.h"

#include "db/SqlLexer.h"
#include "db/sqlite/DialectRewriter.h"
#include "db/sqlite/OracleOperators.h"
#include "db/sqlite/RewriteEdit.h"
#include "db/sqlite/SessionViews.h"

#include <algorithm>
#include <vector>

namespace vdb::sqlite {

// Pieces must arrive in increasing rewritten order, as the splicing loop adds them, because
// ownOffset stops at the first piece that starts later; an empty copy adds nothing.
void OffsetMap::addCopy(int rewrittenStart, int originalStart, int length)
{
    if (length > 0)
        m_pieces.append({rewrittenStart, length, originalStart, true});
}

// A replacement has no character-by-character counterpart, so every offset inside it maps to the
// start of the original text it replaced.
void OffsetMap::addReplacement(int rewrittenStart, int rewrittenLength, int originalStart)
{
    if (rewrittenLength > 0)
        m_pieces.append({rewrittenStart, rewrittenLength, originalStart, false});
}

// Maps through this pass's pieces, then through the earlier pass's map if one is set: the
// token-edited text maps to the dialect text, and that maps to the user's text.
int OffsetMap::originalOffset(int rewrittenOffset) const
{
    const int offset = ownOffset(rewrittenOffset);
    return m_earlier ? m_earlier->originalOffset(offset) : offset;
}

// Linear scan. Example: pieces copy {0,7,orig 0}, replacement {7,9,orig 7}, copy {16,5,orig 14}.
// Offset 10 falls in the replacement and gives 7; offset 18 gives 14+2 = 16; offset 21, the very
// end, gives 19 through the last piece. With no pieces the offset comes back unchanged.
int OffsetMap::ownOffset(int rewrittenOffset) const
{
    int best = rewrittenOffset;
    for (const Piece &p : m_pieces) {
        if (rewrittenOffset < p.rewrittenStart)
            break;
        if (rewrittenOffset < p.rewrittenStart + p.rewrittenLength)
            return p.copied ? p.originalStart + (rewrittenOffset - p.rewrittenStart) : p.originalStart;
        // Past this piece: remember where its end maps to (an offset at the very end).
        best = p.copied ? p.originalStart + (rewrittenOffset - p.rewrittenStart) : p.originalStart;
    }
    return best;
}

namespace {

// Classifies by the first word after any leading opening parentheses, so "(SELECT ...)" is a
// query; no tokens, or only parentheses, gives Other.
StatementKind kindOf(const QString &sql, const QList<SqlToken> &tokens)
{
    int i = 0;
    while (i < tokens.size() && tokens[i].isSymbol(sql, u'('))
        ++i;
    if (i >= tokens.size())
        return StatementKind::Other;
    const SqlToken &t = tokens[i];
    for (const char *w : {"SELECT", "WITH", "VALUES"})
        if (t.isWord(sql, QLatin1StringView(w)))
            return StatementKind::Query;
    for (const char *w : {"INSERT", "UPDATE", "DELETE", "REPLACE", "MERGE"})
        if (t.isWord(sql, QLatin1StringView(w)))
            return StatementKind::Dml;
    for (const char *w : {"CREATE", "DROP", "ALTER", "TRUNCATE", "GRANT", "REVOKE", "RENAME"})
        if (t.isWord(sql, QLatin1StringView(w)))
            return StatementKind::Ddl;
    if (t.isWord(sql, QLatin1StringView("COMMIT")) || t.isWord(sql, QLatin1StringView("END")))
        return StatementKind::TransactionEnd;
    // A TO anywhere after ROLLBACK makes it Other, since only the savepoint is undone.
    if (t.isWord(sql, QLatin1StringView("ROLLBACK"))) {
        // ROLLBACK TO a savepoint keeps the transaction.
        for (int j = i + 1; j < tokens.size(); ++j)
            if (tokens[j].isWord(sql, QLatin1StringView("TO")))
                return StatementKind::Other;
        return StatementKind::TransactionEnd;
    }
    return StatementKind::Other;
}

// Drops the opening quote and a closing one if present (an unterminated name keeps the rest), then
// undoubles inner quotes: "a""b" becomes a"b.
QString unquote(QStringView quoted)
{
    QString name = quoted.mid(1, quoted.size() >= 2 && quoted.endsWith(u'"') ? quoted.size() - 2 : quoted.size() - 1)
                       .toString();
    name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

// The CREATE of a table, view, index or trigger without an owner gets the user's own.
void qualifyCreatedObject(const QString &sql, const QList<SqlToken> &tokens, const QString &ownSchema,
                          std::vector<Edit> &edits)
{
    // Nothing is added for a non-CREATE statement or an empty owner; a TEMP or TEMPORARY object
    // stays in the temporary schema, while UNIQUE and VIRTUAL are passed over.
    if (tokens.isEmpty() || !tokens[0].isWord(sql, QLatin1StringView("CREATE")) || ownSchema.isEmpty())
        return;
    int i = 1;
    while (i < tokens.size()) {
        if (tokens[i].isWord(sql, QLatin1StringView("TEMP")) || tokens[i].isWord(sql, QLatin1StringView("TEMPORARY")))
            return;
        if (tokens[i].isWord(sql, QLatin1StringView("UNIQUE")) || tokens[i].isWord(sql, QLatin1StringView("VIRTUAL"))) {
            ++i;
            continue;
        }
        break;
    }
    if (i >= tokens.size())
        return;
    bool objectWord = false;
    for (const char *w : {"TABLE", "VIEW", "INDEX", "TRIGGER"})
        objectWord = objectWord || tokens[i].isWord(sql, QLatin1StringView(w));
    if (!objectWord)
        return;
    ++i;
    // IF NOT EXISTS is skipped so the name is the token after it.
    if (i + 2 < tokens.size() && tokens[i].isWord(sql, QLatin1StringView("IF"))
        && tokens[i + 1].isWord(sql, QLatin1StringView("NOT")) && tokens[i + 2].isWord(sql, QLatin1StringView("EXISTS")))
        i += 3;
    if (i >= tokens.size())
        return;
    const SqlToken &name = tokens[i];
    if (name.kind != SqlTokenKind::Identifier && name.kind != SqlTokenKind::QuotedIdentifier)
        return;
    // A name followed by "." already has an owner and is left as written.
    if (i + 1 < tokens.size() && tokens[i + 1].isSymbol(sql, u'.'))
        return;
    QString schema = ownSchema;
    schema.replace(u'"', QStringLiteral("\"\""));
    // A zero-length insertion before the name: CREATE TABLE t becomes CREATE TABLE "OWNER".t, with
    // quotes in the owner doubled.
    edits.push_back({name.start, 0, u'"' + schema + QStringLiteral("\".")});
}

} // namespace

// True for a name containing '#' or any character above 0x7F; such unquoted names are rewritten as
// quoted upper-case identifiers, so they match however they were typed.
bool foldedOnlyByOracle(QStringView name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c == u'#' || c.unicode() >= 0x80; });
}

RewrittenSql rewriteForSqlite(const QString &userSql, const QString &ownSchema, const ColumnCatalog *catalog)
{
    RewrittenSql result;
    QList<SqlToken> tokens = tokenizeSql(userSql);
    result.kind = kindOf(userSql, tokens);
    // Outer joins and hierarchies first: the token edits below then see plain SQLite.
    QString dialectText;
    OffsetMap dialectOffsets;
    DialectRewriter dialect(userSql, tokens, catalog);
    // The dialect pass runs only when needed; otherwise sql stays the user's text and no offset
    // map is chained.
    const bool structural = dialect.needed();
    if (structural) {
        dialectText = dialect.rewrite(dialectOffsets);
        // Helper columns are read while the dialect rewriter's tokens still describe its own text;
        // from here on tokens and sql refer to dialectText.
        result.helperColumns = dialect.helperColumns(); // before the tokens it reads are replaced
        tokens = tokenizeSql(dialectText);
    }
    const QString &sql = structural ? dialectText : userSql;
    std::vector<Edit> edits;
    qualifyCreatedObject(sql, tokens, ownSchema, edits);

    // One flag per parenthesis depth: inside the select list of a SELECT at that depth.
    std::vector<bool> inSelectList{false};
    const int n = tokens.size();
    auto isWordAt = [&](int k, const char *w) { return k >= 0 && k < n && tokens[k].isWord(sql, QLatin1StringView(w)); };
    auto isSymbolAt = [&](int k, QChar c) { return k >= 0 && k < n && tokens[k].isSymbol(sql, c); };
    // A select item that consists of the token k alone (or "q.token").
    auto isWholeSelectItem = [&](int k) {
        if (!inSelectList.back())
            return false;
        int first = k;
        if (isSymbolAt(k - 1, u'.'))
            first = k - 2;
        const int before = first - 1;
        const bool startsItem = isSymbolAt(before, u',') || isWordAt(before, "SELECT") || isWordAt(before, "DISTINCT")
            || isWordAt(before, "ALL");
        const bool endsItem = k + 1 >= n || isSymbolAt(k + 1, u',') || isWordAt(k + 1, "FROM") || isSymbolAt(k + 1, u';');
        return startsItem && endsItem;
    };

    for (int k = 0; k < n; ++k) {
        const SqlToken &t = tokens[k];
        const QStringView text = t.text(sql);
        switch (t.kind) {
        case SqlTokenKind::Symbol:
            if (t.isSymbol(sql, u'('))
                inSelectList.push_back(false);
            else if (t.isSymbol(sql, u')') && inSelectList.size() > 1)
                inSelectList.pop_back();
            break;
        case SqlTokenKind::String:
            // SQLite reads only the plain form: N'text' and q'[text]' are written so (one left
            // open stays as it is, for SQLite to refuse).
            if (text.front() != u'\'' && !sqlSpanAt(sql, t.start).isOpen()) {
                const QString value = stringLiteralValue(text);
                edits.push_back({t.start, t.length, u'\'' + QString(value).replace(u'\'', QStringLiteral("''")) + u'\''});
            }
            break;
        case SqlTokenKind::QuotedIdentifier: {
            const QString name = unquote(text);
            if (!result.quotedNames.contains(name))
                result.quotedNames.append(name);
            break;
        }
        case SqlTokenKind::Marker: {
            // Names are upper-cased and numbered by first appearance, so ":a, :b, :A" becomes "?1,
            // ?2, ?1" and parameters holds A and B.
            const QString name = text.mid(1).toString().toUpper();
            qsizetype index = result.parameters.indexOf(name);
            if (index < 0) {
                result.parameters.append(name);
                index = result.parameters.size() - 1;
            }
            edits.push_back({t.start, t.length, u'?' + QString::number(index + 1)});
            break;
        }
        case SqlTokenKind::Identifier: {
            if (t.isWord(sql, QLatin1StringView("SELECT"))) {
                inSelectList.back() = true;
                break;
            }
            if (t.isWord(sql, QLatin1StringView("FROM"))) {
                inSelectList.back() = false;
                break;
            }
            const bool qualified = isSymbolAt(k - 1, u'.');
            const bool called = isSymbolAt(k + 1, u'(');
            // An unqualified SYS or PUBLIC before "." and a session view name is replaced by temp,
            // so SYS.<view> reads the connection's live view.
            if (isSymbolAt(k + 1, u'.') && k + 2 < n && !qualified
                && (t.isWord(sql, QLatin1StringView("SYS")) || t.isWord(sql, QLatin1StringView("PUBLIC")))
                && isSessionViewName(tokens[k + 2].text(sql).toString().toUpper())) {
                // The live views of the session, not the dictionary's tables of the same name.
                edits.push_back({t.start, t.length, QStringLiteral("temp")});
            } else if (foldedOnlyByOracle(text)) {
                edits.push_back({t.start, t.length, u'"' + text.toString().toUpper() + u'"'});
            } else if (!qualified && !called && t.isWord(sql, QLatin1StringView("SYSDATE"))) {
                edits.push_back({t.start, t.length,
                                 isWholeSelectItem(k) ? QStringLiteral("SYSDATE() AS SYSDATE") : QStringLiteral("SYSDATE()")});
            } else if (!qualified && !called && t.isWord(sql, QLatin1StringView("USER")) && !isSymbolAt(k + 1, u'.')
                       && !isWordAt(k - 1, "CREATE") && !isWordAt(k - 1, "ALTER") && !isWordAt(k - 1, "DROP")) {
                edits.push_back({t.start, t.length,
                                 isWholeSelectItem(k) ? QStringLiteral("USER() AS USER") : QStringLiteral("USER()")});
            } else if (t.isWord(sql, QLatin1StringView("ROWID")) && isWholeSelectItem(k)) {
                edits.push_back({t.start + t.length, 0, QStringLiteral(" AS \"ROWID\"")});
            }
            break;
        }
        default:
            break;
        }
    }

    // Operator edits join the same list; sorting by start lets one left-to-right pass splice them.
    rewriteOracleOperators(sql, tokens, catalog, edits);
    sortEdits(edits);
    QString &out = result.text;
    out.reserve(sql.size() + 32);
    int last = 0;
    for (const Edit &e : edits) {
        // An edit starting inside text already replaced is dropped, keeping the earlier one.
        if (e.start < last)
            continue; // edits are whole tokens or insertions, so none overlap; keep the first
        // Each edit records the copied stretch before it and then its replacement, in rewritten
        // order.
        result.offsets.addCopy(out.size(), last, e.start - last);
        out += QStringView(sql).mid(last, e.start - last);
        result.offsets.addReplacement(out.size(), e.text.size(), e.start);
        out += e.text;
        last = e.start + e.length;
    }
    result.offsets.addCopy(out.size(), last, sql.size() - last);
    out += QStringView(sql).mid(last);
    // Chaining makes originalOffset map through both passes back to the user's text.
    if (structural)
        result.offsets.setEarlier(dialectOffsets);
    return result;
}

} // namespace vdb::sqlite
