// Tables, breaks and the last paragraph in rich text: the structure the reader builds, as
// an outline of the document (tables drawn as "[cell|cell/next row]").
#include "DocumentOutline.h"
#include "rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace {

// Wraps a body in the document group, after a header whose font table holds one font, and adds the
// closing brace, so each row's body holds only the part under test.
QString rtfWithArial(const QString &body) { return QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}})") + body + u'}'; }

// A row definition with two cells whose right edges are at 2000 and 4000 twips; put ahead of each
// row's cells, it gives that row two columns.
const QString TwoColumns = QStringLiteral(R"(\trowd\cellx2000\cellx4000)");


using rtf_test::blockOf;

} // namespace

class TestRtfTables : public QObject {
    Q_OBJECT

private slots:
    void outline_data()
    {
        // Each row gives an RTF body and the outline expected from it, with paragraphs separated
        // by a newline both inside and outside cells.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outline");

        QTest::newRow("two columns, two rows")
            << TwoColumns + R"(\pard\intbl Type\cell Meaning\cell\row)" + TwoColumns +
                   R"(\pard\intbl A\cell B\cell\row\pard after\par)"
            << "[Type|Meaning/A|B]\nafter";
        QTest::newRow("three cells in one row")
            << R"(\trowd\cellx1\cellx2\cellx3\intbl cell 1\cell cell 2\cell cell 3\cell\row)"
            << "[cell 1|cell 2|cell 3]";
        // The cells come before any \trowd; they still become three columns once the definition
        // arrives before the row end.
        QTest::newRow("row definition after the cells")
            << R"(\pard\intbl a\cell b\cell c\cell\trowd\cellx1\cellx2\cellx3\row)" << "[a|b|c]";
        QTest::newRow("paragraphs inside a cell")
            << TwoColumns + R"(\intbl one\par two\cell three\cell\row)" << "[one\ntwo|three]";
        // The two trailing \cell marks close empty cells past the two defined edges and add no
        // column, unlike the next row, where the third cell has text and is kept.
        QTest::newRow("empty cells after the defined ones make no column")
            << TwoColumns + R"(\intbl a\cell b\cell\cell\cell\row)" << "[a|b]";
        QTest::newRow("a cell with text beyond the definition is kept")
            << TwoColumns + R"(\intbl a\cell b\cell c\cell\row)" << "[a|b|c]";
        QTest::newRow("empty first cell") << TwoColumns + R"(\intbl\cell b\cell\row)" << "[|b]";
        // A row of two empty cells still counts as a row: it shows as "|" between the other two.
        QTest::newRow("empty middle row")
            << TwoColumns + R"(\intbl a\cell b\cell\row\intbl\cell\cell\row\intbl c\cell d\cell\row)"
            << "[a|b/|/c|d]";
        // The second row defines a single cell; the table keeps its two columns, and that row gets
        // an empty second cell.
        QTest::newRow("rows of fewer cells than the table")
            << TwoColumns + R"(\intbl a\cell b\cell\row\trowd\cellx4000\intbl wide\cell\row)" << "[a|b/wide|]";
        QTest::newRow("two tables with a paragraph between")
            << TwoColumns + R"(\intbl a\cell b\cell\row\pard between\par)" + TwoColumns +
                   R"(\intbl c\cell d\cell\row\pard end)"
            << "[a|b]\nbetween\n[c|d]\nend";
        // With no paragraph between the rows, the second \trowd continues the same table instead
        // of starting a new one.
        QTest::newRow("two tables back to back are one")
            << TwoColumns + R"(\intbl a\cell b\cell\row)" + TwoColumns + R"(\intbl c\cell d\cell\row)"
            << "[a|b/c|d]";
        QTest::newRow("text before the table")
            << QString(R"(before\par )") + TwoColumns + R"(\intbl a\cell b\cell\row)" << "before\n[a|b]";
        // The text ends mid-row without \cell or \row; the open cell and row are still closed into
        // the table.
        QTest::newRow("table ends the text without a row end")
            << TwoColumns + R"(\intbl a\cell b)" << "[a|b]";
        // Nested rows are marked by \itap2 and \nestcell, their row end sits in a
        // {\*\nesttableprops} group, and {\nonesttables\par} is the paragraph meant for readers
        // without nesting, which adds no paragraph here.
        QTest::newRow("nested table as word processors write it")
            << R"(\trowd\cellx1\cellx2\cellx3\intbl cell 1\cell cell 2 before\par)"
               R"(\pard\intbl\itap2 inner a\nestcell inner b\nestcell)"
               R"({\*\nesttableprops\trowd\cellx1\cellx2\nestrow}{\nonesttables\par})"
               R"(\pard\intbl\itap2 inner c\nestcell inner d\nestcell)"
               R"({\*\nesttableprops\trowd\cellx1\cellx2\nestrow}{\nonesttables\par})"
               R"(\pard\intbl cell 2 after\cell cell 3\cell\row\pard after)"
            << "[cell 1|cell 2 before\n[inner a|inner b/inner c|inner d]\ncell 2 after|cell 3]\nafter";
        // Here \nestrow stands bare, outside any properties group, and still ends the nested row.
        QTest::newRow("nested row end outside its properties")
            << R"(\intbl a\cell\pard\intbl\itap2 x\nestcell y\nestcell\nestrow\pard\intbl b\cell\row)"
            << "[a|[x|y]\nb]";
        // No \nestrow at all: the outer \cell closes the nested table and the outer cell together.
        QTest::newRow("outer cell ends the nested table")
            << R"(\intbl a\cell\pard\intbl\itap2 x\nestcell y\cell\row)" << "[a|[x|y]]";
        // Each inner table is closed by \nestrow before the level above goes on, so each of the
        // three tables sits inside the first cell of the one above.
        QTest::newRow("three levels")
            << R"(\intbl\itap3 deep\nestcell\nestrow\pard\intbl\itap2 mid\nestcell\nestrow\pard\intbl top\cell\row)"
            << "[[[deep]\nmid]\ntop]";
        // An \itap value far past any real document is capped; the expected outline shows eight
        // levels, and the text after it is back in the body.
        QTest::newRow("absurd nesting is cut at a depth")
            << R"(\intbl\itap2000000000 deep\nestcell\nestrow\pard after)" << "[[[[[[[[deep]]]]]]]]\nafter";
        // \itap alone, without \intbl, makes no table: the text stays a plain paragraph.
        QTest::newRow("itap without intbl is no table") << R"(\itap2 plain\par)" << "plain";
        // \row and \cell outside a table are dropped without breaking the text: the three pieces
        // join into one paragraph.
        QTest::newRow("row and cell ends outside a table") << R"(a\row b\cell c)" << "abc";
        // Text in a {\v} group is hidden and is left out of the cell.
        QTest::newRow("hidden cell text") << TwoColumns + R"(\intbl a{\v secret}\cell b\cell\row)" << "[a|b]";
    }

    void outline()
    {
        QFETCH(QString, body);
        QTextDocument document;
        // Each row reads into its own new document, so nothing carries over from an earlier row.
        vrtf::readRtf(&document, rtfWithArial(body));
        QTEST(rtf_test::outlineOf(document), "outline");
    }

    // A long table, with a nested one in its first row and text after it: every row is
    // kept once, none is left over from the rows made ahead of the text.
    // A list item in a table cell, its text in a right-to-left script or mixed, laid out
    // as the reporting browser and the table report show it: its paragraph is left to
    // right, as RTF paragraphs are unless "\rtlpar" says otherwise, and every line stays
    // inside its cell, left of the next cell; "\rtlpar" makes it right to left, in its cell.
    void listItemInACellStaysInside_data()
    {
        // "direction" is RTF put right before the item's text; "rightToLeft" is the direction its
        // block must end up with.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("rightToLeft");
        const QString arabic = QStringLiteral(R"(\u1601?\u1575?\u1578?\u1608?\u1585?\u1577? \u1605?\u1608?\u1585?\u1583?)");
        QTest::newRow("Arabic item") << arabic << "" << false;
        QTest::newRow("Arabic item, left to right said") << arabic << R"(\ltrpar)" << false;
        QTest::newRow("Latin item with an Arabic word") << "Invoice " + arabic + " total" << "" << false;
        QTest::newRow("Arabic item, right to left said") << arabic << R"(\rtlpar\ri720)" << true;
        // Unlike the row above, there is no \ri720 here, so only \li720 and \fi-360 place the
        // right-to-left item; its lines must still fit in the cell.
        QTest::newRow("right to left, its number hanging past its indent") << arabic << R"(\rtlpar)" << true;
    }
    void listItemInACellStaysInside()
    {
        QFETCH(QString, text);
        QFETCH(QString, direction);
        QFETCH(bool, rightToLeft);
        QTextDocument document;
        // The number comes from a {\listtext} group ahead of the paragraph's own \li720\fi-360
        // indents, and a second cell, "next", gives the right edge the item must not pass.
        vrtf::readRtf(&document, rtfWithArial(TwoColumns + R"(\pard\intbl{\listtext\pard\plain 1.\tab}\li720\fi-360)"
                                              + direction + u' ' + text + R"(\cell next\cell\row\pard after\par)"));
        // A fixed width makes the layout run and gives the cells definite positions to compare.
        document.setTextWidth(600);
        // The table is the root frame's first child frame; qobject_cast gives null if that frame
        // is not a table, which QVERIFY catches.
        auto *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
        QVERIFY(table);
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        const QTextBlock item = table->cellAt(0, 0).firstCursorPosition().block();
        // The table frame's left edge bounds the item on the left, and the left edge of the second
        // cell's first block bounds it on the right.
        const double cellLeft = layout->frameBoundingRect(table).left();
        const double nextCell = layout->blockBoundingRect(table->cellAt(0, 1).firstCursorPosition().block()).left();
        QCOMPARE(item.textDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const QRectF block = layout->blockBoundingRect(item);
        QVERIFY(item.layout()->lineCount() > 0);
        for (int i = 0; i < item.layout()->lineCount(); ++i) {
            // The line's text from its leftmost to its rightmost character boundary.
            const QTextLine line = item.layout()->lineAt(i);
            // Both ends start beyond any real coordinate, so the first boundary sets them.
            double left = 1e9;
            double right = -1e9;
            // The "<=" takes in the boundary after the line's last character, so the full extent
            // is measured whichever way the text runs.
            for (int at = line.textStart(); at <= line.textStart() + line.textLength(); ++at) {
                // cursorToX is measured within the block's own layout, so the block's left edge is
                // added to compare with the cell edges.
                const double x = block.left() + line.cursorToX(at);
                left = std::min(left, x);
                right = std::max(right, x);
            }
            QVERIFY2(left >= cellLeft && right <= nextCell,
                     qPrintable(QStringLiteral("line %1 at %2..%3, cell %4..%5").arg(i).arg(left).arg(right).arg(cellLeft).arg(nextCell)));
        }
    }

    void longTable_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("closed"); // text follows the table
        // Row counts far apart, with one long table left open at the very end of the text.
        QTest::newRow("2,000 rows, then text") << 2000 << true;
        QTest::newRow("1,025 rows ending the text") << 1025 << false;
        QTest::newRow("3 rows") << 3 << true;
    }
    void longTable()
    {
        QFETCH(int, rows);
        QFETCH(bool, closed);
        // The first row holds a nested one-cell table before its outer cells "first" and "x"; each
        // added row then has its own \trowd and its number in the first cell.
        QString body = TwoColumns + R"(\intbl\itap2 inner\nestcell\nestrow\pard\intbl first\cell x\cell\row)";
        for (int row = 1; row < rows; ++row)
            body += TwoColumns + QStringLiteral(R"(\pard\intbl MA %1\cell \u21517?\cell\row)").arg(row);
        if (closed)
            body += QStringLiteral(R"(\pard after)");
        QTextDocument document;
        vrtf::readRtf(&document, rtfWithArial(body));
        // The outer table is found through the text of its first cell.
        QTextTable *table = document.find(QStringLiteral("first")).currentTable();
        QVERIFY(table);
        QCOMPARE(table->rows(), rows);
        QCOMPARE(table->columns(), 2);
        // There must be one such character per added row: a row kept twice or dropped changes the
        // count.
        QCOMPARE(document.toPlainText().count(u'\u540d'), rows - 1);
        // The last row must be the last one written, for example "MA 1999" for 2,000 rows, or
        // "first" when there is only one row.
        QCOMPARE(table->cellAt(rows - 1, 0).firstCursorPosition().block().text(),
                 rows > 1 ? QStringLiteral("MA %1").arg(rows - 1) : QStringLiteral("first"));
        // "after" exists only when text was added after the table.
        QCOMPARE(document.find(QStringLiteral("after")).isNull(), !closed);
        // The nested table's text is kept.
        QVERIFY(!document.find(QStringLiteral("inner")).isNull());
    }

    void tableFormat()
    {
        // A bordered row of two cells over a quarter and three quarters of half a page.
        QTextDocument document;
        // \trbrdrt\brdrs and \clbrdrb\brdrs draw borders; the second row, with one cell ending at
        // 1000, is narrower than the first.
        vrtf::readRtf(&document, rtfWithArial(R"(\trowd\trbrdrt\brdrs\clbrdrb\brdrs\cellx1170\cellx4680)"
                                     R"(\intbl\qc a\cell\pard\intbl b\cell\row\trowd\cellx1000\intbl c\cell\row)"));
        QTextCursor cursor = document.find(QStringLiteral("a"));
        QTextTable *table = cursor.currentTable();
        QVERIFY(table);
        const QTextTableFormat format = table->format();
        QCOMPARE(format.border(), 1.0);
        // The widths come from the first row: 1170 of 4680 is 25 percent, and the remaining 3510
        // is 75; the narrower second row changes neither.
        QCOMPARE(format.width(), QTextLength(QTextLength::PercentageLength, 50));
        QCOMPARE(format.columnWidthConstraints(),
                 (QList<QTextLength>{QTextLength(QTextLength::PercentageLength, 25),
                                     QTextLength(QTextLength::PercentageLength, 75)}));
        // The cell's paragraph keeps its own format.
        QCOMPARE(blockOf(document, "a").alignment(), Qt::AlignHCenter);
        // "b" follows \pard, so it drops the \qc of "a" and is left aligned.
        QCOMPARE(blockOf(document, "b").alignment(), Qt::AlignLeft);

        // Without drawn borders ("\brdrnone", or none given) the table has no lines.
        vrtf::readRtf(&document, rtfWithArial(R"(\trowd\clbrdrt\brdrnone\cellx1000\intbl a\cell\row)"));
        // The same document is read again; with its only cell border set to \brdrnone, the table
        // gets border 0.
        QCOMPARE(document.find(QStringLiteral("a")).currentTable()->format().border(), 0.0);
    }

    void breaks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outline");
        QTest::addColumn<bool>("pageBreak"); // before the paragraph "b"

        // Each break splits "a" and "b" into two paragraphs; only page breaks, including \pagebb
        // on "b"'s own paragraph, make "b" start a page.
        QTest::newRow("page") << R"(a\page b)" << "a\nb" << true;
        QTest::newRow("page at the start of a paragraph") << R"(a\par\page b)" << "a\nb" << true;
        QTest::newRow("page before the paragraph") << R"(a\par\pard\pagebb b)" << "a\nb" << true;
        QTest::newRow("column") << R"(a\column b)" << "a\nb" << false;
        QTest::newRow("section") << R"(a\sect\sectd b)" << "a\nb" << false;
        QTest::newRow("section after a paragraph") << R"(a\par\sect\sectd b)" << "a\nb" << false;
        // \line keeps a single paragraph, with the line separator U+2028 between "a" and "b".
        QTest::newRow("line") << R"(a\line b)" << QStringLiteral("a\u2028b") << false;
        // A page break inside a cell splits the cell's paragraphs and still marks "b".
        QTest::newRow("page in a cell") << R"(\intbl a\page b\cell\row)" << "[a\nb]" << true;
    }

    void breaks()
    {
        QFETCH(QString, body);
        QTextDocument document;
        vrtf::readRtf(&document, rtfWithArial(body));
        QTEST(rtf_test::outlineOf(document), "outline");
        QTEST(blockOf(document, "b").pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore, "pageBreak");
        // The page break goes on the paragraph after it; "a" keeps the automatic policy in every
        // row.
        QCOMPARE(blockOf(document, "a").pageBreakPolicy(), QTextFormat::PageBreak_Auto);
    }

    void lastParagraphKeepsItsFormat_data()
    {
        QTest::addColumn<QString>("input");
        // In each input the last paragraph has no \par and must still keep \qc, \li720 and
        // \tx1440, whether or not the document's brace is closed.
        QTest::newRow("document closed") << R"({\rtf1\pard\qc\li720\tx1440 centred})";
        QTest::newRow("document not closed") << R"({\rtf1\pard\qc\li720\tx1440 centred)";
        QTest::newRow("after a paragraph") << R"({\rtf1 first\par\pard\qc\li720\tx1440 centred})";
    }

    void lastParagraphKeepsItsFormat()
    {
        QFETCH(QString, input);
        QTextDocument document;
        // The input is read as given, without rtfWithArial, so the unclosed case really ends with
        // no brace.
        vrtf::readRtf(&document, input);
        const QTextBlockFormat format = blockOf(document, "centred");
        QCOMPARE(format.alignment(), Qt::AlignHCenter);
        // \li720 is 720 twips, half an inch, which the reader turns into 48.
        QCOMPARE(format.leftMargin(), 48.0);
        // \tx1440 sets a single tab stop.
        QCOMPARE(format.tabPositions().size(), 1);
    }
};

QTEST_MAIN(TestRtfTables)
#include "test_rtf_tables.moc"
