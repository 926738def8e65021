#pragma once
#include "db/Backend.h"

#include <memory>

namespace vandrel::testing {

// A connection that hands every call to the connection it wraps; a test derives from it
// to watch or answer some statements itself (by overriding prepare) and lets the rest
// reach the database.
class WrappedConnection : public vdb::Connection {
public:
    explicit WrappedConnection(std::unique_ptr<vdb::Connection> inner) : m_inner(std::move(inner)) {}
    std::unique_ptr<vdb::Statement> prepare(const QString &sql) override { return m_inner->prepare(sql); }
    void interrupt() override { m_inner->interrupt(); }
    bool inTransaction() override { return m_inner->inTransaction(); }
    void commit() override { m_inner->commit(); }
    void rollback() override { m_inner->rollback(); }
    void setSavepoint(const QString &name) override { m_inner->setSavepoint(name); }
    void rollbackToSavepoint(const QString &name) override { m_inner->rollbackToSavepoint(name); }
    void releaseSavepoint(const QString &name) override { m_inner->releaseSavepoint(name); }
    QString rowIdExpression() const override { return m_inner->rowIdExpression(); }
    void setSqlTrace(bool on) override { m_inner->setSqlTrace(on); }
    void setOptimizerGoal(int goal) override { m_inner->setOptimizerGoal(goal); }
    QString backendName() const override { return m_inner->backendName(); }

protected:
    vdb::Connection &inner() { return *m_inner; }

private:
    std::unique_ptr<vdb::Connection> m_inner;
};

} // namespace vandrel::testing
