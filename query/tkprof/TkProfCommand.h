#pragma once
#include <QString>

// The remote commands of the TkProf page, as one line of shell text each. Every value
// that comes from the user or the database (instance, trace file, trace folder) stands
// as one single-quoted shell word, so no blank, quote, ";" or "$()" in it changes what
// the server runs.
namespace query {

// A value as one single-quoted shell word: an embedded ' ends the quoting, is written
// escaped (\') and the quoting resumes.
QString shellWord(const QString &value);

struct TkProfCommandValues {
    QString oracleSid;  // the instance oraenv sets up
    QString traceFile;  // the trace file on the server
    bool includeSys = false;
};

// Sets up the instance's environment without asking, runs tkprof on the trace file into
// QueryVandrel.trc in the login's folder, sorted by parse, execute and fetch elapsed
// time, and prints that file only when tkprof succeeded (an old report is never passed
// off as this run's). The database password is not part of it: no explain plans, so
// nothing secret shows in the server's process list.
QString tkProfCommand(const TkProfCommandValues &values);

// Lists the trace files of a folder, newest first, one a line, each followed by a comma.
QString traceListCommand(const QString &traceDirectory);

} // namespace query
