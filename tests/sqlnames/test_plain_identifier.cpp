// The check for names that must stand in a statement's text.
#include "sqlnames/PlainIdentifier.h"

#include <QTest>

// The rows fix the limits: a first character that is an ASCII letter, letters, digits, '_', '$'
// and '#' after it, at most 30 characters, and nothing else.
class TestPlainIdentifier : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("table") << "EMP" << true;
        QTest::newRow("lower case") << "emp" << true;
        QTest::newRow("one letter") << "A" << true;
        // 'A' plus 29 nines is 30 characters, the longest accepted; the next row is one longer and
        // is refused.
        QTest::newRow("30 characters") << QString(u'A') + QString(29, u'9') << true;
        QTest::newRow("31 characters") << QString(u'A') + QString(30, u'9') << false;
        QTest::newRow("leading digit") << "1EMP" << false;
        QTest::newRow("leading underscore") << "_EMP" << false;
        QTest::newRow("dollar and hash inside") << "V$SESSION#2" << true;
        QTest::newRow("leading dollar") << "$EMP" << false;
        QTest::newRow("leading hash") << "#EMP" << false;
        QTest::newRow("underscore and digits") << "AP_INVOICES_ALL_2" << true;
        QTest::newRow("quote") << "EMP'" << false;
        QTest::newRow("double quote") << "\"EMP\"" << false;
        QTest::newRow("blank inside") << "EMP X" << false;
        QTest::newRow("trailing blank") << "EMP " << false;
        QTest::newRow("dot") << "SCOTT.EMP" << false;
        QTest::newRow("comment") << "EMP--" << false;
        QTest::newRow("statement end") << "EMP;DROP" << false;
        QTest::newRow("empty") << "" << false;
        // Only ASCII letters count, so Ä is refused even though it is a letter.
        QTest::newRow("non-ASCII letter") << QStringLiteral("EMPÄ") << false;
        QTest::newRow("line break") << "EMP\nX" << false;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainIdentifier(name), plain);
    }
};

QTEST_GUILESS_MAIN(TestPlainIdentifier)
#include "test_plain_identifier.moc"
