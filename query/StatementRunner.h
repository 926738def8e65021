#pragma once
#include "options/OptionsRec.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class GridRequest;
class QLabel;
class QTimer;
class TSQLThread;

namespace vdb {
struct FieldDef;
class DataSet;
class Session;
}
namespace vandrel {
class DataGrid;
class DataNavigator;
class MemoEditor;
}

namespace query {

// Execute SQL: runs the whole text of the SQL editor as one statement, in the background,
// into the result grid. Before the run it asks for the statement's bind variables; the
// session is reconnected for every statement, so each runs in a fresh database session.
// Afterwards it shows the elapsed time, sizes the columns, plays a sound and binds the
// grid and its navigator again.
//
// The run is the grid request (GridRequest) of the result grid: while a statement runs,
// the result data set belongs to the query thread and the grid and the navigator let go
// of it. A second Execute is refused until the completion handler has run (the window
// disables its Execute commands meanwhile), so two threads never share the data set.
// Stop breaks the running statement on the session until the request has ended.
class StatementRunner : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget *window = nullptr;            // parent of the dialogs
        vdb::Session *session = nullptr;      // SQLSession
        vdb::DataSet *dataSet = nullptr;      // dbsetGrid2
        vandrel::DataGrid *grid = nullptr;    // wwDBGrid1
        vandrel::DataNavigator *navigator = nullptr; // wwDBNavigator1
        vandrel::MemoEditor *editor = nullptr; // rtfSQL: the statement, and the caret an error moves
        QLabel *elapsedPanel = nullptr;       // ElapsedPanel
        QTimer *clockTimer = nullptr;         // Timer2, which the export switches off
        OptionsRec *options = nullptr;
        // The window's error handler (HandleExcepts) for failures of the completion.
        std::function<void(const std::exception &)> handleError;
        // Reloads the session statistics after a statement (statistics mode 1).
        std::function<void()> reloadStatistics;
    };

    explicit StatementRunner(Parts parts, QObject *parent = nullptr);

    // A statement started by this runner (or anyone) still owns the result data set.
    bool isRunning() const;

    // Runs the editor's text. Raises what fails before the thread starts (a value that is
    // not a number, the store); returns whether a thread started. Refused (false) while
    // a statement runs.
    bool execute();
    // Asks for the bind variables of the data set's statement and declares them on it.
    void setBindVars(vdb::DataSet &dataSet);
    // The completion handler of the query thread (GUI thread; the grid and the
    // navigator are bound again and the columns sized).
    void threadDone(TSQLThread *thread);
    // Breaks the statement running on the session; nothing happens when none runs.
    void stop();
    // Breaks a running statement and waits for it; its completion does nothing.
    void cancel();

    // Milliseconds of a steady clock, as the elapsed time is measured.
    static quint64 tickCount();
    static QString elapsedText(quint64 milliseconds);
    // The display width in characters that a run gives a result column.
    static int displayWidth(const vdb::FieldDef &field);
    static constexpr int WidestTextColumn = 30;

    // The tick count when the last Execute started.
    quint64 QueryStartTick = 0;

signals:
    // True when a statement starts; false after its completion (threadDone) or cancel.
    void runningChanged(bool running);
    // The completion of a run, for the window's ThreadDone, which calls threadDone.
    void completed(TSQLThread *thread);

private:
    Parts m;
    GridRequest *m_request = nullptr;
};

} // namespace query
