// The V$ views of the demo database, live: the sessions of this process, the statements
// they ran and their statistics, and the session's parameters. Each view has the
// columns the dictionary (SYS's V_$ tables) gives it; what the demo has no figure for
// is NULL.
#include "db/sqlite/SessionViews.h"

#include "db/Types.h"
#include "db/sqlite/SessionState.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSysInfo>
#include <QRegularExpression>
#include <sqlite3.h>
#include <unistd.h>

namespace vdb::sqlite {

namespace {

using Row = QVariantMap;

QString osUser()
{
    // USER when set, else LOGNAME; an empty result shows "unknown".
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    return user.isEmpty() ? QStringLiteral("unknown") : user;
}

QString programName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("vandrel") : name;
}

// The address of this process in V$PROCESS and V$SESSION.PADDR.
QString processAddress()
{
    // Only the low 24 bits of the pid are kept, in 8 upper-case hex digits: pid 12345 (0x3039)
    // gives "00003039".
    return QStringLiteral("%1").arg(quint32(::getpid()) & 0xFFFFFFu, 8, 16, QLatin1Char('0')).toUpper();
}

QString sessionAddress(int sid)
{
    // Sid 3 gives 0x0B000000 + 3 * 0x100 = 0x0B000300, shown as "0B000300".
    return QStringLiteral("%1").arg(0x0B000000u + quint32(sid) * 0x100u, 8, 16, QLatin1Char('0')).toUpper();
}

// One row per live session; self is the session whose statement reads the view.
QList<Row> sessionRows(const std::shared_ptr<SessionState> &self)
{
    QList<Row> rows;
    // Host name and current time are taken once per read and shared by all rows.
    const QString machine = QSysInfo::machineHostName();
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &state : SessionRegistry::instance().sessions()) {
        // Counters and client info come from separate locked calls, so one row may mix figures
        // from slightly different moments.
        const SessionCounters c = SessionRegistry::instance().counters(*state);
        // The session reading the view is running that very statement.
        const bool active = state == self || c.active;
        // Keys are column names: addView keeps only the keys the view's columns name, in column
        // order, and leaves other columns NULL. A session with no statement yet shows "00" as its
        // SQL addresses.
        rows.append({{QStringLiteral("SADDR"), sessionAddress(state->sid)},
                     {QStringLiteral("SID"), state->sid},
                     {QStringLiteral("SERIAL#"), 1},
                     {QStringLiteral("AUDSID"), state->sessionId},
                     {QStringLiteral("PADDR"), processAddress()},
                     {QStringLiteral("USERNAME"), state->user},
                     {QStringLiteral("COMMAND"), 0},
                     {QStringLiteral("STATUS"), active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")},
                     {QStringLiteral("SERVER"), QStringLiteral("DEDICATED")},
                     {QStringLiteral("SCHEMANAME"), state->user},
                     {QStringLiteral("OSUSER"), osUser()},
                     {QStringLiteral("PROCESS"), QString::number(::getpid())},
                     {QStringLiteral("MACHINE"), machine},
                     {QStringLiteral("TERMINAL"), machine.left(16)},
                     {QStringLiteral("PROGRAM"), programName()},
                     {QStringLiteral("TYPE"), QStringLiteral("USER")},
                     {QStringLiteral("SQL_ADDRESS"), c.sqlAddress.isEmpty() ? QStringLiteral("00") : c.sqlAddress},
                     {QStringLiteral("SQL_HASH_VALUE"), c.sqlHash},
                     {QStringLiteral("PREV_SQL_ADDR"), c.previousAddress.isEmpty() ? QStringLiteral("00") : c.previousAddress},
                     {QStringLiteral("PREV_HASH_VALUE"), c.previousHash},
                     {QStringLiteral("CLIENT_INFO"), SessionRegistry::instance().clientInfo(*state)},
                     {QStringLiteral("LOGON_TIME"), state->logonTime},
                     {QStringLiteral("LAST_CALL_ET"), state->logonTime.secsTo(now)}});
    }
    return rows;
}

QList<Row> processRows()
{
    // A single row: every session of the process shares this one process.
    return {{{QStringLiteral("ADDR"), processAddress()},
             {QStringLiteral("PID"), 1},
             {QStringLiteral("SPID"), QString::number(::getpid())},
             {QStringLiteral("USERNAME"), osUser()},
             {QStringLiteral("SERIAL#"), 1},
             {QStringLiteral("TERMINAL"), QSysInfo::machineHostName().left(16)},
             {QStringLiteral("PROGRAM"), programName()}}};
}

QList<Row> sqlAreaRows()
{
    QList<Row> rows;
    // Works on a copy of the area, so the registry lock is not held while rows are built.
    for (const SqlAreaEntry &e : SessionRegistry::instance().sqlArea()) {
        // The text is cut to its first 1000 characters, and FIRST_LOAD_TIME is a string, not a
        // date.
        rows.append({{QStringLiteral("SQL_TEXT"), e.text.left(1000)},
                     {QStringLiteral("SORTS"), e.sorts},
                     {QStringLiteral("VERSION_COUNT"), 1},
                     {QStringLiteral("LOADED_VERSIONS"), 1},
                     {QStringLiteral("OPEN_VERSIONS"), 1},
                     {QStringLiteral("USERS_OPENING"), 0},
                     {QStringLiteral("EXECUTIONS"), e.executions},
                     {QStringLiteral("USERS_EXECUTING"), e.usersExecuting},
                     {QStringLiteral("LOADS"), 1},
                     {QStringLiteral("FIRST_LOAD_TIME"), e.firstLoad.toString(QStringLiteral("yyyy-MM-dd/HH:mm:ss"))},
                     {QStringLiteral("INVALIDATIONS"), 0},
                     {QStringLiteral("PARSE_CALLS"), e.parseCalls},
                     {QStringLiteral("DISK_READS"), e.diskReads},
                     {QStringLiteral("BUFFER_GETS"), e.bufferGets},
                     {QStringLiteral("ROWS_PROCESSED"), e.rowsProcessed},
                     {QStringLiteral("COMMAND_TYPE"), e.commandType},
                     {QStringLiteral("ADDRESS"), e.address},
                     {QStringLiteral("HASH_VALUE"), e.hash},
                     {QStringLiteral("KEPT_VERSIONS"), 0},
                     {QStringLiteral("ELAPSED_TIME"), e.elapsedMicroseconds},
                     {QStringLiteral("IS_OBSOLETE"), QStringLiteral("N")}});
    }
    return rows;
}

// The text in pieces of 64 characters, numbered from 0, as Oracle splits it.
QList<Row> sqlTextRows()
{
    QList<Row> rows;
    for (const SqlAreaEntry &e : SessionRegistry::instance().sqlArea()) {
        // A 130-character text gives pieces 0, 1 and 2 of 64, 64 and 2 characters; an empty text
        // gives no row.
        for (int piece = 0; piece * 64 < e.text.size(); ++piece)
            rows.append({{QStringLiteral("ADDRESS"), e.address},
                         {QStringLiteral("HASH_VALUE"), e.hash},
                         {QStringLiteral("COMMAND_TYPE"), e.commandType},
                         {QStringLiteral("PIECE"), piece},
                         {QStringLiteral("SQL_TEXT"), e.text.mid(piece * 64, 64)}});
    }
    return rows;
}

QList<Row> statNameRows()
{
    QList<Row> rows;
    // Static names, the same for every session.
    for (const StatisticName &s : statisticNames())
        rows.append({{QStringLiteral("STATISTIC#"), s.number},
                     {QStringLiteral("NAME"), QString::fromLatin1(s.name)},
                     {QStringLiteral("CLASS"), s.statisticClass}});
    return rows;
}

QList<Row> statRows(const std::shared_ptr<SessionState> &only)
{
    QList<Row> rows;
    // A null session means all sessions, as V$SESSTAT reads them; a given one restricts the rows
    // to it, as V$MYSTAT does.
    const auto sessions = only ? QList<std::shared_ptr<SessionState>>{only} : SessionRegistry::instance().sessions();
    for (const auto &state : sessions) {
        const SessionCounters c = SessionRegistry::instance().counters(*state);
        // Every statistic of every session gets a row, zeros included, read from values by its
        // statistic number.
        for (const StatisticName &s : statisticNames())
            rows.append({{QStringLiteral("SID"), state->sid},
                         {QStringLiteral("STATISTIC#"), s.number},
                         {QStringLiteral("VALUE"), c.values[s.number]}});
    }
    return rows;
}

QList<Row> parameterRows(const std::shared_ptr<SessionState> &state, qint64 pageSize)
{
    // Only these eight parameters appear in the view, whatever else ALTER SESSION set.
    struct Parameter {
        int num;
        const char *name;
        int type; // 1 boolean, 2 string, 3 integer
        QString value;
        const char *description;
    };
    // The temporary directory, in the platform's native separators.
    const QString dumpDirectory = QDir::toNativeSeparators(QDir::tempPath());
    const QList<Parameter> parameters = {
        {92, "db_block_size", 3, QString::number(pageSize), "Size of database block in bytes"},
        {157, "nls_language", 2, QStringLiteral("AMERICAN"), "NLS language name"},
        {158, "nls_territory", 2, QStringLiteral("AMERICA"), "NLS territory name"},
        {164, "nls_date_format", 2, state->dateFormat(), "NLS Oracle date format"},
        {233, "optimizer_mode", 2, QStringLiteral("CHOOSE"), "optimizer mode"},
        {250, "sql_trace", 1, QStringLiteral("FALSE"), "enable SQL trace"},
        {261, "timed_statistics", 1, QStringLiteral("TRUE"), "maintain internal timing statistics"},
        {296, "user_dump_dest", 2, dumpDirectory, "User process dump directory"},
    };
    QList<Row> rows;
    for (const Parameter &p : parameters) {
        const QString name = QString::fromLatin1(p.name);
        // optimizer_mode also takes the session's optimizer_goal value; for every other parameter
        // both names are the same.
        const QString sessionName = name == QLatin1String("optimizer_mode") ? QStringLiteral("optimizer_goal") : name;
        const bool modified = state->parameters.contains(name) || state->parameters.contains(sessionName);
        // The name itself wins over the session name, which wins over the default. Example: with
        // only optimizer_goal = FIRST_ROWS set, optimizer_mode shows FIRST_ROWS, ISDEFAULT FALSE
        // and ISMODIFIED MODIFIED.
        const QString value = state->parameters.value(name, state->parameters.value(sessionName, p.value));
        // db_block_size and user_dump_dest are the only ones reported as not modifiable by the
        // session.
        rows.append({{QStringLiteral("NUM"), p.num},
                     {QStringLiteral("NAME"), name},
                     {QStringLiteral("TYPE"), p.type},
                     {QStringLiteral("VALUE"), value},
                     {QStringLiteral("ISDEFAULT"), modified ? QStringLiteral("FALSE") : QStringLiteral("TRUE")},
                     {QStringLiteral("ISSES_MODIFIABLE"), name == QLatin1String("db_block_size") || name == QLatin1String("user_dump_dest") ? QStringLiteral("FALSE") : QStringLiteral("TRUE")},
                     {QStringLiteral("ISSYS_MODIFIABLE"), QStringLiteral("FALSE")},
                     {QStringLiteral("ISMODIFIED"), modified ? QStringLiteral("MODIFIED") : QStringLiteral("FALSE")},
                     {QStringLiteral("ISADJUSTED"), QStringLiteral("FALSE")},
                     {QStringLiteral("DESCRIPTION"), QString::fromLatin1(p.description)}});
    }
    return rows;
}

QList<Row> nlsRows(const std::shared_ptr<SessionState> &state)
{
    // Defaults first; QMap keeps the rows sorted by parameter name.
    QMap<QString, QString> nls{{QStringLiteral("NLS_LANGUAGE"), QStringLiteral("AMERICAN")},
                               {QStringLiteral("NLS_TERRITORY"), QStringLiteral("AMERICA")},
                               {QStringLiteral("NLS_DATE_FORMAT"), state->dateFormat()},
                               {QStringLiteral("NLS_DATE_LANGUAGE"), QStringLiteral("AMERICAN")},
                               {QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(".,")},
                               {QStringLiteral("NLS_SORT"), QStringLiteral("BINARY")}};
    // Any session parameter starting with nls_ replaces or adds a row under its upper-case name,
    // so nls_calendar set by ALTER SESSION appears as NLS_CALENDAR.
    for (auto p = state->parameters.cbegin(); p != state->parameters.cend(); ++p)
        if (p.key().startsWith(QLatin1String("nls_")))
            nls.insert(p.key().toUpper(), p.value());
    QList<Row> rows;
    for (auto p = nls.cbegin(); p != nls.cend(); ++p)
        rows.append({{QStringLiteral("PARAMETER"), p.key()}, {QStringLiteral("VALUE"), p.value()}});
    return rows;
}

// The columns of SYS's V_$ table of that name, else the given ones.
std::pair<QStringList, QStringList> columnsOf(sqlite3 *db, const QString &table, const QStringList &fallback)
{
    // Reads the declared columns from schema SYS; names are upper-cased to match the row keys,
    // types kept as declared.
    QStringList names, types;
    sqlite3_stmt *info = nullptr;
    const QByteArray sql = QStringLiteral("SELECT name, type FROM pragma_table_info('%1', 'SYS')").arg(table).toUtf8();
    // A failed prepare leaves names empty and so selects the fallback, as does a table with no
    // columns or none at all.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) == SQLITE_OK) {
        while (sqlite3_step(info) == SQLITE_ROW) {
            names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 0))).toUpper());
            types.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1))));
        }
    }
    // Finalizing a null statement, after a failed prepare, is a no-op in SQLite.
    sqlite3_finalize(info);
    // Each fallback entry is "NAME TYPE": the first word is the name, the rest the type, so
    // "USERNAME VARCHAR2(30)" splits into USERNAME and VARCHAR2(30).
    if (names.isEmpty()) {
        for (const QString &column : fallback) {
            names.append(column.section(u' ', 0, 0));
            types.append(column.section(u' ', 1));
        }
    }
    return {names, types};
}

void addView(std::vector<DynamicView> &views, sqlite3 *db, const QString &name, const QStringList &fallback,
             std::function<QList<Row>()> rows)
{
    // Columns are fixed when the view is created, not on each read.
    const auto [names, types] = columnsOf(db, name, fallback);
    // names is copied into the lambda because a structured binding cannot be captured directly in
    // C++17; rows runs on every read, so each query sees the registry's current figures.
    auto produce = [names = names, rows = std::move(rows)] {
        QList<QVariantList> out;
        for (const Row &row : rows()) {
            QVariantList values;
            values.reserve(names.size());
            for (const QString &column : names)
                values.append(row.value(column));
            out.append(values);
        }
        return out;
    };
    // Both entries share the same columns and the same produce function, so V$ and V_$ names
    // return the same rows.
    views.push_back({name, names, types, produce});
    if (name.startsWith(QLatin1String("V_$"))) // the public name, as the synonyms give it
        views.push_back({QStringLiteral("V$") + name.mid(3), names, types, produce});
}

} // namespace

bool isSessionViewName(const QString &upperName)
{
    // Built once; names must be given upper-case since contains is case-sensitive.
    static const QSet<QString> names = [] {
        QSet<QString> set{QStringLiteral("NLS_SESSION_PARAMETERS")};
        // Eight views, each under both its V_$ and V$ name, plus NLS_SESSION_PARAMETERS: 17 names,
        // matching what sessionViews registers.
        for (const char *v : {"SESSION", "PROCESS", "SQLAREA", "SQLTEXT", "STATNAME", "SESSTAT", "MYSTAT", "PARAMETER"}) {
            set.insert(QStringLiteral("V_$") + QLatin1String(v));
            set.insert(QStringLiteral("V$") + QLatin1String(v));
        }
        return set;
    }();
    return names.contains(upperName);
}

std::vector<DynamicView> sessionViews(sqlite3 *db, const std::shared_ptr<SessionState> &state)
{
    // The views hold the state weakly: it owns the connection's functions, not the views.
    const std::weak_ptr<SessionState> weak = state;
    // Resolved at each read: a view read after its session is destroyed raises DatabaseError
    // rather than producing rows.
    auto self = [weak] {
        if (auto state = weak.lock())
            return state;
        throw DatabaseError(QStringLiteral("The session has ended."));
    };
    int pageSize = 4096;
    sqlite3_stmt *page = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &page, nullptr) == SQLITE_OK && sqlite3_step(page) == SQLITE_ROW)
        pageSize = sqlite3_column_int(page, 0);
    sqlite3_finalize(page);

    std::vector<DynamicView> views;
    // The fallback names only some of the columns sessionRows fills, so without the SYS table the
    // view has fewer columns.
    addView(views, db, QStringLiteral("V_$SESSION"),
            {"SADDR RAW(4)", "SID NUMBER", "SERIAL# NUMBER", "AUDSID NUMBER", "PADDR RAW(4)", "USERNAME VARCHAR2(30)",
             "STATUS VARCHAR2(8)", "OSUSER VARCHAR2(30)", "MACHINE VARCHAR2(64)", "PROGRAM VARCHAR2(64)",
             "SQL_ADDRESS RAW(4)", "SQL_HASH_VALUE NUMBER", "CLIENT_INFO VARCHAR2(64)", "LOGON_TIME DATE"},
            [self] { return sessionRows(self()); });
    addView(views, db, QStringLiteral("V_$PROCESS"),
            {"ADDR RAW(4)", "PID NUMBER", "SPID VARCHAR2(9)", "USERNAME VARCHAR2(15)", "PROGRAM VARCHAR2(64)"},
            [] { return processRows(); });
    addView(views, db, QStringLiteral("V_$SQLAREA"),
            {"SQL_TEXT VARCHAR2(1000)", "SORTS NUMBER", "EXECUTIONS NUMBER", "PARSE_CALLS NUMBER", "DISK_READS NUMBER",
             "BUFFER_GETS NUMBER", "ROWS_PROCESSED NUMBER", "COMMAND_TYPE NUMBER", "ADDRESS RAW(4)",
             "HASH_VALUE NUMBER"},
            [] { return sqlAreaRows(); });
    addView(views, db, QStringLiteral("V_$SQLTEXT"),
            {"ADDRESS RAW(4)", "HASH_VALUE NUMBER", "COMMAND_TYPE NUMBER", "PIECE NUMBER", "SQL_TEXT VARCHAR2(64)"},
            [] { return sqlTextRows(); });
    addView(views, db, QStringLiteral("V_$STATNAME"), {"STATISTIC# NUMBER", "NAME VARCHAR2(64)", "CLASS NUMBER"},
            [] { return statNameRows(); });
    // Passes no session and lists all of them, so it needs no self.
    addView(views, db, QStringLiteral("V_$SESSTAT"), {"SID NUMBER", "STATISTIC# NUMBER", "VALUE NUMBER"},
            [] { return statRows(nullptr); });
    // Lists only the reading session's statistics.
    addView(views, db, QStringLiteral("V_$MYSTAT"), {"SID NUMBER", "STATISTIC# NUMBER", "VALUE NUMBER"},
            [self] { return statRows(self()); });
    addView(views, db, QStringLiteral("V_$PARAMETER"),
            {"NUM NUMBER", "NAME VARCHAR2(64)", "TYPE NUMBER", "VALUE VARCHAR2(512)", "ISDEFAULT VARCHAR2(9)",
             "ISSES_MODIFIABLE VARCHAR2(5)", "ISSYS_MODIFIABLE VARCHAR2(9)", "ISMODIFIED VARCHAR2(10)",
             "ISADJUSTED VARCHAR2(5)", "DESCRIPTION VARCHAR2(64)"},
            [self, pageSize] { return parameterRows(self(), pageSize); });
    addView(views, db, QStringLiteral("NLS_SESSION_PARAMETERS"), {"PARAMETER VARCHAR2(30)", "VALUE VARCHAR2(64)"},
            [self] { return nlsRows(self()); });
    // Eight V_$ views each doubled under V$, plus NLS_SESSION_PARAMETERS once: 17 views.
    return views;
}

} // namespace vdb::sqlite
