#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace join {

// One chosen table with the ids and alias that the later steps' statements need.
struct TTableItem {
    qint32 ApplicationId = 0;
    qint32 TableId = 0;
    QString Owner;
    QString TableName; // initial capitals, as the chosen-tables list shows it
    QString Alias;
    qint32 NumRows = -1; // -1: the table has no optimizer statistics
};

// The chosen tables in the order of choice; one item per row of the chosen-tables list.
class TTableItems {
public:
    int Count() const { return int(m_items.size()); }
    TTableItem &Items(int index) { return *m_items.at(std::size_t(index)); }
    const TTableItem &Items(int index) const { return *m_items.at(std::size_t(index)); }

    // A new empty item at the end.
    TTableItem &Add();
    // Frees the item at the index (out of range: nothing happens).
    void Delete(int index);
    // The first item whose TableName equals the name exactly; -1 when none.
    int IndexOfName(const QString &tableName) const;
    // Frees every item, from the last to the first.
    void Clear();

private:
    std::vector<std::unique_ptr<TTableItem>> m_items;
};

// The join model: the chosen tables behind the step-one list, owned by the main window.
class TJoinObject : public QObject {
    Q_OBJECT
public:
    explicit TJoinObject(QObject *owner = nullptr) : QObject(owner) {}
    TTableItems TableItems;
};

// A row of the chosen-tables list copied for sorting by row count.
struct TRecType {
    qint32 ListIndex = 0;
    QString TableName;
    QString Alias;
    qint32 NumRows = 0;
};
using TSortArray = QList<TRecType>;

// Orders the records by NumRows, largest first, by the exchange sort whose exact steps
// fix the order of equal counts (and so the FROM lines of the generated statement):
// for i rising from 0 and j falling from n-1 to i+1, records i and j are exchanged
// when NumRows at i is smaller than at j. A:5, B:10, C:10 becomes C, B, A.
void SortTablesByRows(TSortArray &tables);

// The row count text of a chosen table as a 32-bit integer; raises vandrel::Error when
// the text is not one (empty, not a number, beyond 32 bits).
qint32 rowCountFromText(const QString &text);

} // namespace join
