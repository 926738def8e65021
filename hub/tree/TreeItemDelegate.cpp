/*
 * Draws a node's state picture in front of its node picture and answers row sizes from a one-entry
 * cache. `initStyleOption` widens the decoration for nodes that carry a state. `sizeHint` runs it
 * as well, gathers every input the style's size depends on, and calls the style only when these
 * differ from the last call's.
 */
#include "TreeItemDelegate.h"

#include "TreePictures.h"
#include "TreeRoles.h"

#include <QApplication>
#include <QStyle>

namespace hub {

void TreeItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant state = index.data(StateImageRole);
    // With no state role, or -1, the base class's plain decoration stays.
    if (!state.isValid() || state.toInt() < 0)
        return;
    const int image = index.data(ImageIndexRole).toInt();
    const int height = option->decorationSize.height();
    option->icon = treeIconWithState(image, state.toInt());
    // The width matches the combined picture. A height of 16 gives 16*2 + 16/8 = 34.
    option->decorationSize = QSize(height * 2 + height / 8, height);
    option->features |= QStyleOptionViewItem::HasDecoration;
}

// As the base class answers (the model gives no size of its own), through the last answer.
QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (const QVariant given = index.data(Qt::SizeHintRole); given.isValid())
        return given.toSize();
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QStyle *style = row.widget ? row.widget->style() : QApplication::style();
    // The row's width counts only for wrapped text, so resizing a view of unwrapped rows keeps the
    // cached answer.
    const bool wraps = row.features & QStyleOptionViewItem::WrapText;
    SizeInputs inputs{row.text,
                      row.font,
                      row.decorationSize,
                      int(row.features),
                      int(row.decorationPosition),
                      int(row.displayAlignment),
                      wraps ? row.rect.width() : 0,
                      style};
    // The single entry is compared field by field, and a miss replaces it.
    if (!m_lastSize || !(m_lastSize->first == inputs))
        m_lastSize.emplace(std::move(inputs), style->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), row.widget));
    return m_lastSize->second;
}

} // namespace hub

#include "moc_TreeItemDelegate.cpp"
