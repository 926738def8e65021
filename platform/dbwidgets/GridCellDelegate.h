#pragma once
#include <QStyledItemDelegate>

namespace vandrel {

class DataGrid;

// Paints each cell in the colours its grid chooses for the cell's position on screen,
// and a highlighted cell in the grid's highlight colours.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(DataGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    DataGrid *m_grid;
};

} // namespace vandrel
