// Outer joins written with "(+)": the conditions that mark a table's columns with (+)
// move into the ON clause of a LEFT JOIN of that table, the rest of WHERE stays. Oracle's
// own rules are kept: a condition outer-joins one table only, a table is outer-joined
// to at most one other, two tables are not outer-joined to each other, and (+) stands
// neither in an operand of OR or IN nor outside WHERE.
#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/DialectRewriter.h"

namespace vdb::sqlite {

bool DialectRewriter::hasOuterJoin(const Block &b) const
{
    // self is b's index in m_blocks, so b must be an element of that vector; marks owned by nested
    // blocks are not counted.
    const int self = int(&b - m_blocks.data());
    for (int k = b.select; k < b.end; ++k)
        if (isOuterMark(k) && ownerBlock(k) == self)
            return true;
    return false;
}

// The result is the index of the FROM item, -1 when the table is unknown, or -2 when more than one
// item has the column.
int DialectRewriter::itemOfColumn(const QList<FromItem> &items, int k) const
{
    if (isSymbol(k + 1, u'.')) {
        const QString qualifier = upperName(k);
        for (int i = 0; i < items.size(); ++i)
            if (items[i].reference == qualifier)
                return i;
        return -1; // a table of an enclosing query
    }
    // Without a catalog, an unqualified column can only be placed when FROM has a single item.
    if (!m_catalog)
        return items.size() == 1 ? 0 : -1;
    int found = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].table.isEmpty())
            continue;
        const auto kind = m_catalog->columnKind(items[i].owner, items[i].table, upperName(k));
        if (kind == ColumnCatalog::ColumnKind::NoColumn || kind == ColumnCatalog::ColumnKind::NoTable)
            continue;
        if (found >= 0)
            return -2; // ambiguous
        found = i;
    }
    return found;
}

void DialectRewriter::renderOuterJoin(int block, Output &out)
{
    const Block &b = m_blocks[block];
    std::vector<int> marks;
    for (int k = b.select; k < b.end; ++k) {
        if (isOuterMark(k) && ownerBlock(k) == block) {
            marks.push_back(k);
            // The mark and the two tokens after it are left out of every render of this block.
            m_dropped << k << k + 1 << k + 2;
        }
    }
    const int from = findAtDepth(b, "FROM", b.select + 1);
    const int where = from < 0 ? -1 : findAtDepth(b, "WHERE", from + 1);
    const int whereEnd = where < 0 ? -1 : clauseEnd(b, where + 1);
    for (int k : marks)
        if (where < 0 || k < where || k >= whereEnd)
            refuse(k, QStringLiteral("The outer join operator (+) is allowed only in the conditions of the WHERE clause."));
    const QList<FromItem> items = fromItems(b, from + 1, where);
    for (const FromItem &item : items)
        if (item.joined)
            refuse(marks.front(), QStringLiteral("The outer join operator (+) cannot be used together with JOIN in FROM."));
    // By this point the mark tokens are already dropped, so the block is printed without them.
    if (items.size() < 2) {
        render(b.select, b.end, out, block); // one table: (+) has no effect, as in Oracle
        return;
    }

    // parts holds the [first, end) token range of each AND-separated condition of WHERE.
    const auto parts = conjuncts(where + 1, whereEnd);
    QList<std::vector<int>> onClauses(items.size()); // conjunct indices per outer-joined item
    QList<int> partner(items.size(), -1);
    std::vector<int> kept;
    for (int c = 0; c < int(parts.size()); ++c) {
        const auto [first, end] = parts[c];
        int mark = -1;
        for (int k = first; k < end && mark < 0; ++k)
            if (isOuterMark(k) && ownerBlock(k) == block)
                mark = k;
        if (mark < 0) {
            kept.push_back(c);
            continue;
        }
        QList<int> outer, inner;
        // Each column reference owned by this block is sorted into outer (followed by a mark) or
        // inner.
        for (int k = first; k < end; ++k) {
            if (ownerBlock(k) != block)
                continue;
            if (isWord(k, "OR") || isWord(k, "IN"))
                refuse(mark, QStringLiteral("The outer join operator (+) is not allowed in an operand of OR or IN."));
            if (!isColumnStart(k))
                continue;
            const bool qualified = isSymbol(k + 1, u'.');
            const int column = qualified ? k + 2 : k;
            const int item = itemOfColumn(items, k);
            if (isOuterMark(column + 1)) {
                if (item < 0)
                    refuse(k, QStringLiteral("Cannot tell which table the outer-joined column %1 belongs to; qualify it "
                                             "with its table.")
                                  .arg(m_tokens[column].text(m_sql)));
                if (!outer.contains(item))
                    outer.append(item);
            } else if (item >= 0 && !inner.contains(item)) {
                inner.append(item);
            }
            // This skips past the qualifier and the dot to the column token.
            k = column;
        }
        // A condition such as a.x(+) = b.y(+) marks two tables and is refused.
        if (outer.size() != 1)
            refuse(mark, QStringLiteral("A condition may outer-join only one table."));
        const int o = outer.front();
        // A condition like a.x(+) = a.y leaves no partner for o, because o is removed from inner.
        inner.removeAll(o);
        for (int i : std::as_const(inner)) {
            if (partner[o] >= 0 && partner[o] != i)
                refuse(mark, QStringLiteral("A table may be outer-joined to at most one other table (%1).")
                                 .arg(items[o].reference));
            // A condition against a constant only, such as b.x(+) = 5, sets no partner.
            partner[o] = i;
        }
        onClauses[o].push_back(c);
    }

    // Each outer-joined table comes after the table it is joined to; the others keep
    // their order.
    for (int i = 0; i < items.size(); ++i) {
        int step = partner[i];
        // The chain of partners is followed; returning to i, or taking more hops than there are
        // items, means a cycle such as a→b, b→a.
        for (int hops = 0; step >= 0; ++hops, step = partner[step])
            if (step == i || hops > items.size())
                refuse(marks.front(), QStringLiteral("Two tables cannot be outer-joined to each other."));
    }
    std::vector<int> order;
    QList<bool> placed(items.size(), false);
    bool plainPlaced = false;
    // Each pass places plain tables freely. An outer-joined table is placed only once its partner
    // is placed, or, if it has no partner, once any plain table is. For FROM a, b WHERE a.id =
    // b.id(+), a is placed and then b, giving "a LEFT JOIN b ON a.id = b.id".
    while (int(order.size()) < items.size()) {
        bool progress = false;
        for (int i = 0; i < items.size(); ++i) {
            if (placed[i])
                continue;
            const bool outerJoined = !onClauses[i].empty();
            if (outerJoined && (partner[i] >= 0 ? !placed[partner[i]] : !plainPlaced))
                continue;
            placed[i] = true;
            plainPlaced = plainPlaced || !outerJoined;
            order.push_back(i);
            progress = true;
        }
        // With no progress, the first unplaced table gets its conditions back in WHERE and becomes
        // plain, so the next pass can place it.
        if (!progress) { // only tables outer-joined to constants: the first one is plain
            for (int i = 0; i < items.size(); ++i) {
                if (!placed[i]) {
                    for (int c : onClauses[i])
                        kept.push_back(c);
                    onClauses[i].clear();
                    break;
                }
            }
        }
    }
    // The conditions kept in WHERE return to their source order.
    std::sort(kept.begin(), kept.end());

    // Everything from SELECT through the FROM keyword is printed as written.
    render(b.select, from + 1, out, block);
    for (size_t n = 0; n < order.size(); ++n) {
        const FromItem &item = items[order[n]];
        const int at = offsetOf(item.first);
        const bool outerJoined = !onClauses[order[n]].empty();
        // The first item gets a leading space; each later item gets a comma, or LEFT JOIN when it
        // is outer-joined.
        out.add(n == 0 ? QStringLiteral(" ") : outerJoined ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(", "), at);
        render(item.first, item.end, out);
        if (!outerJoined)
            continue;
        out.add(QStringLiteral(" ON "), at);
        bool firstCondition = true;
        for (int c : onClauses[order[n]]) {
            if (!firstCondition)
                out.add(QStringLiteral(" AND "), offsetOf(parts[c].first));
            firstCondition = false;
            render(parts[c].first, parts[c].second, out);
        }
    }
    if (!kept.empty()) {
        // WHERE is printed only when some condition is still left in it.
        out.add(QStringLiteral(" WHERE "), m_tokens[where].start);
        bool firstCondition = true;
        for (int c : kept) {
            if (!firstCondition)
                out.add(QStringLiteral(" AND "), offsetOf(parts[c].first));
            firstCondition = false;
            render(parts[c].first, parts[c].second, out);
        }
    }
    // Whatever follows the WHERE clause in the block is copied unchanged.
    if (whereEnd < b.end) {
        out.add(QStringLiteral(" "), offsetOf(whereEnd));
        render(whereEnd, b.end, out);
    }
}

} // namespace vdb::sqlite
