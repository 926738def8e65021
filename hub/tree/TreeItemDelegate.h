#pragma once
#include <QStyledItemDelegate>

namespace hub {

// Draws a schema tree node with its state picture (an invalid object's mark) in front
// of its node picture, when it has one.
class TreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace hub
