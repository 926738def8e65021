/*
 * Helpers for the wizard's tree lists: a row type that sorts by caption, appending a row with a
 * picture and a check box, finding the selected row, and swapping two rows' contents.
 */
#include "JoinLists.h"

#include <QTreeWidget>

namespace join {

bool CaptionSortedItem::operator<(const QTreeWidgetItem &other) const
{
    return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
}

QTreeWidgetItem *appendRow(QTreeWidget *list, const QStringList &texts, int image, const QList<QIcon> &images,
                           bool checkable, bool checked, bool sortedByCaption)
{
    QTreeWidgetItem *item = sortedByCaption ? new CaptionSortedItem(texts) : new QTreeWidgetItem(texts);
    if (image >= 0) {
        // The index is stored even when the image list is shorter; the icon is set only for an
        // index inside the list.
        item->setData(0, ImageIndexRole, image);
        if (image < images.size())
            item->setIcon(0, images.at(image));
    }
    if (checkable)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    list->addTopLevelItem(item);
    return item;
}

int selectedRow(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void exchangeRows(QTreeWidget *list, int from, int to)
{
    QTreeWidgetItem *a = list->topLevelItem(from);
    QTreeWidgetItem *b = list->topLevelItem(to);
    // Only the texts of columns 0 and 1 and the check state swap; the icon and data roles such as
    // TableIdRole stay with their rows.
    for (int column : {0, 1}) {
        const QString text = a->text(column);
        a->setText(column, b->text(column));
        b->setText(column, text);
    }
    const Qt::CheckState state = a->checkState(0);
    a->setCheckState(0, b->checkState(0));
    b->setCheckState(0, state);
    list->setCurrentItem(b);
    b->setSelected(true);
}

} // namespace join
