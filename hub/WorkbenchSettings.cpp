/*
 * Moves the workbench's options, logon values, tool paths and window placement between the
 * settings key and the window's objects. Each public routine opens WorkbenchSettingsKey through an
 * OpenKeyGuard and returns false, touching nothing, when the key can't be opened. Every target is
 * optional: a missing options record is replaced by a local scratch one, and a missing window,
 * grid, session or callback just skips its step. Reading applies values as it goes, so the order
 * of its steps matters.
 */
#include "WorkbenchSettings.h"

#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "settings/WindowPlacement.h"
#include "widgets/WindowPlacement.h"

#include <QMainWindow>

namespace hub {

namespace {

// The eight stored tool paths (SmartClient and GLDI are kept for one run only).
struct ToolPath {
    const char *name;
    // Pointer to the OptionsRec member holding the path, so one table serves both reading and
    // writing.
    QString OptionsRec::*field;
};
constexpr ToolPath StoredToolPaths[] = {
    {"SqlPlus", &OptionsRec::SqlPlus},
    {"FormsDesigner", &OptionsRec::FormsDesigner},
    {"ReportsDesigner", &OptionsRec::ReportsDesigner},
    {"MailClient", &OptionsRec::MailClient},
    {"FtpClient", &OptionsRec::FtpClient},
    {"TelnetClient", &OptionsRec::TelnetClient},
    {"InternetNeighborhood", &OptionsRec::InternetNeighborhood},
    {"Netterm", &OptionsRec::Netterm},
};

QString readString(const char *name)
{
    // Read with an empty fallback, so a missing setting yields an empty path or logon value.
    QString value;
    ReadSetting(QString::fromLatin1(name), QString(), value);
    return value;
}

void writeToolPaths(const OptionsRec &options)
{
    for (const ToolPath &path : StoredToolPaths)
        WriteSetting(QString::fromLatin1(path.name), options.*path.field);
}

void readFlags(OptionsRec &options)
{
    // The second argument is the value used when a setting is missing: sound effects, key click,
    // the SQL-done beep and commit on post fall back on, the others off, and SQLStat falls back to
    // SqlStatNever.
    options.SoundEffects = ReadFlagSetting(QStringLiteral("SoundEffects"), 1);
    options.SQLTrace = ReadFlagSetting(QStringLiteral("SQLTrace"), 0);
    options.KeyClick = ReadFlagSetting(QStringLiteral("KeyClick"), 1);
    options.BeepSQLDone = ReadFlagSetting(QStringLiteral("BeepSQLDone"), 1);
    options.QueryAllRecords = ReadFlagSetting(QStringLiteral("QueryAllRecords"), 0);
    options.ReadOnly = ReadFlagSetting(QStringLiteral("ReadOnly"), 0);
    options.CachedUpdates = ReadFlagSetting(QStringLiteral("CachedUpdates"), 0);
    options.CommitPost = ReadFlagSetting(QStringLiteral("CommitPost"), 1);
    options.SQLStat = ReadIntSetting(QStringLiteral("SQLStat"), vandrel::SqlStatNever);
}

void applyToGrid(const OptionsRec &options, vdb::DataSet &grid)
{
    // Called after readFlags, so the read-only, query-all and commit-on-post values applied here
    // are the stored ones.
    grid.setFetchBuffer(options.BufferSize); // below 1 counts as 1
    grid.setReadOnly(options.ReadOnly);
    grid.setQueryAllRecords(options.QueryAllRecords);
    grid.setCommitOnPost(options.CommitPost);
}

void applyToSession(const OptionsRec &options, vdb::Session &session)
{
    session.setSqlTrace(options.SQLTrace);
    session.setOptimizerGoal(options.OptimizerGoal);
}

} // namespace

bool readWorkbenchSettings(const WorkbenchSettingsTargets &targets)
{
    OpenKeyGuard key(WorkbenchSettingsKey);
    if (!key.isOpen())
        return false;

    // Scratch keeps one reading path when no record is given; its values are dropped on return.
    OptionsRec scratch;
    OptionsRec &options = targets.options ? *targets.options : scratch;

    // A connected session keeps the logon values of its connection: the stored ones are
    // an earlier run's and would otherwise mislabel the connection (and be handed on to
    // the programs the workbench starts with this run's password).
    const QString username = readString("Username");
    const QString database = readString("Database");
    if (targets.session && !targets.session->isConnected()) {
        targets.session->setUsername(username);
        targets.session->setDatabase(database);
    }
    for (const ToolPath &path : StoredToolPaths)
        options.*path.field = readString(path.name);

    readFlags(options);
    if (targets.grid)
        applyToGrid(options, *targets.grid);
    if (targets.session)
        applyToSession(options, *targets.session);

    // Read a second time as a byte: any value whose low byte is not 0 switches them on.
    options.SoundEffects = ReadByteFlagSetting(QStringLiteral("SoundEffects"), 1);
    options.KeyClick = ReadByteFlagSetting(QStringLiteral("KeyClick"), 1);

    // Color falls back to ColorButtonFace and reaches applyColor cast to quint32.
    options.Color = ReadIntSetting(QStringLiteral("Color"), int(vandrel::ColorButtonFace));
    if (targets.applyColor)
        targets.applyColor(quint32(options.Color));

    QMainWindow *window = targets.window;
    // Left and Top are only kept here; placeWindow applies them after both sizes are set, so the
    // placement sees the final width and height.
    QPoint stored;
    if (window) {
        stored = QPoint(ReadIntSetting(QStringLiteral("Left"), window->x()), ReadIntSetting(QStringLiteral("Top"), window->y()));
        const int width = ReadIntSetting(QStringLiteral("Width"), window->width());
        window->resize(width, window->height());
    }
    // The fallback is the live browser width when a getter is given, else the record's own value,
    // so a missing setting leaves the current layout as it is.
    const int currentBrowserWidth = targets.browserWidth ? targets.browserWidth() : options.BrowserWidth;
    options.BrowserWidth = ReadIntSetting(QStringLiteral("BrowserWidth"), currentBrowserWidth);
    if (targets.applyBrowserWidth)
        targets.applyBrowserWidth(options.BrowserWidth);
    if (window) {
        // Height is set after the browser width, followed by placement and the stored state
        // (maximised when missing); the window is then made visible.
        window->resize(window->width(), ReadIntSetting(QStringLiteral("Height"), window->height()));
        vandrel::placeWindow(window, stored);
        window->setWindowState(vandrel::windowStatesFromStored(ReadIntSetting(QStringLiteral("State"), vandrel::StoredStateMaximized)));
        window->setVisible(true);
    }
    key.close();
    return true;
}

bool writeWorkbenchSettings(const WorkbenchSettingsTargets &targets)
{
    OpenKeyGuard key(WorkbenchSettingsKey);
    if (!key.isOpen())
        return false;

    OptionsRec scratch;
    const OptionsRec &options = targets.options ? *targets.options : scratch;
    QMainWindow *window = targets.window;

    if (window)
        vandrel::writeWindowRectangle(*window);
    WriteIntSetting(QStringLiteral("BrowserWidth"), options.BrowserWidth);
    WriteSetting(QStringLiteral("TheBackGround"), options.TheBackGround);
    WriteIntSetting(QStringLiteral("Color"), options.Color);
    if (window) {
        WriteIntSetting(QStringLiteral("State"), vandrel::storedWindowState(window->windowState()));
        WriteIntSetting(QStringLiteral("Visible"), window->isVisible() ? 1 : 0);
    }
    if (targets.session) {
        // The logon values of the session, connected or not; never its password.
        WriteSetting(QStringLiteral("Username"), targets.session->username());
        WriteSetting(QStringLiteral("Database"), targets.session->database());
    }
    writeToolPaths(options);
    key.close();
    return true;
}

// Stores the eight tool paths alone, leaving every other workbench setting as it was.
bool writeToolPathSettings(const OptionsRec &options)
{
    OpenKeyGuard key(WorkbenchSettingsKey);
    if (!key.isOpen())
        return false;
    writeToolPaths(options);
    key.close();
    return true;
}

} // namespace hub
