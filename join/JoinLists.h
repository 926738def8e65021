#pragma once
#include <QIcon>
#include <QList>
#include <QTreeWidgetItem>

class QTreeWidget;

// The list views of the wizard: rows with a caption, sub-items, a picture of the image
// list and (where the list has them) check boxes.
namespace join {

// The picture of a row as its index in the window's image list (0 a chosen table, 1 a
// join clause that starts checked, 3 one that starts unchecked, 2 an output column).
inline constexpr int ImageIndexRole = Qt::UserRole + 1;
// The catalogue ids kept with a row of the column tables list.
inline constexpr int TableIdRole = Qt::UserRole + 2;
inline constexpr int ApplicationIdRole = Qt::UserRole + 3;
inline constexpr int AliasRole = Qt::UserRole + 4;

enum ListImage { ImageTable = 0, ImageClauseChecked = 1, ImageColumn = 2, ImageClauseUnchecked = 3 };

// A row that sorts by its caption without regard to case.
class CaptionSortedItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override;
};

// Appends a row: the caption and sub-items, the picture (-1: none), and a check box
// when checkable.
QTreeWidgetItem *appendRow(QTreeWidget *list, const QStringList &texts, int image,
                           const QList<QIcon> &images, bool checkable = false, bool checked = false,
                           bool sortedByCaption = false);

// The selected row's index, -1 when none is selected.
int selectedRow(const QTreeWidget *list);

// Exchanges caption, first sub-item and check state of two rows and selects the second.
void exchangeRows(QTreeWidget *list, int from, int to);

} // namespace join
