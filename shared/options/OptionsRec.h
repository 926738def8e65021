#pragma once
#include <QFlags>
#include <QString>

// The option records of the workbench and of the query editor: one global record per
// program (`Options`), filled from its settings at start-up, written by the options
// dialog on OK and read by the shared units. The two programs' records differ; field
// names are the ones the settings, the dialog and the shared units use.

namespace vandrel {

// How a result data set refreshes rows it posted (kept as one byte of flags).
enum class RefreshOption : quint8 {
    AfterInsert = 0x01,
    AfterUpdate = 0x02,
};
Q_DECLARE_FLAGS(RefreshOptionSet, RefreshOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(RefreshOptionSet)

// Optimizer goals in the order of the options dialog's radio group.
enum OptimizerGoalIndex : int { OptimizerRule = 0, OptimizerAllRows = 1, OptimizerFirstRows = 2, OptimizerChoose = 3 };

// Statistics modes of the query editor and the workbench.
enum SqlStatMode : int { SqlStatNever = 0, SqlStatAfterEachStatement = 1, SqlStatLiveGraph = 2 };

// The query editor's record.
struct QueryEditorOptions {
    int BufferSize = 0;               // rows per fetch of the result and trace data sets (dialog OK only)
    bool CommitPost = false;          // result data set commits on post
    RefreshOptionSet RefreshOptions;  // dialog OK stores after insert plus after update
    bool ReadOnly = false;            // result data set is read-only
    bool QueryAllRecords = false;     // result data set fetches all records at open
    bool SQLTrace = false;            // session SQL trace on
    bool CachedUpdates = false;       // result data set caches its updates
    int OptimizerGoal = OptimizerRule; // 0 Rule, 1 All_Rows, 2 First_Rows, 3 Choose (dialog OK only)
    int Color = 0;                    // SQL editor background, a $BBGGRR number (set at start-up)
    QString SQLExeFile;               // path of the SQL*Plus executable
    bool SoundEffects = false;        // sounds on
    bool KeyClick = false;            // key-click sound in the SQL editor
    bool BeepSQLDone = false;         // sound when a statement completes
    int SQLStatInterval = 0;          // start-up stores seconds, the dialog's OK milliseconds
    int SQLStat = SqlStatNever;       // 0 never, 1 after each statement, 2 live graphing
    int ErrorLine = 0;                // zero-based line of the last database error (query thread)
    int ErrorColumn = 0;              // zero-based column of the last database error (query thread)
    bool TkProfRunning = false;       // a remote trace-formatting run is under way
    bool TraceListLoaded = false;     // the remote trace-file list has been loaded
    bool RemoteCommandMode = false;   // true: the remote command lists trace files; false: it formats one
    bool TotalsFound = false;         // the formatted output's totals line was found
};

// The workbench's record.
struct WorkbenchOptions {
    int BufferSize = 0;               // rows per fetch of the grid data set (dialog OK only)
    bool CommitPost = false;          // grid data set commits on post
    bool ReadOnly = false;            // grid data set is read-only
    bool QueryAllRecords = false;     // grid data set fetches all records
    bool SQLTrace = false;            // session SQL trace on
    bool CachedUpdates = false;       // grid data set caches its updates
    int OptimizerGoal = OptimizerRule; // 0 Rule, 1 All_Rows, 2 First_Rows, 3 Choose
    bool RowSelect = false;           // grid row-selection flag, toggled by the workbench
    int Color = 0;                    // window colour, a $BBGGRR number (set at start-up)
    QString TheBackGround;            // kept under the value "TheBackGround" (always empty)
    bool SoundEffects = false;        // sounds on
    bool KeyClick = false;            // key-click sounds
    bool BeepSQLDone = false;         // sound when a statement completes
    int SQLStatInterval = 0;          // statistics interval in seconds (dialog OK only)
    int SQLStat = SqlStatNever;       // statistics mode 0, 1, 2
    int BrowserWidth = 0;             // width of the schema tree panel
    QString PreviousOwner;            // schema owner shown before the current one
    // Executable paths of the launched tools.
    QString SqlPlus;
    QString FormsDesigner;
    QString ReportsDesigner;
    QString MailClient;
    QString FtpClient;
    QString TelnetClient;
    QString InternetNeighborhood;
    QString Netterm;
    QString SmartClient;
    QString GLDI;
};

} // namespace vandrel

// Each program defines its own global record in its own sources.
namespace hub {
using OptionsRec = vandrel::WorkbenchOptions;
extern OptionsRec Options;
} // namespace hub

namespace query {
using OptionsRec = vandrel::QueryEditorOptions;
extern OptionsRec Options;
} // namespace query
