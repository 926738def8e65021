#pragma once
#include "db/Backend.h"
#include "db/Session.h"

#include <QString>
#include <memory>

// What the query thread's and the grid request's tests share: a scratch schema space, a
// session on it whose statements fail on request, and a statement that runs until broken.

// Counts to a billion: runs until it is broken.
extern const QString LongStatement;

// A real connection whose prepare fails on request: "/*fail:L:P*/" in the text raises a
// database error at line L, position P; "/*other*/" raises an error that is not the
// database's. Everything else goes to the real connection.
class FaultyConnection : public vdb::Connection {
public:
    explicit FaultyConnection(std::unique_ptr<vdb::Connection> real) : m_real(std::move(real)) {}
    std::unique_ptr<vdb::Statement> prepare(const QString &sql) override;
    void interrupt() override { m_real->interrupt(); }
    void clearBreak() override { m_real->clearBreak(); }
    bool inTransaction() override { return m_real->inTransaction(); }
    void commit() override { m_real->commit(); }
    void rollback() override { m_real->rollback(); }
    void setSqlTrace(bool on) override { m_real->setSqlTrace(on); }
    void setOptimizerGoal(int goal) override { m_real->setOptimizerGoal(goal); }
    QString backendName() const override { return m_real->backendName(); }

private:
    std::unique_ptr<vdb::Connection> m_real;
};

// Writes the owners SYS (DUAL) and TEST (EMP with the rows 7369 SMITH and 7499 ALLEN)
// into the folder; fails the running test when that does not work.
void writeScratchOwners(const QString &folder);

// A session connected as TEST to that folder, over FaultyConnection.
std::unique_ptr<vdb::Session> connectScratchSession(const QString &folder);
