#include "TreeItemDelegate.h"

#include "TreePictures.h"
#include "TreeRoles.h"

namespace hub {

void TreeItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant state = index.data(StateImageRole);
    if (!state.isValid() || state.toInt() < 0)
        return;
    const int image = index.data(ImageIndexRole).toInt();
    const int height = option->decorationSize.height();
    option->icon = treeIconWithState(image, state.toInt());
    option->decorationSize = QSize(height * 2 + height / 8, height);
    option->features |= QStyleOptionViewItem::HasDecoration;
}

} // namespace hub
