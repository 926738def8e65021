#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace vandrel {

// A captioned group of radio buttons chosen by their index ("item index"), one button per
// item, in a column. -1: none chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);

    int itemIndex() const;
    // An index outside the items chooses none.
    void setItemIndex(int index);

    QRadioButton *button(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QStringList m_items;
    QButtonGroup *m_buttons;
    int m_pendingIndex = -1;
};

} // namespace vandrel
