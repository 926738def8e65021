// The text rules of the source pane, the error pane and the column list.
#include "source/SourceText.h"

#include <QTest>

using namespace hub::sourcetext;

// Only pure text functions are called, with no session or widgets, so a GUI-less main is enough.
class TestSourceText : public QObject {
    Q_OBJECT
private slots:
    void lineBreakRemoval_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LF") << "  x := 1;\n" << "  x := 1;";
        QTest::newRow("CR LF") << "  x := 1;\r\n" << "  x := 1;";
        // Only the line's own break goes: one LF of two, and never a character of text.
        QTest::newRow("two LFs") << "END;\n\n" << "END;\n";
        QTest::newRow("no break") << "END;" << "END;";
        QTest::newRow("ends in one character") << "x" << "x";
        QTest::newRow("break only") << "\n" << "";
        // A CR with no LF after it is text, not a break, and stays.
        QTest::newRow("lone CR stays") << "END;\r" << "END;\r";
    }
    void lineBreakRemoval()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(withoutLineBreak(line), expected);
    }

    // The header row ends in LF and every source line in CR LF, so each expected string ends in
    // "\r\n".
    void paneText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("procedure") << "PROCEDURE" << QStringList{"PROCEDURE P IS", "BEGIN NULL; END;"}
                                   << "Create Or Replace \nPROCEDURE P IS\r\nBEGIN NULL; END;\r\n";
        QTest::newRow("view") << "VIEW" << QStringList{"SELECT 1 FROM DUAL"}
                              << "Create Or Replace VIEW SCOTT.P\nAs\nSELECT 1 FROM DUAL\r\n";
        QTest::newRow("snapshot: bare header") << "SNAPSHOT" << QStringList{"SELECT 1 FROM DUAL"}
                                               << "Create Or Replace \nSELECT 1 FROM DUAL\r\n";
        QTest::newRow("script: bare header") << "Table Script" << QStringList{"-- x", "Create Table  P ( "}
                                             << "Create Or Replace \n-- x\r\nCreate Table  P ( \r\n";
        // The not-available marker is passed as the only line and is written like any source line.
        QTest::newRow("nothing found") << "FUNCTION" << QStringList{SourceNotAvailable}
                                       << "Create Or Replace \n(Source not available)\r\n";
    }
    void paneText()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QCOMPARE(hub::sourcetext::paneText(kind, "SCOTT", "P", lines), expected);
    }

    void triggerRebuild_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("expected");
        // The first description line gets the "TRIGGER " prefix. The final LF makes no empty row,
        // the condition is wrapped as WHEN (...), and the case of all text is kept.
        QTest::newRow("with WHEN")
            << "scott.emp_sal_check\nBEFORE UPDATE OF SAL ON EMP\nFOR EACH ROW\n" << "new.sal < 0"
            << "BEGIN\n  NULL;\nEND;"
            << QStringList{"TRIGGER scott.emp_sal_check", "BEFORE UPDATE OF SAL ON EMP", "FOR EACH ROW",
                           "WHEN (new.sal < 0)", "BEGIN", "  NULL;", "END;"};
        // With an empty condition no WHEN row is made, and CR LF splits lines the same way LF
        // does.
        QTest::newRow("without WHEN: no WHEN row")
            << "T1\r\nAFTER INSERT ON X\r\n" << "" << "BEGIN NULL; END;\r\n"
            << QStringList{"TRIGGER T1", "AFTER INSERT ON X", "BEGIN NULL; END;"};
    }
    void triggerRebuild()
    {
        QFETCH(QString, description);
        QFETCH(QString, when);
        QFETCH(QString, body);
        QFETCH(QStringList, expected);
        QCOMPARE(triggerLines(description, when, body), expected);
    }

    void errorLines()
    {
        // The row counts the header: source line 3 is the pane's row 4.
        QCOMPARE(errorLine("P", 3, 7, "PLS-00201: identifier 'X' must be declared"),
                 QString("[Error] P(Row:4, Col:7): PLS-00201: identifier 'X' must be declared"));
        // The % markers in the name and the message come out as given, so neither is treated as a
        // format placeholder.
        QCOMPARE(errorLine("P%1", 1, 1, "100% wrong %2"), QString("[Error] P%1(Row:2, Col:1): 100% wrong %2"));
        QCOMPARE(noErrorsLine("P"), QString("[No Errors] P"));
    }

    void columnTypes_data()
    {
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("precision");
        QTest::addColumn<qint64>("scale");
        QTest::addColumn<QString>("typeOwner");
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("expected");
        // The lambda keeps each case on one line; the arguments follow the order of the data
        // columns.
        auto row = [](const char *name, const char *type, qint64 length, qint64 precision, qint64 scale,
                      const char *owner, const char *modifier, const char *expected) {
            QTest::newRow(name) << QString(type) << length << precision << scale << QString(owner) << QString(modifier)
                                << QString(expected);
        };
        row("varchar2", "VARCHAR2", 30, 0, 0, "", "", "VARCHAR2(30)");
        row("char", "CHAR", 1, 0, 0, "", "", "CHAR(1)");
        row("raw", "RAW", 16, 0, 0, "", "", "RAW(16)");
        row("number p,s", "NUMBER", 22, 10, 2, "", "", "NUMBER(10,2)");
        row("number p", "NUMBER", 22, 10, 0, "", "", "NUMBER(10)");
        row("bare number", "NUMBER", 22, 0, 0, "", "", "NUMBER");
        // With a scale but no precision, the precision slot is left empty: "(,2)".
        row("number scale only", "NUMBER", 22, 0, 2, "", "", "NUMBER(,2)");
        // DATE, LONG, LONG RAW, CLOB, BLOB and BFILE show no length, whatever length the
        // dictionary gives.
        row("date hides its length", "DATE", 7, 0, 0, "", "", "DATE");
        row("long", "LONG", 0, 0, 0, "", "", "LONG");
        row("long raw", "LONG RAW", 0, 0, 0, "", "", "LONG RAW");
        row("clob", "CLOB", 4000, 0, 0, "", "", "CLOB");
        row("blob", "BLOB", 4000, 0, 0, "", "", "BLOB");
        row("bfile", "BFILE", 530, 0, 0, "", "", "BFILE");
        // An object type with an owner shows only its name, while the REF modifier in the next
        // case is put in front of it.
        row("object type", "ADDRESS_T", 1, 0, 0, "SCOTT", "", "ADDRESS_T");
        row("ref", "ADDRESS_T", 42, 0, 0, "SCOTT", "REF", "REF ADDRESS_T");
        // FLOAT shows its length 22, not its precision 126.
        row("float keeps length", "FLOAT", 22, 126, 0, "", "", "FLOAT(22)");
        // A length of zero with no precision gives no parentheses.
        row("no length", "ROWID", 0, 0, 0, "", "", "ROWID");
    }
    void columnTypes()
    {
        QFETCH(QString, dataType);
        QFETCH(qint64, length);
        QFETCH(qint64, precision);
        QFETCH(qint64, scale);
        QFETCH(QString, typeOwner);
        QFETCH(QString, modifier);
        QFETCH(QString, expected);
        // The column description is built from the fetched values in the order of the data
        // columns.
        QCOMPARE(columnTypeText({dataType, length, precision, scale, typeOwner, modifier}), expected);
    }
};

// QTEST_GUILESS_MAIN is used because no widget is created here.
QTEST_GUILESS_MAIN(TestSourceText)
#include "test_source_text.moc"
