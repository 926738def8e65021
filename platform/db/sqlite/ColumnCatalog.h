#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace vdb::sqlite {

// The declared column types of the owners' tables and views, read once at connect, so
// the rewriter can tell which operands of "+" and "-" are dates.
class ColumnCatalog {
public:
    enum class ColumnKind { NoTable, NoColumn, Date, Other };

    // Names are kept in upper case. For an unqualified table the owners are searched in
    // the order of their first column added (the logged-on owner's first, as SQLite does).
    void addColumn(const QString &owner, const QString &table, const QString &column, const QString &declaredType);

    // An empty owner means "the first owner that has the table".
    ColumnKind columnKind(const QString &owner, const QString &table, const QString &column) const;
    bool isEmpty() const { return m_owners.isEmpty(); }

    // True for the declared types Oracle arithmetic treats as dates.
    static bool isDateType(const QString &declaredType);

private:
    using Columns = QHash<QString, bool>; // column -> is a date
    const Columns *findTable(const QString &owner, const QString &table) const;

    QStringList m_owners;
    QHash<QString, QHash<QString, Columns>> m_tables; // owner -> table -> columns
};

} // namespace vdb::sqlite
