#pragma once
#include "options/OptionsRec.h"

#include <QObject>
#include <exception>
#include <functional>

class QChartView;
class QTimer;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class DataGrid;
}

namespace query {

// The Statistics and Graph pages: the cache and SQL statistics of the editor's own
// session in the grid wwSQLStatGrid and the bar chart dbSQLChart, reloaded after each
// statement (mode 1) or on the live timer Timer1 (mode 2).
//
// Both reloads run in the window's thread on SQLSession. A tick is skipped while a
// statement runs on that session (the reload would wait for the whole statement with
// the window frozen) and while the error of the tick before is still on screen (a
// failing view would stack one dialog per tick).
class SessionStatistics : public QObject {
    Q_OBJECT
public:
    struct Parts {
        vdb::Session *session = nullptr;        // SQLSession
        vdb::DataSet *dataSet = nullptr;        // dbsetSQLStat
        vandrel::DataGrid *grid = nullptr;      // wwSQLStatGrid
        QChartView *chart = nullptr;            // dbSQLChart
        QTimer *timer = nullptr;                // Timer1
        const OptionsRec *options = nullptr;
        std::function<bool()> statementRunning; // Execute SQL's thread still owns the session's work
        std::function<void(const std::exception &)> handleError; // HandleExcepts
    };

    explicit SessionStatistics(Parts parts, QObject *parent = nullptr);

    // After a statement completed (mode 1): NAME and VALUE. Raises a database error.
    void reloadAfterStatement();
    // The live reload (mode 2): CLASS, NAME and VALUE. Raises a database error.
    void SqlStats();
    // Draws the chart again from the statistics data set (empty while it is closed).
    void refreshChart();

    // Arms Timer1 as a confirmed options dialog leaves the record: live graphing ticks
    // every SQLStatInterval milliseconds (the dialog's unit); an interval of 0 and the
    // other modes stop it.
    static void rearmAfterOptions(QTimer *timer, const OptionsRec &options);

public slots:
    void Timer1Timer();

private:
    void reload(const QStringList &sql);

    Parts m;
    bool m_ticking = false;
};

} // namespace query
