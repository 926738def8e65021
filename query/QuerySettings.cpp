/*
 * Reads the query editor's values from its settings key at start-up and writes them back at close.
 * readQuerySettings reads the logon values, lets the command line replace them, then reads the
 * option flags and pushes them into the data sets, sessions and statistics timer, then reads the
 * editor colour, the TkProf fields and the window placement. It marks each group in
 * QuerySettingsRead as that group completes. writeQuerySettings writes back only the marked
 * groups, taking current values from the widgets, the session and the editor where those targets
 * are given. Both return false and touch nothing when the key does not open.
 */
#include "QuerySettings.h"

#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPlacement.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

namespace query {

namespace {

// Handed to applyColor as a $BBGGRR number; all three bytes are equal, so no byte reordering
// matters for this default.
constexpr int DefaultColor = 0xFFFFFF; // white
constexpr int DefaultStatInterval = 10; // seconds
// Shown in the TkProf host and user fields until the user stores values of their own; at close
// they are written back as the fields then stand.
const QString DefaultHost = QStringLiteral("Hostname or IP");
const QString DefaultUser = QStringLiteral("Unix Login");

// Wraps ReadSetting's out-parameter form so that a setting can be read as an expression; without a
// given default the fallback is an empty QString.
QString readString(const QString &name, const QString &defaultValue = {})
{
    QString value;
    ReadSetting(name, defaultValue, value);
    return value;
}

// Tells an absent name apart from a stored one, since ReadIntSetting always yields some value;
// without a settings registry nothing counts as stored.
bool isStored(const QString &name) { return SettingsRegistry() && SettingsRegistry()->contains(name); }

// Fills the record from the open key. Sound effects, beep when done and commit on post default on,
// the other flags off, and the statistics mode defaults to after each statement. With no stored
// buffer size, the record's current BufferSize stays.
void readOptions(OptionsRec &options)
{
    options.SoundEffects = ReadFlagSetting(QStringLiteral("SoundEffects"), 1);
    options.SQLTrace = ReadFlagSetting(QStringLiteral("SQLTrace"), 0);
    options.KeyClick = ReadFlagSetting(QStringLiteral("KeyClick"), 0);
    options.BeepSQLDone = ReadFlagSetting(QStringLiteral("BeepSQLDone"), 1);
    options.QueryAllRecords = ReadFlagSetting(QStringLiteral("QueryAllRecords"), 0);
    options.ReadOnly = ReadFlagSetting(QStringLiteral("ReadOnly"), 0);
    options.CachedUpdates = ReadFlagSetting(QStringLiteral("CachedUpdates"), 0);
    options.CommitPost = ReadFlagSetting(QStringLiteral("CommitPost"), 1);
    options.SQLStat = ReadIntSetting(QStringLiteral("SQLStat"), vandrel::SqlStatAfterEachStatement);
    options.SQLStatInterval = ReadIntSetting(QStringLiteral("SQLStatInterVal"), DefaultStatInterval);
    // The options dialog keeps the fetch buffer and the optimizer goal in the same key;
    // they apply from the start when the user has chosen them there. Without a stored
    // goal the sessions keep the database's own.
    options.BufferSize = ReadIntSetting(QStringLiteral("SQLBufferSize"), options.BufferSize);
    // Without the stored name the record's OptimizerGoal is left as it was; readQuerySettings
    // makes the same check before handing the goal to the sessions.
    if (isStored(QStringLiteral("OptimizerGoal")))
        options.OptimizerGoal = ReadIntSetting(QStringLiteral("OptimizerGoal"), vandrel::OptimizerRule);
}

void applyQueryOptions(const QuerySettingsTargets &targets, const OptionsRec &options)
{
    // The result on screen and the unseen dbsetGrid take the same options, so that the
    // options dialog's choices reach what the user works with. A fetch buffer below 1
    // (none chosen yet) leaves the design buffers.
    for (vdb::DataSet *grid : {targets.grid, targets.resultGrid}) {
        if (!grid)
            continue;
        if (options.BufferSize >= 1)
            grid->setFetchBuffer(options.BufferSize);
        grid->setReadOnly(options.ReadOnly);
        grid->setQueryAllRecords(options.QueryAllRecords);
        grid->setCommitOnPost(options.CommitPost);
    }
    // The trace data set takes only the fetch buffer and query-all-records; its read-only and
    // commit-on-post settings stay as designed.
    if (targets.trace) {
        if (options.BufferSize >= 1)
            targets.trace->setFetchBuffer(options.BufferSize);
        targets.trace->setQueryAllRecords(options.QueryAllRecords);
    }
}

// Starts the timer only in live-graph mode with a positive interval; the never and
// after-each-statement modes stop it, and any other value leaves it as it is.
void armStatisticsTimer(QTimer *timer, const OptionsRec &options)
{
    if (!timer)
        return;
    switch (options.SQLStat) {
    case vandrel::SqlStatNever:
    case vandrel::SqlStatAfterEachStatement: timer->stop(); break;
    case vandrel::SqlStatLiveGraph:
        // An interval of 0 would reload back to back on the window's thread: no live reload.
        if (options.SQLStatInterval <= 0) {
            timer->stop();
            break;
        }
        // The stored interval is in seconds: the default of 10 becomes 10000 ms.
        timer->setInterval(options.SQLStatInterval * 1000);
        timer->start();
        break;
    default: break; // as designed: disabled
    }
}

// SQL trace reaches only the main session. The optimizer goal reaches both sessions, and only when
// goalStored says the key held one.
void applySessionOptions(const QuerySettingsTargets &targets, const OptionsRec &options, bool goalStored)
{
    if (targets.session)
        targets.session->setSqlTrace(options.SQLTrace);
    if (!goalStored)
        return;
    for (vdb::Session *session : {targets.session, targets.traceSession})
        if (session)
            session->setOptimizerGoal(options.OptimizerGoal);
}

// Restores the state first. A stored maximized state skips the rectangle, so the window keeps its
// present geometry for when it is restored. Each coordinate falls back to the window's present
// one, so a missing value leaves that edge where it is.
void readWindow(QMainWindow *window)
{
    const int state = ReadIntSetting(QStringLiteral("SQLState"), vandrel::storedWindowState(window->windowState()));
    window->setWindowState(vandrel::windowStatesFromStored(state));
    if (state == vandrel::StoredStateMaximized)
        return;
    const int left = ReadIntSetting(QStringLiteral("SQLLeft"), window->x());
    const int top = ReadIntSetting(QStringLiteral("SQLTop"), window->y());
    const int width = ReadIntSetting(QStringLiteral("SQLWidth"), window->width());
    const int height = ReadIntSetting(QStringLiteral("SQLHeight"), window->height());
    window->resize(width, height);
    vandrel::placeWindow(window, QPoint(left, top));
}

} // namespace

bool readQuerySettings(const QuerySettingsTargets &targets, QuerySettingsRead &read)
{
    OpenKeyGuard key(QuerySettingsKey);
    if (!key.isOpen())
        return false;

    // Without an options target the values go into this scratch record, which is dropped on
    // return; the other targets still receive them.
    OptionsRec scratch;
    OptionsRec &options = targets.options ? *targets.options : scratch;

    options.SQLExeFile = readString(QStringLiteral("SQLExeFile"));
    if (targets.session) {
        targets.session->setUsername(readString(QStringLiteral("Username")));
        targets.session->setDatabase(readString(QStringLiteral("Database")));
    }
    // Marked before takeCommandLine runs, so an exception from the command line still lets close
    // write the logon values just read.
    read.logon = true;
    if (targets.takeCommandLine)
        targets.takeCommandLine();

    readOptions(options);
    read.options = true;
    // The record must be filled before it is applied to the data sets and the timer; the session
    // options follow once the refresh options are fixed.
    applyQueryOptions(targets, options);
    armStatisticsTimer(targets.statisticsTimer, options);
    // Fixed, not read from the key: every run refreshes after insert and after update.
    options.RefreshOptions = vandrel::RefreshOption::AfterInsert | vandrel::RefreshOption::AfterUpdate;
    // Checked again here so that a goal absent from the key is never pushed onto either session.
    applySessionOptions(targets, options, isStored(QStringLiteral("OptimizerGoal")));

    options.Color = ReadIntSetting(QStringLiteral("Color"), DefaultColor);
    read.color = true;
    // The stored int is reinterpreted as the unsigned $BBGGRR value the callback expects.
    if (targets.applyColor)
        targets.applyColor(quint32(options.Color));

    if (targets.tkHost)
        targets.tkHost->setText(readString(QStringLiteral("tkHost"), DefaultHost));
    if (targets.tkUser)
        targets.tkUser->setText(readString(QStringLiteral("tkUser"), DefaultUser));
    if (targets.tkUnix)
        targets.tkUnix->setChecked(ReadIntSetting(QStringLiteral("tkUnix"), 1) != 0);
    if (targets.tkOracleSid) // empty: the logon database
        targets.tkOracleSid->setText(readString(QStringLiteral("tkOracleSid")));
    read.tkProf = true;

    // The window group is marked only when a window is given, so a run without one writes no
    // placement at close.
    if (targets.window) {
        readWindow(targets.window);
        read.window = true;
        // Shown only after its state and rectangle are set, so it first appears at its stored
        // place.
        targets.window->setVisible(true);
    }
    key.close();
    return true;
}

bool writeQuerySettings(const QuerySettingsTargets &targets, const QuerySettingsRead &read)
{
    OpenKeyGuard key(QuerySettingsKey);
    if (!key.isOpen())
        return false;

    OptionsRec scratch;
    // As on reading, a missing options target means the logon and option groups write a
    // default-constructed record.
    const OptionsRec &options = targets.options ? *targets.options : scratch;
    QMainWindow *window = targets.window;

    if (read.logon) {
        WriteSetting(QStringLiteral("SQLExeFile"), options.SQLExeFile);
        if (targets.session) {
            // The logon values of the session, connected or not; never its password.
            WriteSetting(QStringLiteral("Username"), targets.session->username());
            WriteSetting(QStringLiteral("Database"), targets.session->database());
        }
    }
    // Needs both the mark and the window; a start-up that never reached the window leaves the
    // stored placement untouched.
    if (read.window && window) {
        vandrel::writeWindowRectangle(*window, QStringLiteral("SQL"));
        WriteIntSetting(QStringLiteral("SQLState"), vandrel::storedWindowState(window->windowState()));
    }
    // The editor's current colour is preferred over the record's, so a colour changed during the
    // run is kept.
    if (read.color)
        WriteIntSetting(QStringLiteral("Color"),
                        int(targets.editorColor ? targets.editorColor() : quint32(options.Color)));
    // Of the options read at start-up, only these four values are written back here.
    if (read.options) {
        WriteIntSetting(QStringLiteral("SoundEffects"), options.SoundEffects ? 1 : 0);
        WriteIntSetting(QStringLiteral("KeyClick"), options.KeyClick ? 1 : 0);
        WriteIntSetting(QStringLiteral("BeepSQLDone"), options.BeepSQLDone ? 1 : 0);
        WriteIntSetting(QStringLiteral("SQLStat"), options.SQLStat);
    }
    // Taken from the widgets as they stand at close, so edits made on the TkProf page are kept.
    if (read.tkProf) {
        if (targets.tkHost)
            WriteSetting(QStringLiteral("tkHost"), targets.tkHost->text());
        if (targets.tkUser)
            WriteSetting(QStringLiteral("tkUser"), targets.tkUser->text());
        if (targets.tkUnix)
            WriteIntSetting(QStringLiteral("tkUnix"), targets.tkUnix->isChecked() ? 1 : 0);
        if (targets.tkOracleSid)
            WriteSetting(QStringLiteral("tkOracleSid"), targets.tkOracleSid->text());
    }
    key.close();
    return true;
}

} // namespace query
