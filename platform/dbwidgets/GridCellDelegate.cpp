#include "dbwidgets/GridCellDelegate.h"

#include "dbwidgets/DataGrid.h"

#include <QApplication>
#include <QPainter>

namespace vandrel {

GridCellDelegate::GridCellDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const bool highlighted = cell.state & QStyle::State_Selected;
    // Styles tint a focused cell; the highlight colours alone mark the current cell.
    cell.state &= ~QStyle::State_HasFocus;
    const DataGrid::CellColors colors = m_grid->cellColors(index, highlighted);

    // The highlight must look the same whether or not the grid has the focus, so every
    // colour group gets the grid's colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (highlighted) {
            cell.palette.setColor(group, QPalette::Highlight, colors.background);
            cell.palette.setColor(group, QPalette::HighlightedText, colors.foreground);
        } else {
            cell.palette.setColor(group, QPalette::Text, colors.foreground);
        }
    }
    // Filled under a highlighted cell too, so styles that highlight only the text still
    // show the whole cell in the highlight colour.
    cell.backgroundBrush = colors.background;

    const QWidget *widget = cell.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

} // namespace vandrel

#include "moc_GridCellDelegate.cpp"
