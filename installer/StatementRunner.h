#pragma once
#include <QString>
#include <QStringList>

namespace vdb {
class DataSet;
}

namespace installer {

// The road of every statement the installer sends (its SystemQuery): one statement given
// line by line. A refused statement raises the database's error (vdb::DatabaseError);
// run() returns the statement's return code, 0 when it succeeded without a warning.
// Tests put a recording runner in its place.
class StatementRunner {
public:
    virtual ~StatementRunner() = default;
    virtual int run(const QStringList &lines) = 0;
    // Whether the account (as the database spells it, upper case) holds the DBA role now.
    virtual bool holdsDba(const QString &account) = 0;
};

// The runner over the window's statement data set: its SQL text and variables are
// cleared, the lines added and the statement executed.
class DataSetStatementRunner : public StatementRunner {
public:
    DataSetStatementRunner(vdb::DataSet &systemQuery, vdb::DataSet &roleQuery);
    int run(const QStringList &lines) override;
    bool holdsDba(const QString &account) override;

private:
    vdb::DataSet &m_systemQuery;
    vdb::DataSet &m_roleQuery;
};

} // namespace installer
