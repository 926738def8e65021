// The rewriter's promises (fuzz/RewriterPromises.h) on the fuzzer's seed statements and
// on every input the fuzzer found, plus a table of small statements at the edges.
#include "RewriterPromises.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTest>

class TestRewriterPromises : public QObject {
    Q_OBJECT
private slots:
    void promisesHold_data()
    {
        QTest::addColumn<QString>("sql");
        for (const char *dir : {"REWRITER_SEED_DIR", "REWRITER_FUZZ_CASES_DIR"}) {
            const QDir folder(vandrel::test::testPath(dir));
            for (const QString &name : folder.entryList(QDir::Files)) {
                if (name.endsWith(QLatin1String(".md")))
                    continue;
                QFile file(folder.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                QTest::newRow(qPrintable(name)) << QString::fromUtf8(file.readAll());
            }
        }
        QTest::newRow("empty") << "";
        QTest::newRow("(+) alone") << "(+)";
        QTest::newRow("connect by alone") << "connect by";
        QTest::newRow("select then connect by") << "select connect by prior";
        QTest::newRow("unclosed subquery with (+)") << "select * from (select 1 from a, b where a.x = b.x(+)";
        QTest::newRow("(+) after WHERE at the end") << "select 1 from a, b where b.x(+)";
        QTest::newRow("hierarchy without FROM") << "select level connect by prior x = y";
        QTest::newRow("plain statement") << "select a.x, b.y from a, b where a.x = b.y and a.z > 3 order by 1";
    }
    void promisesHold()
    {
        QFETCH(QString, sql);
        const QString broken = vdb::sqlite::fuzzing::checkRewriterPromises(sql);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
};

QTEST_MAIN(TestRewriterPromises)
#include "test_rewriter_promises.moc"
