/*
 * Keeps, for each owner, each table's columns with a flag that says whether the declared type is a
 * date. All names are upper-cased, so lookups ignore case. When a loader is set, setLoader and
 * invalidate mark the maps stale, and the next columnKind clears them and calls the loader, which
 * refills them through addColumn. resultColumns hands a query to the describer, with a per-thread
 * bound on nesting.
 */
#include "db/sqlite/ColumnCatalog.h"

namespace vdb::sqlite {

bool ColumnCatalog::isDateType(const QString &declaredType)
{
    // Only the part before any '(' counts, so 'date(7)' and ' DateTime ' both read as dates, while
    // TIMESTAMP does not.
    const QString base = declaredType.section(u'(', 0, 0).trimmed().toUpper();
    return base == QLatin1String("DATE") || base == QLatin1String("DATETIME");
}

void ColumnCatalog::addColumn(const QString &owner, const QString &table, const QString &column,
                              const QString &declaredType)
{
    const QString key = owner.toUpper();
    // m_owners keeps first-seen order for unqualified lookups, and a repeated owner is not
    // appended again.
    if (!m_owners.contains(key))
        m_owners.append(key);
    // A column added twice keeps the flag of its last declared type.
    m_tables[key][table.toUpper()].insert(column.toUpper(), isDateType(declaredType));
}

QStringList ColumnCatalog::resultColumns(const QString &query) const
{
    // A query that describes itself again (a hierarchy over a query of the WITH clause
    // that holds it) stops here instead of for ever.
    thread_local int depth = 0;
    // With no describer, or past eight nested calls on one thread, the answer is empty.
    if (!m_describer || depth > 8)
        return {};
    ++depth;
    QStringList columns = m_describer(query);
    --depth;
    return columns;
}

void ColumnCatalog::setLoader(Loader loader)
{
    m_loader = std::move(loader);
    invalidate();
}

void ColumnCatalog::invalidate()
{
    // Without a loader the catalog is never marked stale, so columns added by hand stay.
    m_stale = bool(m_loader);
}

void ColumnCatalog::ensureLoaded() const
{
    if (!m_stale)
        return;
    // The flag is cleared before the loader runs, so a question asked during loading does not
    // start another load.
    m_stale = false;
    m_owners.clear();
    m_tables.clear();
    // The const_cast lets a const question refill the mutable maps through addColumn.
    m_loader(const_cast<ColumnCatalog &>(*this));
}

const ColumnCatalog::Columns *ColumnCatalog::findTable(const QString &owner, const QString &table) const
{
    ensureLoaded();
    const QString name = table.toUpper();
    if (!owner.isEmpty()) {
        const auto tables = m_tables.constFind(owner.toUpper());
        if (tables == m_tables.cend())
            return nullptr;
        const auto columns = tables->constFind(name);
        return columns == tables->cend() ? nullptr : &*columns;
    }
    // An unqualified name searches owners in first-added order, and the first owner that has the
    // table wins.
    for (const QString &o : m_owners) {
        const auto tables = m_tables.constFind(o);
        if (tables == m_tables.cend())
            continue;
        const auto columns = tables->constFind(name);
        if (columns != tables->cend())
            return &*columns;
    }
    return nullptr;
}

ColumnCatalog::ColumnKind ColumnCatalog::columnKind(const QString &owner, const QString &table,
                                                    const QString &column) const
{
    const Columns *columns = findTable(owner, table);
    if (!columns)
        return ColumnKind::NoTable;
    const auto found = columns->constFind(column.toUpper());
    if (found == columns->cend())
        return ColumnKind::NoColumn;
    // The stored flag is isDateType of the column's declared type.
    return *found ? ColumnKind::Date : ColumnKind::Other;
}

} // namespace vdb::sqlite
