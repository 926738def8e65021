// Hierarchical queries: "SELECT ... FROM t [WHERE w] START WITH s CONNECT BY c" reads
// t through a recursive common table expression whose queue is ordered by level,
// deepest first, so rows come in Oracle's depth-first order (a row, then its subtree).
// Within a level the queue orders by the table's row order (its rowid), then by the
// order the rows were read, so siblings come as t holds them (a plan table's rows: step
// order), as Oracle returns them. (Only one parent's children wait at any level: a
// row's children are all taken before the queue goes back to a shallower level.) Left
// to the queue, siblings would come in the order of their other columns; the read order
// alone is not enough, since the index SQLite builds for the join holds them so too.
// A view or subquery has no row order of its own: its siblings keep the read order.
// WHERE filters the rows of the hierarchy afterwards, as Oracle applies it. PRIOR names
// the parent row, LEVEL the depth (1 for the START WITH rows).
#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/DialectRewriter.h"

#include <QRegularExpression>

namespace vdb::sqlite {

namespace {

// A loop in the data would recurse for ever; past this depth the query fails instead.
constexpr int loopDepth = 100000;

const QString levelName = QStringLiteral("LEVEL$");
// A row's place in its table (its rowid; NULL for a view) and the order it was read in
// (ORA_ROW_ORDER() grows with every call).
const QString rowName = QStringLiteral("ROW$");
const QString orderName = QStringLiteral("ORDER$");
QString quoted(const QString &name) { return u'"' + name + u'"'; }
const QString levelColumn = quoted(levelName);
const QString rowColumn = quoted(rowName);
const QString orderColumn = quoted(orderName);
const QString priorRow = QStringLiteral("\"PRIOR$\"");

} // namespace

QStringList DialectRewriter::helperColumns() const
{
    for (const int block : m_rewrittenBlocks)
        if (hasHierarchy(m_blocks[block]))
            return {levelName, rowName, orderName};
    return {};
}

bool DialectRewriter::isQueryName(const QString &name) const
{
    // "WITH [RECURSIVE] name [(columns)] AS (", and ", name ..." for the later queries.
    for (int k = 1; k + 1 < m_n; ++k) {
        const bool named = m_tokens[k].kind == SqlTokenKind::Identifier || m_tokens[k].kind == SqlTokenKind::QuotedIdentifier;
        if (named && (isWord(k - 1, "WITH") || isWord(k - 1, "RECURSIVE") || isSymbol(k - 1, u','))
            && (isWord(k + 1, "AS") || isSymbol(k + 1, u'(')) && upperName(k) == name)
            return true;
    }
    return false;
}

QString DialectRewriter::withClauseText() const
{
    for (int k = 0; k < m_n; ++k) {
        if (!isWord(k, "WITH") || isWord(k - 1, "START"))
            continue;
        for (int e = k + 1; e < m_n; ++e)
            if (m_depth[size_t(e)] == m_depth[size_t(k)] && isWord(e, "SELECT"))
                return m_sql.mid(m_tokens[k].start, m_tokens[e].start - m_tokens[k].start);
        break;
    }
    return {};
}

// The rewrite reads the item through a derived table that also holds the level and the
// row order. A "*" over it would bring them into the result, and not only at the top: a
// UNION ALL, an INSERT ... SELECT or a CREATE TABLE ... AS over the hierarchy would see
// three more columns. Written out, "*" is the item's own columns, as on Oracle.
void DialectRewriter::expandStars(int block, int from, const FromItem &item, const QString &alias)
{
    const Block &b = m_blocks[block];
    QList<int> stars;
    for (int k = b.select + 1; k < from; ++k)
        if (ownerBlock(k) == block && isSymbol(k, u'*')
            && (isSymbol(k - 1, u'.') || isSymbol(k - 1, u',') || isWord(k - 1, "SELECT") || isWord(k - 1, "DISTINCT")
                || isWord(k - 1, "ALL") || isWord(k - 1, "UNIQUE")))
            stars.append(k);
    if (stars.isEmpty() || !m_catalog)
        return;
    const QString prefix = isQueryName(item.table) ? withClauseText() : QString();
    const SqlToken &last = m_tokens[item.end - 1];
    const QString itemText = m_sql.mid(m_tokens[item.first].start, last.start + last.length - m_tokens[item.first].start);
    const QStringList columns = m_catalog->resultColumns(prefix + QStringLiteral("SELECT * FROM ") + itemText);
    if (columns.isEmpty())
        return; // the result's description still leaves the helper columns out
    // Quoted, so that a keyword is a name too; a plain name in upper case, as Oracle
    // reports it (SQLite matches it to the column in either case).
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    QStringList qualified;
    for (QString column : columns) {
        if (plain.match(column).hasMatch())
            column = column.toUpper();
        qualified.append(alias + QStringLiteral(".\"") + column.replace(u'"', QStringLiteral("\"\"")) + u'"');
    }
    const QString list = qualified.join(QStringLiteral(", "));
    for (const int star : std::as_const(stars)) {
        if (!isSymbol(star - 1, u'.')) {
            m_replacements.insert(star, list);
            continue;
        }
        // "e.*", "emp.*", "scott.emp.*": the whole name goes.
        int first = star - 2;
        while (isSymbol(first - 1, u'.'))
            first -= 2;
        if (first < 0 || (upperName(star - 2) != item.reference && upperName(star - 2) != item.table))
            continue;
        m_replacements.insert(first, list);
        for (int k = first + 1; k <= star; ++k)
            m_dropped.insert(k);
    }
}

bool DialectRewriter::hasHierarchy(const Block &b) const
{
    const int connect = findAtDepth(b, "CONNECT", b.select + 1);
    return connect >= 0 && isWord(connect + 1, "BY");
}

void DialectRewriter::renderHierarchy(int block, Output &out)
{
    const Block &b = m_blocks[block];
    int connect = findAtDepth(b, "CONNECT", b.select + 1);
    while (connect >= 0 && !isWord(connect + 1, "BY"))
        connect = findAtDepth(b, "CONNECT", connect + 1);
    const int from = findAtDepth(b, "FROM", b.select + 1);
    if (from < 0 || from > connect)
        refuse(connect, QStringLiteral("CONNECT BY needs a FROM clause before it."));
    int start = findAtDepth(b, "START", from + 1);
    while (start >= 0 && !isWord(start + 1, "WITH"))
        start = findAtDepth(b, "START", start + 1);
    int where = findAtDepth(b, "WHERE", from + 1);
    if (where > connect || (start >= 0 && where > start))
        refuse(where, QStringLiteral("WHERE comes before START WITH and CONNECT BY."));
    const QList<FromItem> items = fromItems(b, from + 1, clauseEnd(b, from + 1));
    if (items.size() != 1 || items[0].joined || items[0].reference.isEmpty())
        refuse(connect, QStringLiteral("The demo database runs CONNECT BY over one table, view or named subquery only."));
    const FromItem &item = items[0];
    const QString alias = m_tokens[item.end - 1].text(m_sql).toString();

    int connectFirst = connect + 2;
    if (isWord(connectFirst, "NOCYCLE"))
        ++connectFirst;
    const int connectEnd = clauseEnd(b, connectFirst);
    const int startFirst = start >= 0 ? start + 2 : -1;
    const int startEnd = start >= 0 ? clauseEnd(b, startFirst) : -1;
    const int whereEnd = where >= 0 ? clauseEnd(b, where + 1) : -1;
    const int tail = std::max(connectEnd, startEnd);
    if (connectFirst >= connectEnd)
        refuse(connect, QStringLiteral("CONNECT BY needs a condition."));

    // LEVEL and PRIOR, by where they stand; the child row's columns are qualified.
    auto inRange = [](int k, int first, int end) { return k >= first && k < end; };
    for (int k = b.select; k < b.end; ++k) {
        if (ownerBlock(k) != block)
            continue;
        const bool inConnect = inRange(k, connectFirst, connectEnd);
        if (isWord(k, "PRIOR") && !isSymbol(k + 1, u'(')) {
            if (!inConnect)
                refuse(k, QStringLiteral("PRIOR is allowed only in the CONNECT BY condition."));
            const int name = k + 1;
            if (!isColumnStart(name))
                refuse(k, QStringLiteral("PRIOR must stand before a column."));
            m_dropped.insert(k);
            if (isSymbol(name + 1, u'.'))
                m_replacements.insert(name, priorRow);
            else
                m_replacements.insert(name, priorRow + u'.' + m_tokens[name].text(m_sql).toString());
            k = isSymbol(name + 1, u'.') ? name + 2 : name;
            continue;
        }
        if (isWord(k, "LEVEL") && !isSymbol(k - 1, u'.') && !isSymbol(k + 1, u'(')) {
            if (inConnect) {
                m_replacements.insert(k, u'(' + priorRow + u'.' + levelColumn + QStringLiteral(" + 1)"));
            } else if (inRange(k, startFirst, startEnd)) {
                m_replacements.insert(k, QStringLiteral("1"));
            } else {
                const bool wholeItem = k < from && (isSymbol(k - 1, u',') || isWord(k - 1, "SELECT"))
                    && (isSymbol(k + 1, u',') || k + 1 == from);
                m_replacements.insert(k, wholeItem ? levelColumn + QStringLiteral(" AS LEVEL") : levelColumn);
            }
            continue;
        }
        if (inConnect && isColumnStart(k) && !isSymbol(k + 1, u'.'))
            m_replacements.insert(k, alias + u'.' + m_tokens[k].text(m_sql).toString());
        else if (inConnect && isColumnStart(k))
            k += 2; // already qualified
    }

    // A table's rowid; a subquery and a query of the WITH clause have none to ask for.
    const QString rowOf = item.table.isEmpty() || isQueryName(item.table) ? QStringLiteral("NULL")
                                                                         : alias + QStringLiteral(".rowid");
    expandStars(block, from, item, alias);
    const int at = m_tokens[connect].start;
    render(b.select, from + 1, out, block);
    out.add(QStringLiteral(" (WITH RECURSIVE \"CONNECT$BY\" AS (SELECT %1.*, 1 AS %2, %3 AS %4, ORA_ROW_ORDER() AS %5 FROM ")
                .arg(alias, levelColumn, rowOf, rowColumn, orderColumn),
            at);
    render(item.first, item.end, out);
    if (start >= 0) {
        out.add(QStringLiteral(" WHERE "), m_tokens[start].start);
        render(startFirst, startEnd, out);
    }
    out.add(QStringLiteral(" UNION ALL SELECT %1.*, %2.%3 + 1, %4, ORA_ROW_ORDER() FROM \"CONNECT$BY\" AS %2 JOIN ")
                .arg(alias, priorRow, levelColumn, rowOf),
            at);
    render(item.first, item.end, out);
    out.add(QStringLiteral(" ON ("), at);
    render(connectFirst, connectEnd, out);
    out.add(QStringLiteral(") AND (%1.%2 < %3 OR ORA_CONNECT_BY_LOOP()) ORDER BY %2 DESC, %4, %5) SELECT * FROM \"CONNECT$BY\") %6")
                .arg(priorRow, levelColumn)
                .arg(loopDepth)
                .arg(rowColumn, orderColumn, alias),
            at);
    if (where >= 0) {
        out.add(QStringLiteral(" WHERE "), m_tokens[where].start);
        render(where + 1, whereEnd, out);
    }
    if (tail < b.end) {
        out.add(QStringLiteral(" "), offsetOf(tail));
        render(tail, b.end, out);
    }
}

} // namespace vdb::sqlite
