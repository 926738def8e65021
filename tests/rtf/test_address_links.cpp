// Bare web and mail addresses in rich text become links to themselves; other schemes,
// the punctuation around an address and the result of a hyperlink field stay as they are.
#include "rtf/AddressLinks.h"
#include "rtf/RtfReader.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Each link of the document as "text -> target", in order.
QStringList linksOf(const QTextDocument &document)
{
    // Walks every block of the document in order, including the blocks inside table cells, and
    // within each block every fragment, a run of characters that share one format. An address that
    // linkAddresses turned into an anchor with one format throughout shows up as one entry, while
    // a change of format inside it would split it in two.
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Only anchor formats count, so plain text and the punctuation around an address add
            // nothing. The target is read from the format's href, which lets the hyperlink-field
            // row show a target that differs from its text.
            if (fragment.charFormat().isAnchor())
                links << fragment.text() + " -> " + fragment.charFormat().anchorHref();
        }
    }
    return links;
}

} // namespace

class TestAddressLinks : public QObject {
    Q_OBJECT

private slots:
    // Each row's expected list is also the rule for where an address ends.
    void links_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("links");

        // Rows of this kind show the rule: a trailing "." or "," stays outside the link, and so
        // does a closing bracket the address did not open. A "?", a "&" and balanced brackets
        // inside the address belong to it.
        QTest::newRow("web page in a sentence")
            << "See http://example.com/po for more." << QStringList{"http://example.com/po -> http://example.com/po"};
        QTest::newRow("secure, ending a sentence")
            << "Rules: https://example.com/a?b=1&c=2." << QStringList{"https://example.com/a?b=1&c=2 -> https://example.com/a?b=1&c=2"};
        QTest::newRow("mail address with a comma after")
            << "Write to mailto:po@example.com, or call." << QStringList{"mailto:po@example.com -> mailto:po@example.com"};
        QTest::newRow("in brackets") << "(see https://example.com/x)" << QStringList{"https://example.com/x -> https://example.com/x"};
        QTest::newRow("its own brackets stay")
            << "https://example.com/Order_(purchase)." << QStringList{"https://example.com/Order_(purchase) -> https://example.com/Order_(purchase)"};
        QTest::newRow("scheme in capitals") << "HTTP://EXAMPLE.COM" << QStringList{"HTTP://EXAMPLE.COM -> HTTP://EXAMPLE.COM"};
        QTest::newRow("two in a paragraph")
            << "http://a.example and http://b.example"
            << QStringList{"http://a.example -> http://a.example", "http://b.example -> http://b.example"};
        // The whole address is bold, so the bold format and the link share one fragment and " old"
        // stays out of it.
        QTest::newRow("formatted address keeps its format")
            << R"({\b https://example.com/b} old)" << QStringList{"https://example.com/b -> https://example.com/b"};
        // Only web and mail schemes qualify, so file, ftp, javascript and other schemes give an
        // empty list.
        QTest::newRow("other schemes stay text")
            << "file:///etc/passwd ftp://example.com javascript:alert(1) vandrel:run" << QStringList{};
        QTest::newRow("scheme alone") << "http:// and mailto: alone" << QStringList{};
        QTest::newRow("inside a word") << "xhttp://example.com" << QStringList{};
        // The field already carries an anchor whose text looks like an address. The expected pair
        // keeps the field's target, so linking leaves an existing anchor as it is.
        QTest::newRow("hyperlink field keeps its target")
            << R"({\field{\*\fldinst HYPERLINK "https://target.example"}{\fldrslt https://shown.example}})"
            << QStringList{"https://shown.example -> https://target.example"};
        QTest::newRow("ends at a line break")
            << R"(see http://x.example/po\line Next)" << QStringList{"http://x.example/po -> http://x.example/po"};
        QTest::newRow("ends at a no-break space")
            << R"(http://x.example/a\~b)" << QStringList{"http://x.example/a -> http://x.example/a"};
        QTest::newRow("ends at an ideographic space")
            << R"(\uc1 mailto:a@x.example\u12288?\u21517?)" << QStringList{"mailto:a@x.example -> mailto:a@x.example"};
        QTest::newRow("Japanese text after it")
            << R"(\uc1 https://example.com/po\u12434?\u21442?\u29031?)"
            << QStringList{"https://example.com/po -> https://example.com/po"};
        QTest::newRow("ideographic full stop after it")
            << R"(\uc1 see https://example.com/po\u12290?)" << QStringList{"https://example.com/po -> https://example.com/po"};
        QTest::newRow("Chinese text after a mail address")
            << R"(\uc1 mailto:po@example.com\u32852?\u31995?)" << QStringList{"mailto:po@example.com -> mailto:po@example.com"};
        QTest::newRow("Korean particle after it")
            << R"(\uc1 https://example.kr/po\u47484?)" << QStringList{"https://example.kr/po -> https://example.kr/po"};
        QTest::newRow("fullwidth bracket after it")
            << R"(\uc1 (https://example.com/po\u65289?)" << QStringList{"https://example.com/po -> https://example.com/po"};
        // Letters of other scripts that come after the "/" of a path stay part of the address,
        // unlike the rows above where they follow it.
        QTest::newRow("Greek letters in its path are its own")
            << R"(\uc1 https://el.example/\u945?\u961?\u967?\u942? next)"
            << QStringList{"https://el.example/αρχή -> https://el.example/αρχή"};
        QTest::newRow("accented letters in its path are its own")
            << R"(\uc1 https://de.example/M\u252?ller next)" << QStringList{"https://de.example/Müller -> https://de.example/Müller"};
        // The address sits in a table cell. linksOf still reaches it because the document's list
        // of blocks includes the blocks of cells.
        QTest::newRow("in a table cell")
            << R"(\trowd\cellx1000\cellx2000\intbl site\cell https://example.com/t\cell\row)"
            << QStringList{"https://example.com/t -> https://example.com/t"};
    }

    void links()
    {
        QFETCH(QString, body);
        QTextDocument document;
        // The body goes inside a minimal RTF header, so plain rows and RTF rows both pass through
        // readRtf before linkAddresses runs over the whole document.
        vrtf::readRtf(&document, QStringLiteral(R"({\rtf1\ansi )") + body + u'}');
        vrtf::linkAddresses(&document);
        QTEST(linksOf(document), "links");
    }

    void linkFormat()
    {
        QTextDocument document;
        vrtf::readRtf(&document, QStringLiteral(R"({\rtf1 go https://example.com/f now})"));
        vrtf::linkAddresses(&document);
        // find selects "example", and charFormat then reports the format of the character before
        // the cursor, which is the last character of the selection and lies inside the link.
        QTextCursor cursor = document.find(QStringLiteral("example"));
        const QTextCharFormat format = cursor.charFormat();
        QVERIFY(format.fontUnderline());
        QCOMPARE(format.foreground().color(), QColor(Qt::blue));
        // The word after the address keeps its own format, so the link's format does not carry
        // past the end of the address.
        QVERIFY(!document.find(QStringLiteral("now")).charFormat().isAnchor());
    }
};

QTEST_MAIN(TestAddressLinks)
#include "test_address_links.moc"
