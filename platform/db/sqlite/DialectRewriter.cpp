/*
 * Rewrites Oracle-only SELECT syntax, the outer-join mark '(+)' and CONNECT BY hierarchies, into
 * text for SQLite, while an OffsetMap records where each output piece came from in the input. The
 * constructor gives every token its parenthesis depth. Only when '(+)' or CONNECT BY appears does
 * it split the query into SELECT blocks and mark those that need rewriting. rewrite then copies
 * the input through render, which splices in each marked block as renderBlock produces it and
 * applies per-token drops and replacements. Text between tokens is copied unchanged, so comments
 * and spacing keep their offsets.
 */
#include "db/sqlite/DialectRewriter.h"

#include "db/Types.h"

namespace vdb::sqlite {

void DialectRewriter::Output::copy(const QString &sql, int from, int to)
{
    // Empty or inverted ranges add nothing, so no zero-length piece is recorded.
    if (to <= from)
        return;
    // The output position, source start and length are recorded before the text is appended, so
    // output offsets map back to the input.
    offsets.addCopy(int(text.size()), from, to - from);
    text += QStringView(sql).mid(from, to - from);
}

void DialectRewriter::Output::add(const QString &generated, int originalAt)
{
    // Generated text maps as a whole to the single original offset it stands for.
    offsets.addReplacement(int(text.size()), int(generated.size()), originalAt);
    text += generated;
}

DialectRewriter::DialectRewriter(const QString &sql, const QList<SqlToken> &tokens, const ColumnCatalog *catalog)
    : m_sql(sql), m_tokens(tokens), m_n(int(tokens.size())), m_catalog(catalog)
{
    int depth = 0;
    m_depth.reserve(m_n);
    bool any = false;
    for (int k = 0; k < m_n; ++k) {
        // A ')' takes the depth outside its parentheses, and a '(' raises the depth only after
        // itself, so both parentheses of a pair share a depth. In 'a (b) c', a, (, ) and c are at
        // depth 0 and b at depth 1. An unmatched ')' never goes below 0.
        if (isSymbol(k, u')') && depth > 0)
            --depth;
        m_depth.push_back(depth);
        if (isSymbol(k, u'('))
            ++depth;
        // Only '(+)' or CONNECT BY anywhere in the text makes the block analysis below necessary.
        any = any || isOuterMark(k) || (isWord(k, "CONNECT") && isWord(k + 1, "BY"));
    }
    if (!any)
        return; // the common case: nothing of the dialect, nothing more to look at
    findBlocks();
    for (int b = 0; b < int(m_blocks.size()); ++b)
        if (hasHierarchy(m_blocks[b]) || hasOuterJoin(m_blocks[b]))
            m_rewrittenBlocks.insert(b);
}

bool DialectRewriter::isWord(int k, const char *w) const
{
    return k >= 0 && k < m_n && m_tokens[k].isWord(m_sql, QLatin1StringView(w));
}

bool DialectRewriter::isSymbol(int k, QChar c) const
{
    return k >= 0 && k < m_n && m_tokens[k].isSymbol(m_sql, c);
}

bool DialectRewriter::isOuterMark(int k) const
{
    return isSymbol(k, u'(') && isSymbol(k + 1, u'+') && isSymbol(k + 2, u')');
}

bool DialectRewriter::isClauseWord(int k) const
{
    for (const char *w : {"GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "MINUS", "EXCEPT", "WINDOW", "LIMIT", "CONNECT",
                          "WHERE", "FOR"})
        if (isWord(k, w))
            return true;
    return isWord(k, "START") && isWord(k + 1, "WITH");
}

void DialectRewriter::findBlocks()
{
    for (int k = 0; k < m_n; ++k) {
        if (!isWord(k, "SELECT"))
            continue;
        const int d = m_depth[k];
        int end = k + 1;
        // A block runs from its SELECT to the first token outside its parentheses, or to ';' or a
        // set operator at its own depth. In 'SELECT a FROM (SELECT b FROM t) UNION SELECT c', the
        // inner block ends at its ')' and the outer one at UNION.
        while (end < m_n) {
            if (m_depth[end] < d)
                break;
            if (m_depth[end] == d
                && (isSymbol(end, u';') || isWord(end, "UNION") || isWord(end, "INTERSECT") || isWord(end, "MINUS")
                    || isWord(end, "EXCEPT")))
                break;
            ++end;
        }
        // Blocks are pushed in SELECT order, so a nested block comes after the block that holds
        // it.
        m_blocks.push_back({k, end, d});
    }
}

int DialectRewriter::blockAt(int selectToken) const
{
    for (int b = 0; b < int(m_blocks.size()); ++b)
        if (m_blocks[b].select == selectToken)
            return b;
    // -1 means the token is no block's SELECT.
    return -1;
}

int DialectRewriter::ownerBlock(int token) const
{
    int owner = -1;
    for (int b = 0; b < int(m_blocks.size()); ++b) {
        // Because blocks are in SELECT order, the last one starting at or before the token and
        // still spanning it is the innermost.
        if (m_blocks[b].select > token)
            break;
        if (token < m_blocks[b].end)
            owner = b;
    }
    return owner;
}

int DialectRewriter::findAtDepth(const Block &b, const char *word, int from) const
{
    // Only tokens at the block's own depth count, so a word inside a subquery or function call is
    // skipped.
    for (int k = std::max(from, b.select); k < b.end; ++k)
        if (m_depth[k] == b.depth && isWord(k, word))
            return k;
    return -1;
}

// The end of the clause that starts at "from": the next clause word at the block's depth.
int DialectRewriter::clauseEnd(const Block &b, int from) const
{
    for (int k = from; k < b.end; ++k)
        if (m_depth[k] == b.depth && isClauseWord(k))
            return k;
    // With no later clause word, the clause runs to the block's end.
    return b.end;
}

// A name that starts a column reference ("col", "t.col"): not a word of the language,
// not a function called, not the part after a dot.
bool DialectRewriter::isColumnStart(int k) const
{
    if (k < 0 || k >= m_n || isSymbol(k - 1, u'.') || isSymbol(k + 1, u'('))
        return false;
    // Quoted identifiers are always names. Bare words are checked against the language words
    // below.
    if (m_tokens[k].kind == SqlTokenKind::QuotedIdentifier)
        return true;
    if (m_tokens[k].kind != SqlTokenKind::Identifier)
        return false;
    // Built once, on first use.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *w : {"AND", "OR", "NOT", "NULL", "IS", "IN", "LIKE", "BETWEEN", "ESCAPE", "CASE", "WHEN", "THEN",
                              "ELSE", "END", "EXISTS", "SYSDATE", "USER", "LEVEL", "PRIOR", "TRUE", "FALSE", "ROWNUM",
                              "SELECT", "FROM", "WHERE", "ANY", "ALL", "SOME", "DISTINCT", "AS", "COLLATE", "GLOB",
                              "REGEXP", "NOCYCLE", "ORDER", "GROUP", "BY", "HAVING", "UNION", "MINUS", "INTERSECT"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return !words.contains(m_tokens[k].text(m_sql).toString().toUpper());
}

int DialectRewriter::offsetOf(int k) const
{
    // An index past the last token means the end of the text.
    return k >= 0 && k < m_n ? m_tokens[k].start : int(m_sql.size());
}

QString DialectRewriter::upperName(int k) const
{
    const QStringView text = m_tokens[k].text(m_sql);
    // Quoted names keep their case and lose their quotes. Bare names are upper-cased, matching the
    // catalog's upper-case keys.
    if (m_tokens[k].kind == SqlTokenKind::QuotedIdentifier)
        return text.mid(1, text.size() - 2).toString();
    return text.toString().toUpper();
}

QList<DialectRewriter::FromItem> DialectRewriter::fromItems(const Block &b, int from, int end) const
{
    QList<FromItem> items;
    int first = from;
    auto isName = [&](int k) {
        return k < end
            && (m_tokens[k].kind == SqlTokenKind::QuotedIdentifier || m_tokens[k].kind == SqlTokenKind::Identifier);
    };
    // The loop runs to end inclusive, so the item after the last comma is closed at end.
    for (int k = from; k <= end; ++k) {
        if (k < end && !(m_depth[k] == b.depth && isSymbol(k, u',')))
            continue;
        FromItem item;
        item.first = first;
        item.end = k;
        int j = first;
        // A parenthesised source is skipped to its ')' at the block's depth and has no table name.
        if (isSymbol(j, u'(')) {
            while (j < k && !(isSymbol(j, u')') && m_depth[j] == b.depth))
                ++j;
            ++j;
        } else if (isName(j)) {
            item.tableToken = j;
            // In 'owner.table' form, 's.orders o' gives owner S, table ORDERS and reference O.
            while (j + 2 < k && isSymbol(j + 1, u'.') && isName(j + 2)) {
                item.owner = upperName(j);
                j += 2;
                item.tableToken = j;
            }
            item.table = upperName(j);
            ++j;
        }
        if (isWord(j, "AS"))
            ++j;
        // The reference is a single last name after the table and an optional AS. A bare table is
        // its own reference. Anything more, such as a JOIN, leaves the reference empty and marks
        // the item joined.
        if (j < k && isName(j) && j == k - 1)
            item.reference = upperName(j);
        else if (j == k)
            item.reference = item.table;
        else
            item.reference.clear(); // a JOIN or something else: no single name
        item.joined = j < k && item.reference.isEmpty();
        items.append(item);
        first = k + 1;
    }
    return items;
}

std::vector<std::pair<int, int>> DialectRewriter::conjuncts(int from, int end) const
{
    std::vector<std::pair<int, int>> parts;
    if (from >= end)
        return parts;
    // Splits at AND on the first token's depth, but the AND of BETWEEN x AND y stays with its
    // BETWEEN. So 'a BETWEEN 1 AND 2 AND b = 3' gives two parts.
    const int d = m_depth[from];
    int start = from;
    bool inBetween = false;
    for (int k = from; k < end; ++k) {
        if (m_depth[k] != d)
            continue;
        if (isWord(k, "BETWEEN")) {
            inBetween = true;
        } else if (isWord(k, "AND")) {
            if (inBetween) {
                inBetween = false;
                continue;
            }
            parts.emplace_back(start, k);
            start = k + 1;
        }
    }
    parts.emplace_back(start, end);
    return parts;
}

void DialectRewriter::refuse(int token, const QString &message) const
{
    // A token of -1 places the error at the start of the text.
    const TextPosition pos = positionOfOffset(m_sql, token >= 0 ? offsetOf(token) : 0);
    throw DatabaseError(message, 1, pos.line, pos.column);
}

void DialectRewriter::render(int from, int end, Output &out, int exceptBlock)
{
    end = std::min(end, m_n);
    if (from >= end)
        return;
    int pos = m_tokens[from].start;
    for (int k = from; k < end; ++k) {
        // Blocks are looked up only when some block is rewritten. exceptBlock lets a block's own
        // renderer print its tokens without re-entering itself.
        const int b = m_rewrittenBlocks.isEmpty() ? -1 : blockAt(k);
        if (b >= 0 && b != exceptBlock && m_rewrittenBlocks.contains(b)) {
            out.copy(m_sql, pos, m_tokens[k].start);
            renderBlock(b, out);
            // Skips the block's tokens. Copying resumes after its last token, but never past this
            // range.
            k = std::min(m_blocks[b].end, end) - 1;
            pos = m_tokens[k].start + m_tokens[k].length;
            continue;
        }
        // For a dropped token, the text before it is copied and the token itself is not.
        if (m_dropped.contains(k)) {
            out.copy(m_sql, pos, m_tokens[k].start);
            pos = m_tokens[k].start + m_tokens[k].length;
        } else if (auto r = m_replacements.constFind(k); r != m_replacements.constEnd()) {
            out.copy(m_sql, pos, m_tokens[k].start);
            out.add(*r, m_tokens[k].start);
            pos = m_tokens[k].start + m_tokens[k].length;
        }
    }
    // Copies the text from the last change to the end of the range's last token.
    out.copy(m_sql, pos, m_tokens[end - 1].start + m_tokens[end - 1].length);
}

void DialectRewriter::renderBlock(int block, Output &out)
{
    const Block &b = m_blocks[block];
    // A block with a hierarchy is rendered as one. Any other marked block was marked for its outer
    // joins.
    if (hasHierarchy(b))
        renderHierarchy(block, out);
    else
        renderOuterJoin(block, out);
}

QString DialectRewriter::rewrite(OffsetMap &offsets)
{
    Output out;
    if (m_n > 0) {
        // Text before the first token and after the last, such as comments, is copied too, so the
        // map spans the whole input.
        out.copy(m_sql, 0, m_tokens[0].start);
        render(0, m_n, out);
        const int tail = m_tokens[m_n - 1].start + m_tokens[m_n - 1].length;
        out.copy(m_sql, tail, int(m_sql.size()));
    } else {
        // With no tokens, the whole text is copied unchanged.
        out.copy(m_sql, 0, int(m_sql.size()));
    }
    offsets = out.offsets;
    return out.text;
}

} // namespace vdb::sqlite
