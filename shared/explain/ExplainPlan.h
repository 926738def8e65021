#pragma once
#include <QString>
#include <QStringList>
#include <memory>

namespace vdb {
class DataSet;
class Session;
} // namespace vdb

namespace vandrel {

// The identifier of a plan whose statement the user gave no identifier of its own.
inline const QString NoStatementId = QStringLiteral("<None>");
// The widest identifier the plan table's STATEMENT_ID holds.
constexpr int StatementIdLength = 30;

// The identifier to explain under: the typed one, or NoStatementId when none was typed.
QString statementIdOf(const QString &typed);

// The explain plan of a statement, for any window that shows one (the query editor's
// Explain Plan page, the join builder's explain window):
//
//   vandrel::ExplainPlan explain(*session, *planDataSet);
//   const QStringList lines = explain.Explain(id, statementLines);
//
// Explain commits the session's open work, deletes the plan rows stored under the
// identifier, runs EXPLAIN PLAN of the statement into Krv_Plan_Table, opens the plan
// query in the plan data set (the one a grid shows) and commits, so that no lock on the
// plan table outlives the call; it returns the plan lines. The statement goes to the
// database as the user wrote it: bind variables in it stay unbound, as EXPLAIN PLAN
// takes them. The other statements run on a data set of their own on the same session,
// so that a failed EXPLAIN (an empty or wrong statement) leaves the plan data set, and
// the grid over it, showing the previous plan. Every failure raises
// (vdb::DatabaseError) after rolling back the delete: the previous plan's rows stay.
class ExplainPlan {
public:
    // plan: the data set that shows the plan rows; it is given the session.
    ExplainPlan(vdb::Session &session, vdb::DataSet &plan);
    ~ExplainPlan();
    ExplainPlan(const ExplainPlan &) = delete;
    ExplainPlan &operator=(const ExplainPlan &) = delete;

    // The plan query readPlan opens (explainsql::planQuery() unless set); another
    // window's may read more columns, keeping its QUERY_PLAN.
    void setPlanQuery(const QStringList &lines) { m_planQuery = lines; }

    // The whole procedure; returns the plan lines, one per plan row.
    QStringList Explain(const QString &statementId, const QStringList &statementLines);

    // Its steps, which commit nothing.
    void deletePlanRows(const QString &statementId);
    void explainInto(const QString &statementId, const QStringList &statementLines);
    // Opens the plan query for the identifier in the plan data set; returns its lines.
    QStringList readPlan(const QString &statementId);

    // The QUERY_PLAN of every row of an open plan data set, in order (a NULL gives an
    // empty line); the data set ends on its first row.
    static QStringList planLines(vdb::DataSet &plan);

private:
    void run(const QStringList &lines, const QString &statementId);
    void rollBackQuietly() noexcept;

    vdb::Session &m_session;
    vdb::DataSet &m_plan;
    std::unique_ptr<vdb::DataSet> m_commands;
    QStringList m_planQuery;
};

// One row of a plan table, as the plan query reads it.
struct PlanStep {
    int level = 1;    // the root (ID 0) is level 1
    QString position; // the place among its siblings; the root's holds the statement's cost
    QString operation;
    QString options;
    QString objectName;
    QString objectType;
};

// The plan line of a row, as the plan query's QUERY_PLAN gives it: the root reads
// " SELECT STATEMENT    Cost = 12", a row below it "  2.1 TABLE ACCESS FULL DUAL TABLE ",
// indented two blanks a level; empty parts keep the blanks around them. (The data layer
// trims the trailing blanks of a text it fetches, so a line read back ends at its last
// word.)
QString planLineText(const PlanStep &step);

} // namespace vandrel
