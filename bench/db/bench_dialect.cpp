// The cost of the Oracle dialect on the demo backend: an outer join written with (+)
// over two tables of 100,000 rows against the same LEFT JOIN written by hand, and a
// CONNECT BY over a tree of 10,000 nodes against the recursive query written by hand.
// Both forms run through the same data set (all rows fetched); each is timed eleven
// times, alternating which goes first, and the medians compared. The rewritten statement must get the
// same plan as the hand-written one: the plans are written with EXPLAIN PLAN and
// compared step by step first (a difference fails the benchmark). Prints
// "dialect_outer_join ratio=<rewritten / hand-written> target=1.05" and
// "dialect_connect_by ratio=<...> target=1.2".
#include "DbFixture.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int runs = 11;
constexpr int joinRows = 100000;
constexpr int treeNodes = 10000;

void fill(vdb::Session &s)
{
    s.execute(QStringLiteral("create table orders_a (id integer primary key, k integer, v varchar2(20))"));
    s.execute(QStringLiteral("create table lines_b (id integer primary key, a_id integer, w varchar2(20))"));
    s.execute(QStringLiteral("create index lines_b_a on lines_b (a_id)"));
    // Every other order has a line, so the outer join keeps half its rows without one.
    s.execute(QStringLiteral("insert into orders_a with recursive n(i) as (select 1 union all select i + 1 from n "
                             "where i < %1) select i, i % 97, 'order ' || i from n").arg(joinRows));
    s.execute(QStringLiteral("insert into lines_b with recursive n(i) as (select 1 union all select i + 1 from n "
                             "where i < %1) select i, case when i % 2 = 0 then i end, 'line ' || i from n").arg(joinRows));
    s.execute(QStringLiteral("create table tree_nodes (id integer primary key, parent_id integer, name varchar2(20))"));
    s.execute(QStringLiteral("create index tree_nodes_parent on tree_nodes (parent_id)"));
    // Ten children a node. The statement is Oracle's, whose division does not truncate:
    // without trunc, the parents would be fractions and the tree a chain of five nodes.
    s.execute(QStringLiteral("insert into tree_nodes with recursive n(i) as (select 0 union all select i + 1 from n "
                             "where i < %1) select i, case when i > 0 then trunc((i - 1) / 10) end, 'node ' || i from n")
                  .arg(treeNodes - 1));
    s.execute(QStringLiteral("create table bench_plan (statement_id varchar2(30), timestamp date, operation "
                             "varchar2(30), options varchar2(255), object_owner varchar2(30), object_name varchar2(30), "
                             "object_type varchar2(30), id number, parent_id number, position number, cost number, "
                             "cardinality number, bytes number)"));
    s.commit();
}

int fetchAll(vdb::Session &s, const QString &sql)
{
    vdb::DataSet ds;
    ds.setSession(&s);
    ds.setSqlText(sql);
    ds.setQueryAllRecords(true);
    ds.open();
    return ds.recordCount();
}

QStringList planOf(vdb::Session &s, const QString &sql)
{
    s.execute(QStringLiteral("delete from bench_plan"));
    s.execute(QStringLiteral("explain plan set statement_id = 'b' into bench_plan for ") + sql);
    vdb::DataSet ds;
    ds.setSession(&s);
    ds.setSqlText(QStringLiteral("select operation, options, object_name from bench_plan where id > 0 order by id"));
    ds.setQueryAllRecords(true);
    ds.open();
    QStringList steps;
    for (int r = 0; r < ds.recordCount(); ++r)
        steps << ds.text(r, 0) + u' ' + ds.text(r, 2) + u' ' + ds.text(r, 1);
    s.rollback();
    return steps;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The ratio of the medians, or a negative number when the two forms disagree or do not
// return the rows the measure is about.
double compare(vdb::Session &s, const char *name, const QString &rewritten, const QString &handWritten,
               bool samePlan, int expectedRows)
{
    const QStringList rewrittenPlan = planOf(s, rewritten);
    const QStringList handPlan = planOf(s, handWritten);
    if (samePlan && rewrittenPlan != handPlan) {
        std::fprintf(stderr, "%s: the plans differ:\n  rewritten:    %s\n  hand-written: %s\n", name,
                     qPrintable(rewrittenPlan.join(QStringLiteral(" | "))), qPrintable(handPlan.join(QStringLiteral(" | "))));
        return -1;
    }
    std::vector<double> a, b;
    int rowsA = 0, rowsB = 0;
    auto timed = [&](const QString &sql, int &rows, std::vector<double> &times) {
        const auto start = Clock::now();
        rows = fetchAll(s, sql);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    // Alternating which form goes first, so neither always finds the cache warmed by the other.
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            timed(rewritten, rowsA, a);
            timed(handWritten, rowsB, b);
        } else {
            timed(handWritten, rowsB, b);
            timed(rewritten, rowsA, a);
        }
    }
    if (rowsA != rowsB || rowsA != expectedRows) {
        std::fprintf(stderr, "%s: %d rows against %d, %d expected\n", name, rowsA, rowsB, expectedRows);
        return -1;
    }
    std::fprintf(stderr, "%s: %d rows, rewritten %.1f ms, hand-written %.1f ms (medians of %d)\n", name, rowsA,
                 median(a), median(b), runs);
    return median(a) / median(b);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        auto db = makeTestDatabase(QStringLiteral("sqlite"));
        vdb::Session &s = *db->session;
        fill(s);
        const double outer = compare(
            s, "dialect_outer_join", QStringLiteral("select a.id, a.v, b.w from orders_a a, lines_b b where a.id = b.a_id (+)"),
            QStringLiteral("select a.id, a.v, b.w from orders_a a left join lines_b b on a.id = b.a_id"), true, joinRows);
        // The hand-written hierarchy: a recursive query, deepest level first for the
        // depth-first order and siblings in the table's row order, as one writes it for
        // SQLite.
        const double hierarchy = compare(
            s, "dialect_connect_by",
            QStringLiteral("select id, name, level from tree_nodes start with parent_id is null "
                           "connect by prior id = parent_id"),
            QStringLiteral("with recursive h(id, name, parent_id, lvl, r) as (select id, name, parent_id, 1, rowid "
                           "from tree_nodes where parent_id is null union all select n.id, n.name, n.parent_id, "
                           "h.lvl + 1, n.rowid from h join tree_nodes n on h.id = n.parent_id order by 4 desc, 5) "
                           "select id, name, lvl from h"),
            false, treeNodes);
        std::printf("dialect_outer_join ratio=%.3f target=1.05\n", outer);
        std::printf("dialect_connect_by ratio=%.3f target=1.2\n", hierarchy);
        return outer < 0 || hierarchy < 0 ? 1 : 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_dialect: %s\n", e.what());
        return 1;
    }
}
