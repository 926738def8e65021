// Parts of the database layer that need no database: sessions over a recording backend,
// display texts, and the reading of a query's single table.
#include "core/PoolPoisoning.h"
#include "db/DisplayFormat.h"
#include "db/ExactNumber.h"
#include "db/SegmentMemory.h"
#include "db/Session.h"
#include "db/SqlLexer.h"
#include "db/SqlShape.h"

#include "support/ChildRun.h"

#include <QSignalSpy>
#include <QTest>
#include <vector>

using namespace vdb;

namespace {

// A connection that only records what the session asks of it.
struct Recorder {
    // Each commit, rollback, trace or goal call the session makes is appended here as text, in
    // call order, so a test can compare the exact sequence against a list.
    QStringList calls;
    // Counted up in the constructor, so it equals the number of connections the session's factory
    // has built; a reconnect makes it 2.
    int connections = 0;
    int interrupts = 0;
};

// Only option, commit, rollback and interrupt calls are recorded; prepare throws, so any session
// path that prepares a statement fails with DatabaseError, and inTransaction always answers false.
class RecordingConnection : public Connection {
public:
    explicit RecordingConnection(Recorder &recorder) : m_recorder(recorder) { ++m_recorder.connections; }
    std::unique_ptr<Statement> prepare(const QString &) override { throw DatabaseError(QStringLiteral("no statements")); }
    void interrupt() override { ++m_recorder.interrupts; }
    bool inTransaction() override { return false; }
    void commit() override { m_recorder.calls.append(QStringLiteral("commit")); }
    void rollback() override { m_recorder.calls.append(QStringLiteral("rollback")); }
    // The bool goes through QString::arg as an integer, so setSqlTrace(true) is recorded as "trace
    // 1", the text the tests expect.
    void setSqlTrace(bool on) override { m_recorder.calls.append(QStringLiteral("trace %1").arg(on)); }
    void setOptimizerGoal(int goal) override { m_recorder.calls.append(QStringLiteral("goal %1").arg(goal)); }
    QString backendName() const override { return QStringLiteral("Recording"); }

private:
    // A reference, so the Recorder must outlive every connection; each test declares its Recorder
    // before its Session, so the session and its connection are destroyed first.
    Recorder &m_recorder;
};

} // namespace

class TestDbUnits : public QObject {
    Q_OBJECT
private slots:
    void freedSegmentMemoryIsReusedWithinItsLimit()
    {
        namespace sm = vdb::segmentmemory;
        // Retained memory is process-wide and may hold blocks from earlier use, so the checks
        // compare against this starting amount, not against zero.
        const std::size_t before = sm::retained();
        // A freed block goes to the next request of about its size, not to a much smaller one.
        void *block = sm::take(100000);
        sm::give(block, 100000);
        QVERIFY(sm::retained() > before);
        // A 20000-byte request must not be served by the freed 100000-byte block, even though the
        // block would fit it.
        void *small = sm::take(20000);
        QVERIFY(small != block);
        // A 90000-byte request is close enough in size to get the freed 100000-byte block back.
        QCOMPARE(sm::take(90000), block);
        sm::give(block, 90000);
        sm::give(small, 20000);
        // Small blocks are the heap's business.
        const std::size_t kept = sm::retained();
        // A 100-byte block is given back without adding to the retained amount.
        sm::give(sm::take(100), 100);
        QCOMPARE(sm::retained(), kept);
        // What passes the limit goes back to the system.
        std::vector<void *> blocks;
        // The loop keeps taking 8 MiB blocks while the running total is at most the limit, so more
        // than the limit is taken; for a 64 MiB limit, totals 0 through 64 pass, giving 9 blocks
        // or 72 MiB.
        for (std::size_t total = 0; total <= sm::RetainedLimit; total += 8 << 20)
            blocks.push_back(sm::take(8 << 20));
        for (void *b : blocks)
            sm::give(b, 8 << 20);
        // Giving all of them back must leave no more than the limit kept, so the excess went back
        // to the system.
        QVERIFY(sm::retained() <= sm::RetainedLimit);
    }

    // Kept segment memory is still freed memory to AddressSanitizer: a row buffer read
    // after its segment went back to the pool is reported, not read quietly.
    void keptSegmentMemoryUsedAfterFreeIsReported()
    {
        // Without poisoned kept memory the bad read below would succeed quietly, so the case is
        // skipped.
        if (!vandrel::pool::KeptMemoryIsPoisoned)
            QSKIP("Only AddressSanitizer sees a use of freed memory.");
        namespace sm = vdb::segmentmemory;
        // The case runs a second time in a child; only the child does the bad read, since it is
        // expected to end there.
        if (vandrel::test::inChildRun()) {
            // Volatile keeps the compiler from dropping the write and the later read of the freed
            // block.
            auto *block = static_cast<volatile char *>(sm::take(100000));
            block[50000] = 'x';
            sm::give(const_cast<char *>(block), 100000);
            const char seen = block[50000]; // the use after free: reported, the child ends
            // Reached only if the read was not reported, which makes the child's run fail.
            QCOMPARE(seen, 'x');
            return;
        }
        // This branch runs in the parent, which does not touch the freed memory itself.
        VERIFY_CHILD_REPORTS_USE_AFTER_FREE();
    }

    void optionsApplyAtEveryConnect()
    {
        Recorder recorder;
        Session session;
        LogonValues seen;
        // The factory captures by reference, so the test sees the logon values the session hands
        // over at each connect.
        session.setConnectionFactory([&](const LogonValues &logon) {
            seen = logon;
            return std::make_unique<RecordingConnection>(recorder);
        });
        session.setLogon({QStringLiteral("scott"), QStringLiteral("tiger"), QStringLiteral("ORCL")});
        // Not connected yet, so nothing is recorded; the option is applied at connect, trace
        // before goal.
        session.setSqlTrace(true); // stored while not connected
        session.setOptimizerGoal(1);
        QSignalSpy connected(&session, &Session::connected);
        session.connect();
        QCOMPARE(connected.count(), 1);
        QCOMPARE(seen.username, QStringLiteral("scott"));
        QCOMPARE(session.backendName(), QStringLiteral("Recording"));
        QCOMPARE(recorder.calls, QStringList({"trace 1", "goal 1"}));
        // Recorded at once as "goal 2" because a connection exists.
        session.setOptimizerGoal(2); // applied at once while connected
        // A second connection comes from the factory and gets the stored options again, trace then
        // goal, which makes the five-entry list checked next.
        session.reconnect();
        QCOMPARE(recorder.connections, 2);
        QCOMPARE(recorder.calls, QStringList({"trace 1", "goal 1", "goal 2", "trace 1", "goal 2"}));
        QVERIFY(session.isConnected());
    }

    void refusedConnectLeavesTheSessionClosed()
    {
        Session session;
        // The return type is written out because a lambda that only throws could not otherwise
        // deduce std::unique_ptr<Connection>.
        session.setConnectionFactory([](const LogonValues &) -> std::unique_ptr<Connection> {
            throw DatabaseError(QStringLiteral("logon refused"), 1017);
        });
        QSignalSpy connected(&session, &Session::connected);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, session.connect());
        QVERIFY(!session.isConnected());
        QCOMPARE(connected.count(), 0);
        // With no connection, commit throws instead of doing nothing.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, session.commit());
        QVERIFY(!session.inTransaction());
        // Must neither throw nor fail when no connection exists.
        session.breakExecution(); // nothing runs: nothing happens
    }

    void breakReachesOnlyARunningStatement()
    {
        Recorder recorder;
        Session session;
        session.setConnectionFactory([&](const LogonValues &) { return std::make_unique<RecordingConnection>(recorder); });
        session.connect();
        // Nothing is executing, so no interrupt reaches the connection.
        session.breakExecution();
        QCOMPARE(recorder.interrupts, 0);
        session.beginExecution();
        QVERIFY(session.isExecuting());
        // Between beginExecution and endExecution the break is passed on, once.
        session.breakExecution();
        session.endExecution();
        QCOMPARE(recorder.interrupts, 1);
        QVERIFY(!session.isExecuting());
    }

    void floatTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("below one") << 0.25 << "0.25";
        QTest::newRow("negative") << -0.5 << "-0.5";
        QTest::newRow("small") << 0.00001 << "0.00001";
        // The sum is not exactly 0.3 in binary, yet the expected text is "0.3".
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("money") << 1234567.89 << "1234567.89";
        // A large whole number is written out in full, while the tiny value below comes out in
        // exponent form.
        QTest::newRow("large whole") << 1e20 << "100000000000000000000";
        QTest::newRow("tiny") << 1e-12 << "1e-12";
    }
    void floatTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatFloat(value), expected);
    }

    // A number's text as the database gives it reads as the cell keeps it: a whole
    // number in 64 bits, a double where the double holds the value, else its digits.
    void decimalTextsKeepTheirValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("whole") << QByteArray("7369") << QVariant(qlonglong(7369));
        // One past 2^53, which a double cannot hold exactly, so it must stay a qlonglong.
        QTest::newRow("past 2^53") << QByteArray("9007199254740993") << QVariant(qlonglong(9007199254740993));
        QTest::newRow("largest 64-bit") << QByteArray("9223372036854775807") << QVariant(qlonglong(9223372036854775807));
        // One past the largest 64-bit value, so only the digits can keep it.
        QTest::newRow("past 64 bits") << QByteArray("9223372036854775808") << QVariant(QStringLiteral("9223372036854775808"));
        QTest::newRow("38 digits") << QByteArray("-12345678901234567890123456789012345678")
                                   << QVariant(QStringLiteral("-12345678901234567890123456789012345678"));
        QTest::newRow("fraction") << QByteArray("1234.5678") << QVariant(1234.5678);
        QTest::newRow("leading point") << QByteArray("-.5") << QVariant(-0.5);
        QTest::newRow("trailing zeros") << QByteArray("12.500") << QVariant(12.5);
        // Only zeros after the point, so the value is whole and becomes a qlonglong, not a double.
        QTest::newRow("whole with zeros after the point") << QByteArray("42.000") << QVariant(qlonglong(42));
        // Eighteen whole digits plus a fraction are more than a double keeps exactly, so the
        // digits stay as text.
        QTest::newRow("minor units past a double") << QByteArray("123456789012345678.25")
                                                   << QVariant(QStringLiteral("123456789012345678.25"));
        QTest::newRow("tiny, exponent") << QByteArray("1.5E-20") << QVariant(1.5e-20);
        QTest::newRow("huge, exponent") << QByteArray("1E+40") << QVariant(1e40);
        QTest::newRow("blanks") << QByteArray(" 0 ") << QVariant(qlonglong(0));
        // Text that is not a number in full gives an invalid QVariant.
        QTest::newRow("no number") << QByteArray("4 apples") << QVariant();
    }
    void decimalTextsKeepTheirValue()
    {
        QFETCH(QByteArray, text);
        QFETCH(QVariant, expected);
        const QVariant number = numberFromDecimalText(text);
        // The types are compared first because QVariant equality can match numbers of different
        // types, such as a qlonglong 42 and a double 42.
        QCOMPARE(number.metaType(), expected.metaType());
        QCOMPARE(number, expected);
    }

    void dateTextsFollowTheDisplayFormat()
    {
        const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
        const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(formatDateTime(midnight), QStringLiteral("03/05/2024"));
        QCOMPARE(formatDateTime(afternoon), QStringLiteral("03/05/2024 14:07:09"));
        QCOMPARE(parseDisplayDate(QStringLiteral("03/05/2024 14:07:09")), afternoon);
        // Single-digit month and day are accepted, and a missing time means midnight.
        QCOMPARE(parseDisplayDate(QStringLiteral("3/5/2024")), midnight);
        QVERIFY(!parseDisplayDate(QStringLiteral("yesterday")).isValid());
        setDateDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(formatDateTime(midnight), QStringLiteral("05.03.2024"));
        QCOMPARE(parseDisplayDate(QStringLiteral("05.03.2024")), midnight);
        // The format is global state, so it is set back to keep later cases on the default.
        setDateDisplayFormat(QString()); // back to the default
        QCOMPARE(dateDisplayFormat(), QStringLiteral("MM/dd/yyyy"));
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("sql");
        // Each token becomes its kind letter, a colon and its text, such as "M::b1" for the marker
        // :b1.
        QTest::addColumn<QStringList>("tokens"); // kind letter + text
        QTest::newRow("words and symbols")
            << "select a.x||'y' from t where n >= 1.5e3"
            << QStringList{"I:select", "I:a", "S:.", "I:x", "S:||", "L:'y'", "I:from", "I:t", "I:where", "I:n", "S:>=", "N:1.5e3"};
        // Markers inside comments and literals are not markers, and doubled quotes stay inside one
        // literal.
        QTest::newRow("comments vanish, literals stay whole")
            << "x -- :a 'b\n/* :c */ 'it''s :d' \"Q\"\"x\""
            << QStringList{"I:x", "L:'it''s :d'", "Q:\"Q\"\"x\""};
        // "::" and ":=" are symbols, while a colon directly before a name starts a marker, and #
        // belongs to the marker name.
        QTest::newRow("markers, not casts or assignments")
            << "a::int := :b1 + :c#"
            << QStringList{"I:a", "S:::", "I:int", "S::=", "M::b1", "S:+", "M::c#"};
        QTest::newRow("names with # and $") << "obj# v$session" << QStringList{"I:obj#", "I:v$session"};
        QTest::newRow("unterminated literal runs to the end") << "x = 'abc" << QStringList{"I:x", "S:=", "L:'abc"};
        QTest::newRow("q literal holding an apostrophe and a marker")
            << "x = q'[don't :a]' and y = :b"
            << QStringList{"I:x", "S:=", "L:q'[don't :a]'", "I:and", "I:y", "S:=", "M::b"};
        QTest::newRow("national literals") << "N'a'||nq'{b}'" << QStringList{"L:N'a'", "S:||", "L:nq'{b}'"};
        // A name ending in n or q before a quote is still a name, and the quote starts a plain
        // literal.
        QTest::newRow("names ending in n or q") << "sin'a' faq" << QStringList{"I:sin", "L:'a'", "I:faq"};
    }
    void tokens()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, tokens);
        QStringList seen;
        for (const SqlToken &t : tokenizeSql(sql)) {
            // The letters follow the order of SqlToken's kinds; adding or reordering kinds changes
            // every expected row.
            const char kind = "IQLNMS"[int(t.kind)];
            // A token's text is taken from the sql string passed in, so the same string must be
            // given back.
            seen.append(QLatin1Char(kind) + QStringLiteral(":") + t.text(sql).toString());
        }
        QCOMPARE(seen, tokens);
    }

    void singleTableOfQuery_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("owner, alias") << "Select A.RowId,\n       A.*\nFrom\nAP.AP_INVOICES_ALL A\nWhere 1=1" << "AP.AP_INVOICES_ALL";
        QTest::newRow("plain") << "select rowid, x from emp order by x" << "emp";
        QTest::newRow("sub-query in select list") << "select a.rowid, (select 1 from dual) from emp a" << "emp";
        // An empty expected table means the query does not read a single plain table.
        QTest::newRow("join by comma") << "select a.rowid from emp a, dept b" << "";
        QTest::newRow("join keyword") << "select a.rowid from emp a join dept b on 1=1" << "";
        QTest::newRow("union") << "select rowid from emp union select rowid from dept" << "";
        QTest::newRow("distinct") << "select distinct rowid from emp" << "";
        QTest::newRow("group by") << "select max(rowid) from emp group by deptno" << "";
        QTest::newRow("from a sub-query") << "select * from (select rowid from emp)" << "";
        // A quoted name comes back with its quotes.
        QTest::newRow("quoted") << "select rowid from \"Odd Table\" t where 1=1" << "\"Odd Table\"";
    }
    void singleTableOfQuery()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        // The namespace is written out because the slot has the same name and would hide the free
        // function.
        QCOMPARE(vdb::singleTableOfQuery(sql), table);
    }
};

QTEST_MAIN(TestDbUnits)
#include "test_db_units.moc"
