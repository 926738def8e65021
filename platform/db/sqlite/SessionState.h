#pragma once
#include "db/sqlite/SessionFigures.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

// What one connection of the embedded backend keeps about its session beyond SQLite's
// own state: the parameters ALTER SESSION set, the client info, and the figures the V$
// views show. Shared by the connection, its statements and its registered functions.
namespace vdb::sqlite {

struct SessionState {
    // The date format of a session that has not set one: the one the suite itself sets.
    static QString initialDateFormat() { return QStringLiteral("MM/DD/YYYY HH24:MI:SS"); }

    qint64 sessionId = 0; // USERENV('SESSIONID'), V$SESSION.AUDSID
    int sid = 0;          // V$SESSION.SID, unique in this process
    QString user;
    QDateTime logonTime = QDateTime::currentDateTime();
    // Written by the session registry under its lock only.
    SessionCounters counters;
    QString clientInfo;
    // ALTER SESSION SET name = value, names in lower case, values as given (quotes removed).
    QMap<QString, QString> parameters;

    QString dateFormat() const { return parameters.value(QStringLiteral("nls_date_format"), initialDateFormat()); }
};

} // namespace vdb::sqlite
