#pragma once
#include <QObject>

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class LogonController;
class LogonDialog;
}

namespace query {

// The query editor's data module: the two database sessions and every data set of the
// main window, the logon dialog and the organisation-context statement. It holds no
// widgets other than the logon dialog, and it lives from the program's start to its end.
//
// Sessions (both thread-safe, unconnected at start): `SQLSession`, the user's logon, on
// which every statement of the editor runs; `SessionTrace`, the traced session of the
// TkProf page, which takes its logon values from SQLSession when it is used.
class TdmMain : public QObject {
    Q_OBJECT
public:
    explicit TdmMain(QObject *parent = nullptr);
    ~TdmMain() override;

    vdb::Session *SQLSession;
    vdb::Session *SessionTrace;

    // The logon over SQLSession, its dialog MainLogon: two retries, the database list
    // offered; and the window captions that tell whether the session is connected.
    vandrel::LogonController &logon() const { return *m_logon; }
    vandrel::LogonDialog *MainLogon() const;

    // The organisation context of the Multi-Org dialog: runs the block
    // dbms_application_info.set_client_info with its integer variable ORG_ID.
    vdb::DataSet *OrgFilterQry;
    // A result data set no control shows; start-up applies the query options to it.
    vdb::DataSet *dbsetGrid;
    // The result of Execute SQL shown in the grid of the Data page: fetch buffer 2500,
    // editable, fetched on demand, commit on post. Also runs the Connect button's
    // date-format statement.
    vdb::DataSet *dbsetGrid2;
    // The session statistics of the Statistics and Graph pages (fetch buffer 25).
    vdb::DataSet *dbsetSQLStat;
    // The explain plan's statements and plan rows (fetch buffer 2500).
    vdb::DataSet *dbsetDesc;
    // The saved queries offered above the pages (fetch buffer 25, all records).
    vdb::DataSet *dbsetQuery;
    // The TkProf page's traced run on SessionTrace (all records, counted).
    vdb::DataSet *dbsetTrace;

    static constexpr int ResultFetchBuffer = 2500;
    static constexpr int SmallFetchBuffer = 25;

private:
    vdb::DataSet *addDataSet(const char *name, vdb::Session *session);
    vandrel::LogonController *m_logon;
};

// The program's data module while it exists.
extern TdmMain *dmMain;

} // namespace query
