#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace vdb::sqlite {

// The declared column types of the owners' tables and views, so the rewriter can tell
// which operands of "+" and "-" are dates. With a loader the catalog fills itself on
// the first question, and again on the first question after invalidate().
class ColumnCatalog {
public:
    enum class ColumnKind { NoTable, NoColumn, Date, Other };
    using Loader = std::function<void(ColumnCatalog &)>;
    using Describer = std::function<QStringList(const QString &query)>;

    void setLoader(Loader loader);
    // Tells the result columns of a query written in the dialect, as the database names
    // them, in order; empty when it cannot.
    void setDescriber(Describer describer) { m_describer = std::move(describer); }
    QStringList resultColumns(const QString &query) const;
    void invalidate(); // the objects changed: read them again when next asked

    // Names are kept in upper case. For an unqualified table the owners are searched in
    // the order of their first column added (the logged-on owner's first, as SQLite does).
    void addColumn(const QString &owner, const QString &table, const QString &column, const QString &declaredType);

    // An empty owner means "the first owner that has the table".
    ColumnKind columnKind(const QString &owner, const QString &table, const QString &column) const;

    // True for the declared types Oracle arithmetic treats as dates.
    static bool isDateType(const QString &declaredType);

private:
    using Columns = QHash<QString, bool>; // column -> is a date
    const Columns *findTable(const QString &owner, const QString &table) const;
    void ensureLoaded() const;

    // Filled on demand by the loader, hence mutable.
    mutable QStringList m_owners;
    mutable QHash<QString, QHash<QString, Columns>> m_tables; // owner -> table -> columns
    mutable bool m_stale = false;
    Loader m_loader;
    Describer m_describer;
};

} // namespace vdb::sqlite
