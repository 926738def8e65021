/*
 * Builds a tool bar of standard record-navigation buttons, plus host-made custom actions, that act
 * on a bound data set. setButtons and addButton create one disabled QAction per standard button
 * and record it in m_standard, which is what run and updateButtons look up. A click goes to run,
 * which emits buttonClicked, performs the action inside a try block, sends any error to
 * reportError, and then recomputes which buttons are enabled. updateButtons also runs on every
 * data set signal connected in setDataSet, so enabling follows the data set's state and the saved
 * bookmark that perform stores.
 */
#include "dbwidgets/DataNavigator.h"

#include "dbwidgets/FieldValues.h"
#include "dbwidgets/LocateDialog.h"
#include "dbwidgets/NavigatorImages.h"
#include "dbwidgets/RecordViewDialog.h"
#include "dbwidgets/SearchDialog.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"

#include <QToolButton>

namespace vandrel {

namespace {
// Only the single-record and page movements auto-repeat while held; the other buttons finish their
// whole action in one press.
bool repeats(NavigatorButton button)
{
    switch (button) {
    case NavigatorButton::PriorPage:
    case NavigatorButton::Prior:
    case NavigatorButton::Next:
    case NavigatorButton::NextPage: return true;
    default: return false;
    }
}
} // namespace

NavigatorCustomButton::NavigatorCustomButton(const QString &name, const QString &hint, int imageIndex,
                                             QObject *parent)
    : QAction(navigatorImage(imageIndex), hint, parent), m_image(imageIndex)
{
    setObjectName(name);
    setToolTip(hint);
    setStatusTip(hint);
}

void NavigatorCustomButton::setButtonImage(int index)
{
    m_image = index;
    setIcon(navigatorImage(index));
}

int NavigatorCustomButton::buttonImage() const
{
    return m_image;
}

DataNavigator::DataNavigator(QWidget *parent) : DataNavigator(allNavigatorButtons(), parent) {}

DataNavigator::DataNavigator(const QList<NavigatorButton> &buttons, QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setCursor(Qt::PointingHandCursor);
    setButtons(buttons);
}

DataNavigator::~DataNavigator() = default;

void DataNavigator::setDataSet(vdb::DataSet *dataSet)
{
    // Drops the old data set's connections so it can no longer drive updateButtons, and clears the
    // bookmark because record numbers belong to the old data set.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dataSet = dataSet;
    m_bookmark = -1;
    if (dataSet) {
        for (auto signal : {&vdb::DataSet::afterOpen, &vdb::DataSet::afterClose, &vdb::DataSet::afterScroll,
                            &vdb::DataSet::stateChanged, &vdb::DataSet::afterPost})
            m_connections << connect(dataSet, signal, this, &DataNavigator::updateButtons);
        // Fetched rows can change whether Next and Last make sense. A destroyed data set is
        // unbound so its connections are dropped and the buttons are disabled.
        m_connections << connect(dataSet, &vdb::DataSet::rowsFetched, this, &DataNavigator::updateButtons)
                      << connect(dataSet, &vdb::DataSet::afterClose, this, [this] { m_bookmark = -1; })
                      << connect(dataSet, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    // Also runs when dataSet is null, which disables every standard button.
    updateButtons();
}

vdb::DataSet *DataNavigator::dataSet() const
{
    return m_dataSet;
}

void DataNavigator::clearButtons()
{
    // Deletes custom buttons as well as standard ones; m_standard is cleared so that it never
    // holds deleted actions.
    for (QAction *action : actions()) {
        removeAction(action);
        delete action;
    }
    m_standard.clear();
}

void DataNavigator::setButtons(const QList<NavigatorButton> &buttons)
{
    clearButtons();
    for (NavigatorButton button : buttons)
        addButton(button);
}

QAction *DataNavigator::addButton(NavigatorButton button)
{
    // A button that is already present is returned rather than added again, so a repeated entry in
    // setButtons keeps only its first position.
    if (QAction *present = m_standard.value(int(button)))
        return present;
    const QString hint = navigatorButtonHint(button);
    auto *action = new QAction(navigatorImage(navigatorButtonImage(button)), hint, this);
    action->setObjectName(navigatorButtonName(button));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    // Starts disabled; the updateButtons call below enables it if the current state allows.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, button] { run(button); });
    addAction(action);
    if (repeats(button)) {
        // The tool button exists only after addAction, so auto-repeat is set up here rather than
        // earlier.
        if (QToolButton *tool = toolButton(action)) {
            tool->setAutoRepeat(true);
            tool->setAutoRepeatDelay(RepeatDelay);
            tool->setAutoRepeatInterval(RepeatInterval);
        }
    }
    m_standard.insert(int(button), action);
    updateButtons();
    return action;
}

// Custom buttons are not stored in m_standard, so updateButtons and run never change or trigger
// them.
NavigatorCustomButton *DataNavigator::addCustomButton(const QString &objectName, const QString &hint, int imageIndex)
{
    auto *action = new NavigatorCustomButton(objectName, hint, imageIndex, this);
    addAction(action);
    return action;
}

QAction *DataNavigator::button(NavigatorButton button) const
{
    return m_standard.value(int(button));
}

NavigatorCustomButton *DataNavigator::customButton(const QString &objectName) const
{
    for (QAction *action : actions()) {
        // Returns the first custom action with that objectName; standard actions are skipped even
        // if their names match.
        if (auto *custom = qobject_cast<NavigatorCustomButton *>(action); custom && custom->objectName() == objectName)
            return custom;
    }
    return nullptr;
}

QToolButton *DataNavigator::toolButton(QAction *action) const
{
    return qobject_cast<QToolButton *>(widgetForAction(action));
}

void DataNavigator::setButtonHint(NavigatorButton which, const QString &hint)
{
    if (QAction *action = button(which)) {
        action->setText(hint);
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
}

int DataNavigator::bookmark() const
{
    return m_bookmark;
}

void DataNavigator::setErrorHandler(ErrorHandler handler)
{
    m_errorHandler = std::move(handler);
}

void DataNavigator::updateButtons()
{
    const vdb::DataSet *ds = m_dataSet;
    // Query-by-example counts as inactive, so every standard button is disabled, RecordViewDialog
    // included.
    const bool active = ds && ds->isActive() && !ds->queryByExample();
    const auto state = active ? ds->state() : vdb::DataSet::State::Inactive;
    const bool browsing = state == vdb::DataSet::State::Browse;
    const bool editing = state == vdb::DataSet::State::Edit || state == vdb::DataSet::State::Insert;
    const bool empty = !active || ds->isEmpty();
    const int row = active ? ds->recNo() : -1;
    const int count = active ? ds->recordCount() : 0;
    // Example: with 10 records, row 9 and all rows fetched, Next is disabled; if rows are still
    // unfetched, Next stays enabled on row 9. An inactive data set gives row -1, which counts as
    // both at start and at end.
    const bool atStart = row <= 0;
    const bool atEnd = !active || (ds->allFetched() && row >= count - 1);
    const bool modifiable = active && ds->canModify() && !ds->readOnly();

    auto enable = [this](NavigatorButton which, bool on) {
        if (QAction *action = button(which))
            action->setEnabled(on);
    };
    enable(NavigatorButton::First, browsing && !atStart);
    enable(NavigatorButton::PriorPage, browsing && !atStart);
    enable(NavigatorButton::Prior, browsing && !atStart);
    enable(NavigatorButton::Next, browsing && !atEnd);
    enable(NavigatorButton::NextPage, browsing && !atEnd);
    enable(NavigatorButton::Last, browsing && !atEnd);
    enable(NavigatorButton::Insert, browsing && modifiable);
    enable(NavigatorButton::Delete, browsing && modifiable && !empty);
    enable(NavigatorButton::Edit, browsing && modifiable && !empty);
    enable(NavigatorButton::Post, editing);
    enable(NavigatorButton::Cancel, editing);
    enable(NavigatorButton::Refresh, browsing);
    enable(NavigatorButton::SaveBookmark, browsing && !empty);
    // A bookmark that is out of range for the current count stays disabled; for example, bookmark
    // 12 with 10 records.
    enable(NavigatorButton::RestoreBookmark, browsing && m_bookmark >= 0 && m_bookmark < count);
    enable(NavigatorButton::LocateDialog, browsing && !empty);
    enable(NavigatorButton::SearchDialog, browsing && !empty);
    enable(NavigatorButton::RecordViewDialog, active);
}

void DataNavigator::run(NavigatorButton which)
{
    // Emitted even when no data set is bound, and before the action runs.
    emit buttonClicked(which);
    if (!m_dataSet)
        return;
    try {
        perform(which);
    } catch (const std::exception &error) {
        reportError(error);
    }
    // Runs after a failed action too, since the data set's state may have changed before the
    // error.
    updateButtons();
}

void DataNavigator::perform(NavigatorButton which)
{
    vdb::DataSet &ds = *m_dataSet;
    switch (which) {
    case NavigatorButton::First: ds.first(); break;
    case NavigatorButton::PriorPage: ds.moveBy(-NavigatorPageSize); break;
    case NavigatorButton::Prior: ds.prior(); break;
    case NavigatorButton::Next: ds.next(); break;
    case NavigatorButton::NextPage: ds.moveBy(NavigatorPageSize); break;
    case NavigatorButton::Last: ds.last(); break;
    case NavigatorButton::Insert: ds.insert(); break;
    case NavigatorButton::Delete:
        if (confirmDelete())
            ds.remove();
        break;
    case NavigatorButton::Edit: ds.edit(); break;
    case NavigatorButton::Post: ds.post(); break;
    case NavigatorButton::Cancel: ds.cancel(); break;
    case NavigatorButton::Refresh: ds.refresh(); break;
    case NavigatorButton::SaveBookmark: m_bookmark = ds.recNo(); break;
    case NavigatorButton::RestoreBookmark:
        // Checked again because the record count may have changed since the button was enabled.
        if (m_bookmark >= 0 && m_bookmark < ds.recordCount())
            ds.setRecNo(m_bookmark);
        break;
    case NavigatorButton::LocateDialog: {
        // The dialogs are modal and parented to the window, and each is destroyed when its case
        // ends.
        LocateDialog dialog(&ds, window());
        dialog.exec();
        break;
    }
    case NavigatorButton::SearchDialog: {
        SearchDialog dialog(&ds, window());
        dialog.exec();
        break;
    }
    case NavigatorButton::RecordViewDialog: {
        RecordViewDialog dialog(&ds, window());
        dialog.exec();
        break;
    }
    }
}

bool DataNavigator::confirmDelete()
{
    // Cancel is the default, so pressing Enter on the question keeps the record.
    return askQuestion(window(), tr("Delete record?"), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

void DataNavigator::reportError(const std::exception &error)
{
    // A host handler replaces the message box completely.
    if (m_errorHandler) {
        m_errorHandler(error);
        return;
    }
    showErrorMessage(window(), errorText(error));
}

} // namespace vandrel

#include "moc_DataNavigator.cpp"
