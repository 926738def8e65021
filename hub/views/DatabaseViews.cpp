/*
 * Turns each of six toolbar buttons into one fixed database view. connectButtons ties each
 * button's clicked signal to its slot, and each slot calls showView with its enumerator. showView
 * hides the grid, plays the click, writes the title and the panel text and hands the view's
 * statement to the host's grid request. A thrown error goes to the host's handler.
 */
#include "views/DatabaseViews.h"

#include "MainFormUi.h"
#include "WorkbenchSounds.h"

#include <QLabel>
#include <QToolButton>

namespace hub {

DatabaseViews::DatabaseViews(DatabaseViewsHost host, QObject *parent) : QObject(parent), m_host(std::move(host)) {}

void DatabaseViews::connectButtons(Ui::TfrmMainForm &form)
{
    // A table of button and slot pairs: adding a view takes one row here plus its slot.
    const struct {
        QToolButton *button;
        void (DatabaseViews::*handler)();
    } buttons[] = {
        {form.SessionsBtn1, &DatabaseViews::SessionsBtn1Click},
        {form.SQLAreaBtn1, &DatabaseViews::SQLAreaBtn1Click},
        {form.ActiveSQLBtn1, &DatabaseViews::ActiveSQLBtn1Click},
        {form.tbConcRunning, &DatabaseViews::tbConcRunningClick},
        {form.tbConcTiming, &DatabaseViews::tbConcTimingClick},
        {form.tbConcProgReg, &DatabaseViews::tbConcProgRegClick},
    };
    for (const auto &entry : buttons)
        connect(entry.button, &QToolButton::clicked, this, entry.handler);
}

void DatabaseViews::showView(DatabaseView view)
{
    // The grid is hidden before the try block, so a failure in the steps below does not bring it
    // back here.
    m_host.wwDBGrid1->hide();
    playClick();
    try {
        m_host.fcLabel2->setText(databaseViewTitle(view));
        m_host.FunctionPanel->setText(databaseViewPanelText(view));
        // The request clears the data set's variables, closes it, writes the lines and
        // starts the thread on the window's session without reconnecting.
        m_host.runGridQuery(databaseViewStatement(view));
    } catch (const std::exception &error) {
        m_host.HandleExcepts(error);
    }
}

void DatabaseViews::SessionsBtn1Click() { showView(DatabaseView::Sessions); }
void DatabaseViews::SQLAreaBtn1Click() { showView(DatabaseView::SqlArea); }
void DatabaseViews::ActiveSQLBtn1Click() { showView(DatabaseView::ActiveSql); }
void DatabaseViews::tbConcRunningClick() { showView(DatabaseView::RunningRequests); }
void DatabaseViews::tbConcTimingClick() { showView(DatabaseView::RequestTimings); }
void DatabaseViews::tbConcProgRegClick() { showView(DatabaseView::ProgramRegistration); }

} // namespace hub

#include "moc_DatabaseViews.cpp"
