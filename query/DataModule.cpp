#include "DataModule.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "multiorg/MultiOrgStatements.h"
#include "shell/LogonController.h"
#include "shell/ProgramProfiles.h"

namespace query {

TdmMain *dmMain = nullptr;

namespace {

// The saved queries with their application's name, line by line (the comment line is
// part of the text).
const QStringList UserQueriesSql = {
    QStringLiteral("Select  A.*,"),
    QStringLiteral("            B.Application_Name "),
    QStringLiteral("From        Krv_User_Queries A,"),
    QStringLiteral("            Fnd_Application B"),
    QStringLiteral("Where 1=1"),
    QStringLiteral("And      A.Application_Id = B.Application_Id"),
    QStringLiteral("-- And      B.Language_Id = :LANGUAGE_ID"),
    QStringLiteral("Order    By B.Application_Name, A.Name"),
};

} // namespace

TdmMain::TdmMain(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmMain"));
    if (!dmMain)
        dmMain = this;

    SQLSession = new vdb::Session(this);
    SQLSession->setObjectName(QStringLiteral("SQLSession"));
    SessionTrace = new vdb::Session(this);
    SessionTrace->setObjectName(QStringLiteral("SessionTrace"));
    SessionTrace->setSqlTrace(false);
    // Grid queries run on the sessions in background threads while the window keeps
    // using them. No rollback on disconnect: Execute SQL reconnects before every
    // statement, and the work of the one before (an UPDATE) must survive that.
    for (vdb::Session *session : {SQLSession, SessionTrace}) {
        session->setThreadSafe(true);
        session->setRollbackOnDisconnect(false);
    }

    m_logon = new vandrel::LogonController(vandrel::queryEditorProfile(), SQLSession, this);

    OrgFilterQry = addDataSet("OrgFilterQry", SQLSession);
    OrgFilterQry->setSql(vandrel::OrgFilterBlockSql);
    OrgFilterQry->declareVariable(QString::fromLatin1(vandrel::OrgIdVariable), vdb::VariableType::Integer);

    dbsetGrid = addDataSet("dbsetGrid", SQLSession);

    dbsetGrid2 = addDataSet("dbsetGrid2", SQLSession);
    dbsetGrid2->setFetchBuffer(ResultFetchBuffer);
    dbsetGrid2->setReadOnly(false);
    dbsetGrid2->setQueryAllRecords(false);
    dbsetGrid2->setCountAllRecords(false);
    dbsetGrid2->setCommitOnPost(true);

    dbsetSQLStat = addDataSet("dbsetSQLStat", SQLSession);
    dbsetSQLStat->setFetchBuffer(SmallFetchBuffer);

    dbsetDesc = addDataSet("dbsetDesc", SQLSession);
    dbsetDesc->setFetchBuffer(ResultFetchBuffer);

    dbsetQuery = addDataSet("dbsetQuery", SQLSession);
    dbsetQuery->setFetchBuffer(SmallFetchBuffer);
    dbsetQuery->setQueryAllRecords(true);
    dbsetQuery->setSql(UserQueriesSql);

    dbsetTrace = addDataSet("dbsetTrace", SessionTrace);
    dbsetTrace->setQueryAllRecords(true);
    dbsetTrace->setCountAllRecords(true);
}

TdmMain::~TdmMain()
{
    // The data sets release their statements on the sessions before the sessions go.
    delete m_logon;
    qDeleteAll(findChildren<vdb::DataSet *>(Qt::FindDirectChildrenOnly));
    if (dmMain == this)
        dmMain = nullptr;
}

vandrel::LogonDialog *TdmMain::MainLogon() const { return m_logon->logonDialog(); }

vdb::DataSet *TdmMain::addDataSet(const char *name, vdb::Session *session)
{
    auto *dataSet = new vdb::DataSet(this);
    dataSet->setObjectName(QString::fromLatin1(name));
    dataSet->setSession(session);
    return dataSet;
}

} // namespace query

#include "moc_DataModule.cpp"
