// The ODBC data set against a real server: a throw-away PostgreSQL of its own, reached
// through psqlODBC. The same table is read whole by a data set (fetch buffer 2500) and by
// a raw ODBC loop with bound row arrays (1000 rows a call), over the same connection
// string, best of three runs each in CPU time of this thread: the server's work and the
// network are outside both, so the ratio is the layer's own cost. Prints
// "fetch_odbc_server_200k ratio=<data set / raw> target=1.3".
#include "LocalPostgresServer.h"
#include "ThreadClock.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/odbc/OdbcConnectionString.h"

#include <QCoreApplication>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace {

constexpr int TableRows = 200000;
constexpr SQLULEN ArrayRows = 1000;
constexpr SQLLEN LabelCharacters = 64;

const QString Query = QStringLiteral("select id, label, amount, stamp from bench_rows");

struct RawResult {
    double seconds = 0;
    qint64 rows = 0;
};

bool succeeded(SQLRETURN rc)
{
    return SQL_SUCCEEDED(rc);
}

// Reads every row with row arrays bound to the four columns; every value is looked at.
RawResult rawLoop(const QString &connectionString)
{
    RawResult result;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const std::u16string text = connectionString.toStdU16String();
    if (!succeeded(SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(text.c_str())),
                                     SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        std::fprintf(stderr, "raw ODBC logon failed\n");
        return result;
    }
    // As the layer does: manual commit.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);

    std::vector<SQLBIGINT> ids(ArrayRows);
    std::vector<SQLWCHAR> labels(ArrayRows * LabelCharacters);
    std::vector<double> amounts(ArrayRows);
    std::vector<SQL_TIMESTAMP_STRUCT> stamps(ArrayRows);
    std::vector<SQLLEN> idLength(ArrayRows), labelLength(ArrayRows), amountLength(ArrayRows), stampLength(ArrayRows);
    SQLULEN fetched = 0;

    const double started = bench::threadSeconds();
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(ArrayRows), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLBindCol(stmt, 1, SQL_C_SBIGINT, ids.data(), 0, idLength.data());
    SQLBindCol(stmt, 2, SQL_C_WCHAR, labels.data(), LabelCharacters * SQLLEN(sizeof(SQLWCHAR)), labelLength.data());
    SQLBindCol(stmt, 3, SQL_C_DOUBLE, amounts.data(), 0, amountLength.data());
    SQLBindCol(stmt, 4, SQL_C_TYPE_TIMESTAMP, stamps.data(), sizeof(SQL_TIMESTAMP_STRUCT), stampLength.data());
    const std::u16string sql = Query.toStdU16String();
    qint64 checksum = 0;
    if (succeeded(SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(sql.c_str())), SQL_NTS))) {
        while (succeeded(SQLFetch(stmt))) {
            for (SQLULEN row = 0; row < fetched; ++row) {
                checksum += ids[row] + qint64(amounts[row]) + stamps[row].minute;
                checksum += labelLength[row] > 0 ? labels[row * LabelCharacters] : 0;
            }
            result.rows += qint64(fetched);
        }
    }
    result.seconds = bench::threadSeconds() - started;
    if (checksum == 42)
        std::fprintf(stderr, " ");
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return result;
}

// Reads every row through a data set, as a grid asking for all rows does.
RawResult dataSetLoop(vdb::Session &session)
{
    RawResult result;
    vdb::DataSet ds;
    ds.setSession(&session);
    ds.setFetchBuffer(2500);
    ds.setSqlText(Query);
    const double started = bench::threadSeconds();
    ds.open();
    while (ds.fetchMore() > 0) {
    }
    result.seconds = bench::threadSeconds() - started;
    result.rows = ds.recordCount();
    ds.close();
    session.rollback();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vandrel::testing::LocalPostgresServer server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_fetch_server: no PostgreSQL server: %s\n", qPrintable(server.why()));
        return 1;
    }
    vdb::Session session;
    session.setLogon(server.logon());
    try {
        session.connect();
        session.execute(QStringLiteral("create table bench_rows as select g as id, 'Zeile ' || g || ' 東京' as label, "
                                       "g * 1.25::float8 as amount, timestamp '2020-01-01' + g * interval '1 minute' "
                                       "as stamp from generate_series(1, %1) g")
                            .arg(TableRows));
        session.commit();
        const QString connection = vdb::odbc::connectionString(server.logon());
        double raw = 0, layer = 0;
        qint64 rawRows = 0, layerRows = 0;
        for (int run = 0; run < 3; ++run) {
            const RawResult r = rawLoop(connection);
            const RawResult d = dataSetLoop(session);
            if (run == 0 || r.seconds < raw)
                raw = r.seconds;
            if (run == 0 || d.seconds < layer)
                layer = d.seconds;
            rawRows = r.rows;
            layerRows = d.rows;
        }
        if (rawRows != TableRows || layerRows != TableRows) {
            std::fprintf(stderr, "bench_fetch_server: rows read: raw %lld, data set %lld, of %d\n",
                         static_cast<long long>(rawRows), static_cast<long long>(layerRows), TableRows);
            return 1;
        }
        std::printf("fetch_odbc_server_%dk ratio=%.3f target=1.3 (raw %.3f s, ODBC data set %.3f s, %d rows)\n",
                    TableRows / 1000, layer / raw, raw, layer, TableRows);
    } catch (const vdb::DatabaseError &e) {
        std::fprintf(stderr, "bench_fetch_server: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
