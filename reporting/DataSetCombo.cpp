/*
 * Builds an editable combo over one field of a data set. The list is refilled whenever the data
 * set opens or closes, and a chosen index moves the data set to that record. Opening and closing
 * the drop-down become the droppedDown and closedUp signals. Opening the list clears the modified
 * flag, and edits or choices set it, so closedUp reports whether anything changed while the list
 * was shown.
 */
#include "DataSetCombo.h"

#include "db/DataSet.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace reporting {

DataSetCombo::DataSetCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // NoInsert keeps typed text out of the list, so an item's index stays equal to its record
    // number.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    connect(this, &QComboBox::activated, this, &DataSetCombo::choose);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_modified = true;
        emit changed();
    });
}

void DataSetCombo::setLookup(vdb::DataSet *dataSet, const QString &field)
{
    // Only the previous lookup's connections to this combo are dropped, so reloads are not
    // triggered twice.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_field = field;
    connect(dataSet, &vdb::DataSet::afterOpen, this, &DataSetCombo::reloadItems);
    connect(dataSet, &vdb::DataSet::afterClose, this, &DataSetCombo::reloadItems);
    reloadItems();
}

void DataSetCombo::reloadItems()
{
    // The list keeps the combo's text: the text is the user's until a choice.
    const QString text = currentText();
    m_reloading = true;
    clear();
    if (m_dataSet && m_dataSet->isActive()) {
        // Every row is fetched first, so the list covers all records and not just those already
        // buffered.
        m_dataSet->fetchAll();
        const int column = m_dataSet->fieldIndex(m_field);
        for (int row = 0; column >= 0 && row < m_dataSet->recordCount(); ++row)
            addItem(m_dataSet->text(row, column));
    }
    setCurrentIndex(-1);
    setEditText(text);
    m_reloading = false;
}

void DataSetCombo::choose(int index)
{
    // An index is honoured only while it maps to an existing record of an open data set.
    if (m_reloading || !m_dataSet || !m_dataSet->isActive() || index < 0 || index >= m_dataSet->recordCount())
        return;
    m_modified = true;
    m_dataSet->setRecNo(index);
}

void DataSetCombo::setDisplayText(const QString &text)
{
    const int index = findText(text);
    const QSignalBlocker block(this);
    setCurrentIndex(index);
    setEditText(text);
}

bool DataSetCombo::isDroppedDown() const { return view()->isVisible(); }

void DataSetCombo::showPopup()
{
    emit droppedDown();
    m_modified = false;
    QComboBox::showPopup();
}

void DataSetCombo::hidePopup()
{
    const bool wasShown = view()->isVisible();
    QComboBox::hidePopup();
    if (!wasShown)
        return;
    // A click in the list closes it before it reports the choice: the close-up follows
    // once the choice has moved the data set.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is read and reset in one step, so the next drop-down starts unmodified.
            const bool modified = std::exchange(m_modified, false);
            emit closedUp(modified);
        },
        Qt::QueuedConnection);
}

void DataSetCombo::closeWith(int index)
{
    choose(index);
    setCurrentIndex(index);
    // choose() has just set the flag, and clearing it makes the queued closedUp report false for
    // this programmatic close.
    m_modified = false;
    hidePopup();
}

void DataSetCombo::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(event->key());
    QComboBox::keyPressEvent(event);
}

void DataSetCombo::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
    emit keyUp(event->key());
}

} // namespace reporting
