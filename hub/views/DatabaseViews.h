#pragma once
#include "views/DatabaseViewStatements.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>

class QLabel;
class QWidget;

namespace Ui {
class TfrmMainForm;
}

namespace hub {

// The window's components and calls the views use.
struct DatabaseViewsHost {
    QLabel *fcLabel2 = nullptr;      // the object page's title
    QLabel *FunctionPanel = nullptr; // the status bar's text of the current view
    QWidget *wwDBGrid1 = nullptr;    // the result grid, hidden while a view loads
    // The result grid's request (RunGridQuery): reports its own failures.
    std::function<bool(const QStringList &lines)> runGridQuery;
    std::function<void(const std::exception &)> HandleExcepts;
};

// The six buttons that fill the result grid with a fixed view: the database's sessions,
// its shared SQL area and the statements running now (the developer page), and the
// Applications requests pending or running, request timings and program registration
// (the Applications page). Each hides the grid, plays the click, writes its title and
// starts its statement in the background; the grid returns when the thread is done.
// Nothing else changes: not the grid's or the data set's settings, not the selected tab.
class DatabaseViews : public QObject {
    Q_OBJECT
public:
    DatabaseViews(DatabaseViewsHost host, QObject *parent = nullptr);

    // Connects the form's six buttons to their handlers.
    void connectButtons(Ui::TfrmMainForm &form);

    // Runs one view (what each button does).
    void showView(DatabaseView view);

public slots:
    void SessionsBtn1Click();
    void SQLAreaBtn1Click();
    void ActiveSQLBtn1Click();
    void tbConcRunningClick();
    void tbConcTimingClick();
    void tbConcProgRegClick();

private:
    DatabaseViewsHost m_host;
};

} // namespace hub
