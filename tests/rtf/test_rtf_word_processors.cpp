// Rich text as word processors write it: files made by real word processors from one
// summary (fixtures/README.md says how), read back with their words in order, their tables
// as tables, and nothing that the word processor does not show in the body.
#include "DocumentOutline.h"
#include "RtfUnknownGroups.h"
#include "rtf/AddressLinks.h"
#include "rtf/RtfReader.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(vandrel::test::testPath("RTF_FIXTURES") + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the summary shows, in order: paragraphs outside tables and each table's outline.
const QString ExpectedOutline = QStringLiteral(
    "PO_HEADERS_ALL\n"
    "The purchase order header holds one row per order. See http://example.com/po for more.\n"
    "Line one\u2028line two\n"
    "Orders are approved by a buyer; see the approval rules or write to mailto:po-team@example.com.\n"
    "[Type|Meaning/STANDARD|A standard purchase order/BLANKET|A blanket agreement\nwith releases]\n"
    "Between the tables.\n"
    "[cell 1|cell 2 before\n[inner a|inner b/inner c|inner d]\ncell 2 after|cell 3]\n"
    "After the page break.\n"
    "First column.\n"
    "Second column.\n"
    "Polish zażółć gęślą jaźń, Russian Привет мир, Greek Καλημέρα, Chinese 中文.\n"
    "Last paragraph.");



using rtf_test::blockOf;
using rtf_test::formatOf;

} // namespace

class TestRtfWordProcessors : public QObject {
    Q_OBJECT

private slots:
    void summary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("LibreOffice") << "libreoffice_summary.rtf";
        QTest::newRow("AbiWord") << "abiword_summary.rtf";
    }

    void summary()
    {
        QFETCH(QString, file);
        const QByteArray bytes = fixture(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        QTextDocument document;
        vrtf::readRtfFile(&document, bytes);

        QCOMPARE(rtf_test::outlineOf(document), ExpectedOutline);
        // Headers, footers, footnotes, comments and hidden text all say "never".
        QVERIFY2(!document.toPlainText().contains(u"never"), qPrintable(document.toPlainText()));

        QCOMPARE(blockOf(document, "PO_HEADERS_ALL").alignment(), Qt::AlignHCenter);
        QCOMPARE(blockOf(document, "After the page break.").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
        QVERIFY(formatOf(document, "Type").fontWeight() == QFont::Bold);
        QCOMPARE(formatOf(document, "the approval rules").anchorHref(), "https://example.com/approval");

        // The outer tables are tables of their own, the nested one stands in its cell.
        QTextTable *types = document.find(QStringLiteral("Meaning")).currentTable();
        QVERIFY(types);
        QCOMPARE(types->rows(), 3);
        QCOMPARE(types->columns(), 2);
        QTextTable *inner = document.find(QStringLiteral("inner d")).currentTable();
        QVERIFY(inner && inner != types);
        QTextTable *outer = document.find(QStringLiteral("cell 3")).currentTable();
        QVERIFY(outer && outer != types);
        QCOMPARE(outer->columns(), 3);
        QCOMPARE(inner->parentFrame(), outer);

        // Bare addresses become links; the hyperlink field keeps its own target.
        vrtf::linkAddresses(&document);
        QCOMPARE(formatOf(document, "http://example.com/po").anchorHref(), "http://example.com/po");
        QCOMPARE(formatOf(document, "mailto:po-team").anchorHref(), "mailto:po-team@example.com");
        QCOMPARE(formatOf(document, "the approval rules").anchorHref(), "https://example.com/approval");
    }

    // Bulleted and numbered paragraphs in a cell and in a nested cell: each list item's
    // number or bullet ("{\listtext\pard\plain ...}") stays in the cell of its paragraph.
    void listsInTableCells()
    {
        const QByteArray bytes = fixture(QStringLiteral("lists_in_cells.rtf"));
        QVERIFY(!bytes.isEmpty());
        QTextDocument document;
        vrtf::readRtfFile(&document, bytes);
        QCOMPARE(rtf_test::outlineOf(document),
                 QStringLiteral("Before the table\n"
                                "[Fruit\n \u2022\tApples\n \u2022\t\u00c4pfel \u0396\u03ce\u03bd\u03b7|"
                                "Steps\n[ 1.\t\u540d\u524d\n 2.\tZo\u00eb|MA]\n 1.\tAfter the inner table/"
                                "Second row| \u2022\tLast item]\n"
                                "After the table"));
        QCOMPARE(document.rootFrame()->childFrames().size(), 1); // one table, not one per item
    }

    // The promise the fuzz target checks, on the real files: their groups that the reader
    // does not know add nothing to the text.
    void unknownGroupsAddNothing_data() { summary_data(); }

    void unknownGroupsAddNothing()
    {
        QFETCH(QString, file);
        const QByteArray bytes = fixture(file);
        const auto emptied = vrtf_fuzz::withUnknownGroupsEmptied(bytes);
        QVERIFY(emptied);
        QVERIFY(emptied->size() < bytes.size());
        QTextDocument original;
        vrtf::readRtf(&original, QString::fromLatin1(bytes));
        QTextDocument stripped;
        vrtf::readRtf(&stripped, QString::fromLatin1(*emptied));
        QCOMPARE(rtf_test::outlineOf(stripped), rtf_test::outlineOf(original));
    }
};

QTEST_MAIN(TestRtfWordProcessors)
#include "test_rtf_word_processors.moc"
