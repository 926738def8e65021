// The one reading of a statement's literals, quoted names and comments, which the session's
// markers, the demo's rewriter, the filter and the bind-variable scanner share.
#include "db/SqlLexer.h"

#include <QTest>

using namespace vdb;

namespace {

// Every literal, quoted name and comment of the text, as kind letter and text.
QStringList spansOf(const QString &sql)
{
    QStringList spans;
    for (int i = 0; i < sql.size();) {
        const SqlSpan span = sqlSpanAt(sql, i);
        if (span.isNone()) {
            ++i;
            continue;
        }
        const char kind = "-SQLB"[int(span.kind)];
        spans << QLatin1Char(kind) + QStringLiteral(":") + sql.mid(span.start, span.end - span.start);
        i = span.end;
    }
    return spans;
}

} // namespace

class TestSqlLexer : public QObject {
    Q_OBJECT
private slots:
    // The forms of the database's literals, quoted names and comments, each closed and
    // left open; "closing" is what closes the one the text leaves open.
    void spans_data()
    {
        // Each row gives the statement text, the spans spansOf should find in it, and the text
        // that closes whatever the statement leaves open, or an empty string when nothing is open.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("spans"); // S string, Q quoted name, L line and B block comment
        QTest::addColumn<QString>("closing");
        QTest::newRow("plain, a doubled quote inside")
            << "x = 'it''s' and y" << QStringList{"S:'it''s'"} << "";
        QTest::newRow("national") << "N'café' || n'x'" << QStringList{"S:N'café'", "S:n'x'"} << "";
        QTest::newRow("q with brackets, an apostrophe inside")
            << "x = q'[don't; ask]' and y = 1" << QStringList{"S:q'[don't; ask]'"} << "";
        QTest::newRow("q with every pair of brackets")
            << "q'{a'}' Q'<b'>' q'(c')'" << QStringList{"S:q'{a'}'", "S:Q'<b'>'", "S:q'(c')'"} << "";
        QTest::newRow("q with any other delimiter")
            << "q'!a'b!' q'#c#' q'xdx'" << QStringList{"S:q'!a'b!'", "S:q'#c#'", "S:q'xdx'"} << "";
        QTest::newRow("q closes at the delimiter with a quote only")
            << "q'[a]b]' q'[c'd]'" << QStringList{"S:q'[a]b]'", "S:q'[c'd]'"} << "";
        QTest::newRow("q keeps doubled quotes and comment marks")
            << "q'[it''s -- /* ]' z" << QStringList{"S:q'[it''s -- /* ]'"} << "";
        QTest::newRow("national q") << "nq'[a'b]' NQ'!c!' Nq'<d>'" << QStringList{"S:nq'[a'b]'", "S:NQ'!c!'", "S:Nq'<d>'"}
                                    << "";
        QTest::newRow("delimiter beyond the basic plane")
            << QString::fromUtf8("q'\xF0\x9F\x98\x80x'y\xF0\x9F\x98\x80' z")
            << QStringList{QString::fromUtf8("S:q'\xF0\x9F\x98\x80x'y\xF0\x9F\x98\x80'")} << "";
        // The q in "faq" and the n in "sin" belong to names, so each literal starts at its quote.
        // After the dot in "a.q", the q begins a q-quoted literal.
        QTest::newRow("a prefix letter inside a name is none")
            << "faq'x' sin'y' a.q'[z]'" << QStringList{"S:'x'", "S:'y'", "S:q'[z]'"} << "";
        // A letter beyond ASCII directly before q or n makes that letter part of a name, so the
        // span starts at the quote as a plain string.
        QTest::newRow("a character beyond ASCII before a prefix belongs to the name")
            << QString::fromUtf8("é€q'x' \xEF\xBF\xBDn'y'") << QStringList{"S:'x'", "S:'y'"} << "";
        // A blank cannot serve as a q delimiter, so q is a name and the literal is the plain
        // string from the quote onward.
        QTest::newRow("q with a blank for delimiter is the name q")
            << "q' a'" << QStringList{"S:' a'"} << "";
        QTest::newRow("quoted identifier, a doubled quote inside")
            << "select \"My \"\"Odd\"\" Name\" from t" << QStringList{"Q:\"My \"\"Odd\"\" Name\""} << "";
        QTest::newRow("comments") << "a -- :b 'c\n/* q'[ */ d" << QStringList{"L:-- :b 'c", "B:/* q'[ */"} << "";
        QTest::newRow("literals hide comment marks") << "'--' \"/*\" q'<*/>'"
                                                     << QStringList{"S:'--'", "Q:\"/*\"", "S:q'<*/>'"} << "";
        QTest::newRow("open plain") << "a = 'b" << QStringList{"S:'b"} << "'";
        QTest::newRow("open after a doubled quote") << "a = 'b''" << QStringList{"S:'b''"} << "'";
        QTest::newRow("open q with brackets") << "a = q'[b] c" << QStringList{"S:q'[b] c"} << "]'";
        QTest::newRow("open q with its own delimiter") << "a = nq'!b" << QStringList{"S:nq'!b"} << "!'";
        // With no delimiter yet, the expected closing supplies one, a bracket pair, and then the
        // quote.
        QTest::newRow("q at the very end") << "a = q'" << QStringList{"S:q'"} << "[]'";
        QTest::newRow("open national") << "a = N'b" << QStringList{"S:N'b"} << "'";
        QTest::newRow("open quoted name") << "a \"b" << QStringList{"Q:\"b"} << "\"";
        QTest::newRow("open block comment") << "a /* b" << QStringList{"B:/* b"} << "*/";
        // A line comment that runs to the end of the text is open until a line feed follows.
        QTest::newRow("line comment at the end") << "a -- b" << QStringList{"L:-- b"} << "\n";
        // As for the database, only a line feed ends a line comment.
        QTest::newRow("carriage return ends no line comment") << "a -- b\r where" << QStringList{"L:-- b\r where"}
                                                                << "\n";
    }
    // Each row is checked three ways: the spans found, the closing reported, and that the text
    // with the closing appended is complete.
    void spans()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, spans);
        QFETCH(QString, closing);
        QCOMPARE(spansOf(sql), spans);
        QCOMPARE(closingOfOpenText(sql), closing);
        // Closed as told, the text leaves nothing open and keeps its spans' starts.
        QCOMPARE(closingOfOpenText(sql + closing), QString());
        QCOMPARE(spansOf(sql + closing).size(), spans.size());
    }

    void markersOutsideEveryLiteral()
    {
        // The markers :b, :c, :d, :g and :i sit inside a q literal, a national literal, a national
        // q literal, a line comment and a block comment. "e:f" is a quoted name. Only :a and :h
        // lie outside them all.
        const QString sql = "select :a, q'[:b's]', N':c', nq'!:d!', \"e:f\" from t -- :g\nwhere h = :h /* :i */";
        // Marker names come back in upper case, in the order they appear.
        QCOMPARE(markerNames(scanMarkers(sql)), (QStringList{"A", "H"}));
    }

    void literalValues_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "'it''s'" << "it's";
        QTest::newRow("empty") << "''" << "";
        QTest::newRow("one quote") << "''''" << "'";
        QTest::newRow("national") << "N'café'" << "café";
        // Only a plain or national literal folds a doubled quote into one quote. A q literal keeps
        // its body as written, between the delimiter pair.
        QTest::newRow("q keeps doubled quotes") << "q'[it''s]'" << "it''s";
        QTest::newRow("q with its own delimiter") << "Q'!a]b!'" << "a]b";
        QTest::newRow("national q") << "nq'<x'y>'" << "x'y";
        QTest::newRow("beyond the basic plane")
            << QString::fromUtf8("q'\xF0\x9F\x98\x80x\xF0\x9F\x98\x80'") << "x";
        QTest::newRow("open plain runs to its end") << "'ab" << "ab";
        // The doubled quote at the end reads as one quote, so the literal is still open and its
        // value ends with that quote.
        QTest::newRow("open after a doubled quote") << "'ab''" << "ab'";
        QTest::newRow("open q runs to its end") << "q'[ab" << "ab";
    }
    void literalValues()
    {
        QFETCH(QString, literal);
        QFETCH(QString, value);
        QCOMPARE(stringLiteralValue(literal), value);
    }
};

// The tests need no graphical application object, only the lexer functions.
QTEST_GUILESS_MAIN(TestSqlLexer)
#include "test_sql_lexer.moc"
