/*
 * Holds the chosen tables, each owned through a unique_ptr, so a reference from Add or Items stays
 * valid as the vector grows until that item is deleted. Also sorts table records by row count and
 * parses row-count text strictly.
 */
#include "JoinClasses.h"

#include "core/Errors.h"

#include <utility>

namespace join {

TTableItem &TTableItems::Add()
{
    m_items.push_back(std::make_unique<TTableItem>());
    return *m_items.back();
}

void TTableItems::Delete(int index)
{
    // Negative or too-large indexes are ignored silently.
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

int TTableItems::IndexOfName(const QString &tableName) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_items.at(std::size_t(i))->TableName == tableName)
            return i;
    }
    return -1;
}

void TTableItems::Clear()
{
    // Pops from the end, so items are freed last to first.
    while (!m_items.empty())
        m_items.pop_back();
}

void SortTablesByRows(TSortArray &tables)
{
    const qsizetype n = tables.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // A:1, B:3, C:2: i=0 swaps A and C (C,B,A), then C and B (B,C,A); i=1 finds C 2 not below
        // A 1, leaving B,C,A.
        for (qsizetype j = n - 1; j > i; --j) {
            if (tables.at(i).NumRows < tables.at(j).NumRows)
                tables.swapItemsAt(i, j);
        }
    }
}

qint32 rowCountFromText(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    // toInt tolerates surrounding whitespace, so the comparison is what rejects " 42"; "42" passes
    // and "" fails inside toInt.
    if (!ok || text.trimmed() != text)
        throw vandrel::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

} // namespace join

#include "moc_JoinClasses.cpp"
