#pragma once
#include <QFont>
#include <QSize>
#include <QStyledItemDelegate>
#include <optional>

namespace hub {

// Draws a schema tree node with its state picture (an invalid object's mark) in front
// of its node picture, when it has one.
//
// The tree's rows are of one height, so its view asks for one row's size at every
// layout, and each expansion lays the whole tree out again. The answer lays the row's
// text out, which costs as much as making hundreds of nodes: the last answer is kept and
// given again while everything it depends on is the same.
class TreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // What the style's size of a row depends on.
    struct SizeInputs {
        QString text;
        QFont font;
        QSize decorationSize;
        int features = 0;
        int decorationPosition = 0;
        int displayAlignment = 0;
        int wrapWidth = 0; // the row's width, for wrapped text only
        const QStyle *style = nullptr;
        bool operator==(const SizeInputs &) const = default;
    };
    mutable std::optional<std::pair<SizeInputs, QSize>> m_lastSize;
};

} // namespace hub
