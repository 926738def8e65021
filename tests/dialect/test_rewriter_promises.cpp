// The rewriter's promises (fuzz/RewriterPromises.h) on the fuzzer's seed statements and
// on every input the fuzzer found, plus a table of small statements at the edges, and the
// Oracle forms the demo gives a meaning against SQLite statements written by hand.
#include "RewriterPromises.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTest>

class TestRewriterPromises : public QObject {
    Q_OBJECT
private slots:
    // Builds one row per file in the seed folder and one per file in the fuzz-cases folder, each
    // row named after its file, and then adds the hand-picked edge statements, so every row goes
    // through the same check.
    void promisesHold_data()
    {
        QTest::addColumn<QString>("sql");
        for (const char *dir : {"REWRITER_SEED_DIR", "REWRITER_FUZZ_CASES_DIR"}) {
            const QDir folder(vandrel::test::testPath(dir));
            for (const QString &name : folder.entryList(QDir::Files)) {
                // Markdown files in those folders are skipped rather than fed in as SQL.
                if (name.endsWith(QLatin1String(".md")))
                    continue;
                QFile file(folder.filePath(name));
                // A file that cannot be opened fails the data function instead of quietly dropping
                // its row.
                QVERIFY(file.open(QIODevice::ReadOnly));
                QTest::newRow(qPrintable(name)) << QString::fromUtf8(file.readAll());
            }
        }
        // A zero-length statement is the smallest input the promises must hold on.
        QTest::newRow("empty") << "";
        QTest::newRow("(+) alone") << "(+)";
        QTest::newRow("connect by alone") << "connect by";
        QTest::newRow("select then connect by") << "select connect by prior";
        // The opening parenthesis is never closed, so the rewriter sees a subquery and a (+) with
        // no end.
        QTest::newRow("unclosed subquery with (+)") << "select * from (select 1 from a, b where a.x = b.x(+)";
        QTest::newRow("(+) after WHERE at the end") << "select 1 from a, b where b.x(+)";
        QTest::newRow("hierarchy without FROM") << "select level connect by prior x = y";
        QTest::newRow("plain statement") << "select a.x, b.y from a, b where a.x = b.y and a.z > 3 order by 1";
    }
    void promisesHold()
    {
        QFETCH(QString, sql);
        // An empty result means every promise held; otherwise the text names the broken promise
        // and becomes the failure message.
        const QString broken = vdb::sqlite::fuzzing::checkRewriterPromises(sql);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }

    // On T (X NUMBER, D DATE, S VARCHAR2) and U (X VARCHAR2, N NUMBER), NULLs and CJK text
    // included (fuzz/RewriterRows.cpp).
    void oracleFormsReturnTheHandWrittenRows_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("sqlite");
        QTest::newRow("(+) is a left join") << "select t.s, u.x from t, u where t.x = u.n(+)"
                                            << "select t.s, u.x from t left join u on t.x = u.n";
        QTest::newRow("(+) on the left side") << "select t.s, u.x from t, u where u.n(+) = t.x and t.x > 0"
                                              << "select t.s, u.x from t left join u on u.n = t.x where t.x > 0";
        QTest::newRow("(+) with a constant on the outer table")
            << "select t.s, u.x from t, u where t.x = u.n(+) and u.x(+) = 'ab'"
            << "select t.s, u.x from t left join u on t.x = u.n and u.x = 'ab'";
        QTest::newRow("|| counts NULL as empty") << "select s || '-' || x from t"
                                                 << "select ifnull(s, '') || '-' || ifnull(x, '') from t";
        // With s || null, a NULL or empty s gives NULL and any other s gives s, which is what
        // nullif(ifnull(s, ''), '') yields.
        QTest::newRow("|| of NULLs is NULL") << "select x, s || null from t"
                                             << "select x, nullif(ifnull(s, ''), '') from t";
        QTest::newRow("|| binds like +") << "select n + 1 || 'x' from u"
                                         << "select ifnull(n + 1, '') || 'x' from u";
        // In the second form 7 / 2 is 3.5 and n is divided by 2.0, so a fraction is not cut off as
        // it is in integer division.
        QTest::newRow("/ keeps the fraction") << "select n, n / 2, 7 / 2 from u"
                                              << "select n, n / 2.0, 3.5 from u";
        // d - 1 < d holds for every non-NULL d, so only the rows whose d is NULL drop out.
        QTest::newRow("date minus days") << "select s from t where d - 1 < d"
                                         << "select s from t where d is not null";
    }
    void oracleFormsReturnTheHandWrittenRows()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, sqlite);
        // An empty result means both statements returned the same rows; otherwise it describes
        // where they differ.
        const QString differs = vdb::sqlite::fuzzing::compareWithHandWritten(oracle, sqlite);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
};

QTEST_MAIN(TestRewriterPromises)
#include "test_rewriter_promises.moc"
