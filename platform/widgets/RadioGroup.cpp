#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace vandrel {

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setItems(const QStringList &items)
{
    qDeleteAll(m_buttons->buttons());
    m_items = items;
    for (int index = 0; index < items.size(); ++index) {
        auto *button = new QRadioButton(items.at(index), this);
        m_buttons->addButton(button, index);
        layout()->addWidget(button);
    }
    // A form sets the index before the items (uic sets the texts last): it is chosen now.
    if (m_pendingIndex >= 0)
        setItemIndex(std::exchange(m_pendingIndex, -1));
}

int RadioGroup::itemIndex() const { return m_buttons->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (m_items.isEmpty()) {
        m_pendingIndex = index;
        return;
    }
    if (QAbstractButton *chosen = m_buttons->button(index)) {
        chosen->setChecked(true);
        return;
    }
    // None chosen: an exclusive group keeps one button checked, so it lets go for a moment.
    m_buttons->setExclusive(false);
    for (QAbstractButton *button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
}

QRadioButton *RadioGroup::button(int index) const { return qobject_cast<QRadioButton *>(m_buttons->button(index)); }

} // namespace vandrel

#include "moc_RadioGroup.cpp"
