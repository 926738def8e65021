#include "grid/GridNavigatorButtons.h"

#include "MainFormUi.h"
#include "apperror/ApplicationErrors.h"
#include "db/DataSet.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/NavigatorImages.h"
#include "filter/OraFilter.h"
#include "sqlthread/SQLThread.h"

#include <QEvent>
#include <QToolButton>


namespace hub {

using vandrel::NavigatorButton;
namespace Image = vandrel::NavigatorImage;

GridNavigatorButtons::GridNavigatorButtons(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QObject *parent)
    : QObject(parent), m_form(form), m_dataSet(dbsetGrid)
{
    buildButtonRow();
    // After-open also comes from the worker thread that opened the data set: queued,
    // it runs here in the window's thread.
    connect(dbsetGrid, &vdb::DataSet::afterOpen, this, &GridNavigatorButtons::dbsetGridAfterOpen);
    connect(dbsetGrid, &vdb::DataSet::afterClose, this, &GridNavigatorButtons::dbsetGridAfterClose);
    connect(Filter, &QAction::triggered, this, &GridNavigatorButtons::FilterClick);
    dbsetGridAfterClose();
}

void GridNavigatorButtons::buildButtonRow()
{
    vandrel::DataNavigator *navigator = m_form.wwDBNavigator1;
    navigator->clearButtons();
    for (NavigatorButton button : {NavigatorButton::First, NavigatorButton::PriorPage, NavigatorButton::Prior,
                                   NavigatorButton::Next, NavigatorButton::NextPage, NavigatorButton::Last})
        navigator->addButton(button);
    wwDBNavRecordViewBtn = navigator->addCustomButton(QStringLiteral("wwDBNavRecordViewBtn"),
                                                      QStringLiteral("Toggle Form View"), Image::RecordViewOff);
    wwNavEnterQueryBtn = navigator->addCustomButton(QStringLiteral("wwNavEnterQueryBtn"),
                                                    QStringLiteral("Enter/Cancel Query"), Image::EnterQueryOff);
    wwNavExecuteQueryBtn = navigator->addCustomButton(QStringLiteral("wwNavExecuteQueryBtn"),
                                                      QStringLiteral("Execute Query"), Image::ExecuteQueryOff);
    // This button shows no hint (an action's empty hint would fall back to its text).
    if (QToolButton *button = navigator->toolButton(wwNavExecuteQueryBtn))
        button->installEventFilter(this);
    for (NavigatorButton button :
         {NavigatorButton::Insert, NavigatorButton::Delete, NavigatorButton::Edit, NavigatorButton::Post,
          NavigatorButton::Cancel, NavigatorButton::Refresh, NavigatorButton::SaveBookmark,
          NavigatorButton::RestoreBookmark, NavigatorButton::LocateDialog, NavigatorButton::SearchDialog})
        navigator->addButton(button);
    Filter = navigator->addCustomButton(QStringLiteral("Filter"), QStringLiteral("Filter the dataset"), Image::FilterOff);
    navigator->addButton(NavigatorButton::RecordViewDialog);
    navigator->updateGeometry(); // the band makes room for the longer row
    navigator->setErrorHandler([](const std::exception &error) { vandrel::handleException(error); });
}

bool GridNavigatorButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}

void GridNavigatorButtons::dbsetGridAfterOpen()
{
    if (!m_dataSet || !m_dataSet->isActive())
        return;
    wwDBNavRecordViewBtn->setButtonImage(Image::RecordView);
    wwNavEnterQueryBtn->setButtonImage(Image::EnterQuery);
    wwNavExecuteQueryBtn->setButtonImage(Image::ExecuteQuery);
    Filter->setButtonImage(Image::Filter);
    for (QAction *button : {static_cast<QAction *>(wwDBNavRecordViewBtn), static_cast<QAction *>(wwNavEnterQueryBtn),
                            static_cast<QAction *>(wwNavExecuteQueryBtn), static_cast<QAction *>(Filter)})
        button->setEnabled(true);
}

void GridNavigatorButtons::dbsetGridAfterClose()
{
    // Entering query-by-example puts the result away for the query row: the buttons stay,
    // to run or cancel that query.
    if (m_dataSet && m_dataSet->queryByExample())
        return;
    wwDBNavRecordViewBtn->setButtonImage(Image::RecordViewOff);
    wwNavEnterQueryBtn->setButtonImage(Image::EnterQueryOff);
    wwNavExecuteQueryBtn->setButtonImage(Image::ExecuteQueryOff);
    Filter->setButtonImage(Image::FilterOff);
    for (QAction *button : {static_cast<QAction *>(wwDBNavRecordViewBtn), static_cast<QAction *>(wwNavEnterQueryBtn),
                            static_cast<QAction *>(wwNavExecuteQueryBtn), static_cast<QAction *>(Filter)})
        button->setEnabled(false);
}

void GridNavigatorButtons::FilterClick()
{
    vandrel::runGuarded([this] {
        // A request still running owns the data set (its close has disabled the button;
        // this also covers a click queued before that).
        if (!Filter->isEnabled() || !m_dataSet || TSQLThread::runningOn(m_dataSet))
            return;
        // On OK the data set is closed, given the filtered statement and opened again
        // here; the grid follows it, and its after-open enables these buttons again.
        QString filtered;
        vfilter::FilterOracleDataSet(*m_dataSet, filtered, true);
    });
}

} // namespace hub

#include "moc_GridNavigatorButtons.cpp"
