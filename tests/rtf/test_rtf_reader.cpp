// The rich-text reader: the text it reads, the formats it gives, and input it must survive.
#include "DocumentOutline.h"
#include "RtfUnknownGroups.h"
#include "rtf/RtfReader.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

namespace {

// The header that rtf() puts around every body. Font 0 is Arial with charset 0, font 1 is Symbol
// with charset 2, and font 2 is Times New Roman with charset 238. The first entry of the colour
// table is empty, the automatic colour, so \cf1 is navy (0,0,128) and \cf2 is red.
const QString Header = QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
                                      R"({\f1\fnil\fcharset2 Symbol;}{\f2\froman\fcharset238 Times New Roman;}})"
                                      R"({\colortbl ;\red0\green0\blue128;\red255\green0\blue0;})");

// Adds only the closing brace of the outer group; each body brings its own inner groups.
QString rtf(const QString &body) { return Header + body + u'}'; }

// The document's text with no character replaced (plain text turns a no-break space into
// a blank and a line separator into a line break).
QString rawText(const QTextDocument &document)
{
    // Only the block separator U+2029 is rewritten, into the "\n" the rows expect, so two
    // paragraphs compare as "One\nTwo".
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

using rtf_test::blockOf;
using rtf_test::formatOf;

} // namespace

// Feeds input through setDocumentText, readRtf and readRtfFile and checks the text, the character
// and paragraph formats, the symbol-font mapping, hyperlink fields and broken input.
class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");

        // The \par after "Two" adds no empty block, since the expected text has no trailing line
        // break.
        QTest::newRow("paragraphs") << rtf(R"(\pard\f0\fs20 One\par Two\par)") << "One\nTwo";
        // The first blank after "\b0" ends the control word and is consumed with it; the second
        // blank is text, which gives one space between the words.
        QTest::newRow("blank after a word belongs to it") << rtf(R"(\b bold\b0  normal)") << "bold normal";
        // A CR LF in the source is skipped. A backslash placed directly before a line break, as in
        // the next row, acts like \par instead.
        QTest::newRow("line breaks of the source are no text") << rtf("One\r\nTwo") << "OneTwo";
        QTest::newRow("backslash before a line break") << rtf("One\\\nTwo") << "One\nTwo";
        QTest::newRow("code page escape") << rtf(R"(caf\'e9)") << QStringLiteral("café");
        // Bytes 0x80 to 0x9F are where code page 1252 differs from Latin-1. The expected signs
        // show that the reader decodes through the code page and not by byte value.
        QTest::newRow("code page 1252 above Latin-1") << rtf(R"(\'80\'93x\'94)") << QStringLiteral("€“x”");
        QTest::newRow("other code page") << R"({\rtf1\ansi\ansicpg1251 \'e9})" << QStringLiteral("й");
        // With code page 932, two escaped bytes combine into a single character.
        QTest::newRow("double-byte code page") << R"({\rtf1\ansi\ansicpg932 \'82\'a0})" << QStringLiteral("あ");
        // Font 2 declares \fcharset238 in the header, so its escaped byte is read in that
        // charset's code page instead of the document's 1252.
        QTest::newRow("font charset decides") << rtf(R"(\f2 \'b9)") << QStringLiteral("ą");
        QTest::newRow("unicode with fallback") << rtf(R"(\u8364?5)") << QStringLiteral("€5");
        QTest::newRow("negative unicode") << rtf(R"(\u-3913?)") << QString(QChar(0xF0B7));
        // The same rule applies to each half of a pair: -10179 gives 0xD83D and -8704 gives
        // 0xDE00, a high and a low surrogate that combine into one character.
        QTest::newRow("surrogate pair") << rtf(R"(\u-10179?\u-8704?)") << QStringLiteral("😀");
        QTest::newRow("uc2 skips two") << rtf(R"(\uc2\u8364 EUx)") << QStringLiteral("€x");
        QTest::newRow("uc0 skips none") << rtf(R"(\uc0\u8364 x)") << QStringLiteral("€x");
        // An escaped byte counts as one fallback character, so "\'e9" is skipped rather than read
        // as a second "é".
        QTest::newRow("fallback as an escape") << rtf(R"(\u233\'e9x)") << QStringLiteral("éx");
        // The fallback count of 3 meets the end of the group after no characters at all. Skipping
        // stops there, so "ab" is kept.
        QTest::newRow("fallback ends with its group") << rtf(R"({\uc3\u8364}ab)") << QStringLiteral("€ab");
        QTest::newRow("uc is restored by the group") << rtf(R"({\uc0 x}\u8364?)") << QStringLiteral("x€");
        QTest::newRow("escaped braces and backslash") << rtf(R"(\{a\}\\b)") << "{a}\\b";
        // \~, \- and \_ become a no-break space, a soft hyphen and a no-break hyphen, and rawText
        // leaves them unchanged.
        QTest::newRow("special spaces and hyphens") << rtf(R"(a\~b\-c\_d)") << QStringLiteral("a\u00A0b\u00ADc\u2011d");
        QTest::newRow("quotes and dashes")
            << rtf(R"(\lquote a\rquote  \ldblquote b\rdblquote  \emdash \endash \bullet )")
            << QStringLiteral("‘a’ “b” —–•");
        // \line becomes U+2028 inside the paragraph, not a new block.
        QTest::newRow("tab and line") << rtf(R"(a\tab b\line c)") << QStringLiteral("a\tb\u2028c");
        // The list text of \pntext is kept, with its Symbol byte turned into U+2022, while the
        // \*\pn group adds nothing.
        QTest::newRow("list bullet from the symbol font")
            << rtf(R"({\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'B7}}Item)") << QStringLiteral("•\tItem");
        QTest::newRow("unknown destination") << rtf(R"(a{\*\generator Writer 10;}b)") << "ab";
        QTest::newRow("skipped destinations")
            << rtf(R"({\stylesheet{\s0 Normal;}}{\info{\title T}}a{\pict\wmetafile8 0102}{\object{\objdata 00}}b)")
            << "ab";
        // "\bin4" takes the next four bytes raw, here "}}{x" after the blank that ends the word,
        // so those braces neither close nor open groups. The "}" that follows ends the picture,
        // and only "b" remains.
        QTest::newRow("binary data inside a picture") << rtf(R"({\pict\bin4 }}{x}b)") << "b";
        QTest::newRow("unknown words") << rtf(R"(\viewkind4\uc1\lang1033\nosuchword12 text)") << "text";
        QTest::newRow("font table is no text") << rtf("x") << "x";
        QTest::newRow("hyperlink field shows its result")
            << rtf("{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/po\"}}{\\fldrslt{\\ul\\cf1 PO site}}} end")
            << "PO site end";
        QTest::newRow("field result marked as optional")
            << rtf("{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/po\"}}{\\*\\fldrslt{PO site}}} end")
            << "PO site end";
        // \v hides text until \v0 or the end of its group.
        QTest::newRow("hidden text") << rtf(R"(a{\v hidden}b\v  more\v0 c)") << "abc";
        // A hidden paragraph mark does not split the paragraph, so "one" and "two" join.
        QTest::newRow("hidden paragraph mark joins") << rtf(R"(one{\v\par}two\par three)") << "onetwo\nthree";
        QTest::newRow("hidden paragraph") << rtf(R"(one\par{\v gone\par}two)") << "one\ntwo";
        QTest::newRow("headers and footers")
            << rtf(R"(a{\header h}{\headerl h}{\headerr h}{\headerf h}{\footer f}{\footerl f}{\footerr f})"
                   R"({\footerf f}b)")
            << "ab";
        // The footnote's text and its marks are dropped, including the mark placed before the
        // footnote.
        QTest::newRow("footnote with its mark")
            << rtf(R"(text{\super\chftn}{\footnote\pard{\super\chftn} note\par}, more)") << "text, more";
        QTest::newRow("comment")
            << rtf(R"(a{\atnid JS}{\atnauthor Jo}\chatn{\annotation{\atndate 1}comment}b)") << "ab";
        QTest::newRow("index and contents entries") << rtf(R"(a{\xe{\v entry}}{\tc contents}{\txe t}{\rxe r}b)")
                                                    << "ab";
        QTest::newRow("footnote separators") << rtf(R"({\ftnsep\chftnsep}{\ftnsepc x}{\ftncn y}a)") << "a";
        QTest::newRow("picture for older readers")
            << rtf(R"(a{\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}b)") << "ab";
        QTest::newRow("picture in a field result")
            << rtf(R"(a{\field{\*\fldinst INCLUDEPICTURE x}{\fldrslt{\pict\pngblip 0102}}}b)") << "ab";
        // Without "\*", \pn is still skipped, while \pntext keeps "1." and its tab.
        QTest::newRow("old list numbering") << rtf(R"({\pntext 1.\tab}{\pn\pnlvlbody{\pntxta .}}item)")
                                            << "1.\titem";
        // From here the rows feed broken input. Text read before the input ends is kept even when
        // groups are left open.
        QTest::newRow("missing closing braces") << R"({\rtf1 {\b bold {\i more)" << "bold more";
        // Once the outer group closes, whatever follows is ignored.
        QTest::newRow("extra closing brace ends the text") << R"({\rtf1 a}} b)" << "a";
        QTest::newRow("text after the document") << R"({\rtf1 a}b)" << "a";
        QTest::newRow("backslash at the end") << R"({\rtf1 a\)" << "a";
        // A cut-off escape keeps its digit as text, and the next row shows an escape with non-hex
        // digits keeping them too.
        QTest::newRow("cut-off escape") << R"({\rtf1 a\'e)" << "ae";
        QTest::newRow("bad escape reads on") << R"({\rtf1 a\'zzb})" << "azzb";
        // Parameters far beyond the range of an int still leave the rest of the text readable.
        QTest::newRow("huge parameter") << rtf(R"(\fs99999999999999999999 a\li-99999999999999 b)") << "ab";
        // Input without an RTF header goes into the document as plain text, braces and backslashes
        // included.
        QTest::newRow("plain text") << QStringLiteral("Plain {text} \\b here") << "Plain {text} \\b here";
        // Whitespace before "{\rtf1" does not stop the input being read as RTF.
        QTest::newRow("leading blanks before the header") << "  \n{\\rtf1 x}" << "x";
    }

    void text()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QTextDocument document;
        // setDocumentText chooses between RTF and plain text, as the last rows of the table show.
        vrtf::setDocumentText(&document, input);
        QCOMPARE(rawText(document), text);
    }

    void characterFormats_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strike");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<QString>("colour"); // empty: the automatic colour

        // One document serves most rows. Each toggle is switched off before the next word. \fs20
        // is 20 half-points, so 10 points, and \fs32 gives 16. \plain resets the character format,
        // including the size, to 12 points.
        const QString body = QStringLiteral(
            R"(\f0\fs20 normal \b bold\b0  \i italic\i0  \ul under\ulnone  \strike gone\strike0 )"
            R"(\cf1 navy\cf0  \cf2\fs32 big red\plain  plain {\b\cf2 grouped} after)");
        const QString doc = rtf(body);
        QTest::newRow("normal") << doc << "normal" << false << false << false << false << 10.0 << "";
        QTest::newRow("bold") << doc << "bold" << true << false << false << false << 10.0 << "";
        QTest::newRow("italic") << doc << "italic" << false << true << false << false << 10.0 << "";
        QTest::newRow("underline") << doc << "under" << false << false << true << false << 10.0 << "";
        QTest::newRow("strike") << doc << "gone" << false << false << false << true << 10.0 << "";
        QTest::newRow("colour 1") << doc << "navy" << false << false << false << false << 10.0 << "#000080";
        QTest::newRow("colour 2 and size") << doc << "big red" << false << false << false << false << 16.0
                                           << "#ff0000";
        QTest::newRow("plain resets to 12 points") << doc << "plain" << false << false << false << false << 12.0 << "";
        // The group's \b and \cf2 apply to "grouped" only. Its size of 12 comes from the \plain
        // before the group.
        QTest::newRow("group formats") << doc << "grouped" << true << false << false << false << 12.0 << "#ff0000";
        QTest::newRow("group end restores") << doc << "after" << false << false << false << false << 12.0 << "";
        // \cf9 has no entry in the three-entry table, so no colour is set.
        QTest::newRow("colour beyond the table") << rtf(R"(\cf9 x)") << "x" << false << false << false << false
                                                 << 12.0 << "";
        // \b1 turns bold on and \b0 turns it off; only "off" is checked.
        QTest::newRow("toggle with parameter") << rtf(R"(\b1 on\b0  off)") << "off" << false << false << false
                                               << false << 12.0 << "";
    }

    void characterFormats()
    {
        QFETCH(QString, input);
        QFETCH(QString, fragment);
        QTextDocument document;
        vrtf::readRtf(&document, input);
        // formatOf returns an invalid format when the fragment is not found. This guard then
        // prints what was read instead of comparing default values.
        const QTextCharFormat format = formatOf(document, fragment);
        QVERIFY2(format.isValid(), qPrintable(document.toPlainText()));
        QTEST(format.fontWeight() == QFont::Bold, "bold");
        QTEST(format.fontItalic(), "italic");
        QTEST(format.fontUnderline(), "underline");
        QTEST(format.fontStrikeOut(), "strike");
        QTEST(format.fontPointSize(), "points");
        QFETCH(QString, colour);
        // A missing foreground property means the automatic colour, which the rows mark with "".
        QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : QString(),
                 colour);
    }

    void fonts()
    {
        QTextDocument document;
        // The bullet sits in a \pntext group, and the last check confirms it keeps no font family.
        vrtf::readRtf(&document, rtf(R"(\f0 sans \f2 serif {\pntext\f1\'B7}x)"));
        // The family comes from the font table, and \fswiss gives the sans-serif style hint.
        QCOMPARE(formatOf(document, "sans").fontFamilies().toStringList(), QStringList{"Arial"});
        QCOMPARE(formatOf(document, "sans").fontStyleHint(), QFont::SansSerif);
        QCOMPARE(formatOf(document, "serif").fontFamilies().toStringList(), QStringList{"Times New Roman"});
        // The symbol font's bullet is a Unicode bullet in the text's own font.
        QVERIFY(!formatOf(document, QStringLiteral("•")).hasProperty(QTextFormat::FontFamilies));
    }

    // Bullets, arrows and check marks written in a symbol font read as the pictures they
    // show there, by font; a code the font's table does not know keeps its private-use form.
    void symbolFonts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        // In this table's header, font 3 is Wingdings with charset 2, font 4 is Wingdings with
        // charset 0 and is still mapped by its name, and font 5 is another charset-2 font whose
        // letters stay as they are.
        QTest::newRow("Wingdings arrow") << R"({\f3\'d8}x)" << QStringLiteral("\u27A2x");
        QTest::newRow("Wingdings check mark") << R"({\f3\'fc})" << QStringLiteral("\u2713");
        QTest::newRow("Wingdings square, private-use form") << R"({\f3\uc1\u61607\'a7})" << QStringLiteral("\u25AA");
        // -3844 + 65536 = 61692 = 0xF0FC, the private-use form of 0xFC, so this is the same check
        // mark as the byte row above.
        QTest::newRow("Wingdings check mark written negative") << R"({\f3\uc1\u-3844?})" << QStringLiteral("\u2713");
        // A code the table does not map keeps 0xF000 plus the byte, so 0x41 gives U+F041.
        QTest::newRow("Wingdings without a mapping") << R"({\f3\'41})" << QStringLiteral("\uF041");
        QTest::newRow("Wingdings named, any character set") << R"({\f4\'fc})" << QStringLiteral("\u2713");
        QTest::newRow("Symbol bullet") << R"({\f1\'b7\tab}Item)" << QStringLiteral("\u2022\tItem");
        QTest::newRow("Symbol bullet, private-use form") << R"({\f1\uc1\u61623\'b7})" << QStringLiteral("\u2022");
        QTest::newRow("Symbol Greek and arrow") << R"({\f1 abg\'ae 12})" << QStringLiteral("\u03b1\u03b2\u03b3\u2192 12");
        QTest::newRow("Symbol letters outside the font stay") << R"({\f1 \u21517?})" << QStringLiteral("\u540d");
        QTest::newRow("Symbol logic and sets") << R"({\f1\'c5\'d9\'da\'ce\'c0})" << QStringLiteral("\u2295\u2227\u2228\u2208\u2135");
        QTest::newRow("Symbol signs of both styles")
            << R"({\f1\'d3\'d2\'d4\'e3\'e2\'e4})" << QStringLiteral("\u00a9\u00ae\u2122\u00a9\u00ae\u2122");
        QTest::newRow("Symbol tall parenthesis, private-use form")
            << R"({\f1\uc0\u61670\u61671\u61672})" << QStringLiteral("\u239b\u239c\u239d");
        QTest::newRow("Symbol Euro sign") << R"({\f1\'a0})" << QStringLiteral("\u20ac");
        // 61680 is 0xF0F0, a code the Symbol font lacks, so it stays private-use;
        // symbolFontIsReadWhole treats 0xF0 the same way.
        QTest::newRow("Symbol code it lacks") << R"({\f1\uc0\u61680})" << QStringLiteral("\uf0f0");
        QTest::newRow("another symbol font keeps its letters") << R"({\f5 ab\'b7})" << QStringLiteral("ab\u2022");
        // Font 0 has charset 0 and the name of a text font, so its bytes read as code page 1252
        // letters.
        QTest::newRow("a text font is no symbol font") << R"({\f0\'fc\'d8})" << QStringLiteral("\u00fc\u00d8");
    }
    void symbolFonts()
    {
        QFETCH(QString, body);
        QFETCH(QString, text);
        QTextDocument document;
        // This test uses its own font table, because fonts 3, 4 and 5 exist only here.
        vrtf::readRtf(&document,
                      QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
                                     R"({\f1\froman\fcharset2 Symbol;}{\f3\fnil\fcharset2 Wingdings;})"
                                     R"({\f4\fnil\fcharset0 Wingdings;}{\f5\fnil\fcharset2 Marlett;}})")
                          + body + u'}');
        QCOMPARE(rawText(document), text);
    }

    // Every code the Symbol font has reads as a Unicode character that is not of the
    // private-use area (the font's own glyphs are not there to draw it); the codes it
    // lacks keep their private-use form.
    void symbolFontIsReadWhole()
    {
        QString body;
        for (int code = 0x20; code <= 0xFE; ++code)
            body += QStringLiteral("\\u%1 ").arg(0xF000 + code);
        QTextDocument document;
        vrtf::readRtf(&document, rtf(QStringLiteral(R"(\uc0{\f1 )") + body + u'}'));
        // Afterwards the text should hold one character for each code from 0x21 to 0xFE, 222 in
        // all.
        const QString text = rawText(document).remove(QLatin1Char(' '));
        int code = 0x20;
        for (const QChar shown : text) {
            // The check only fires for the first character, because code then moves past 0x20 and
            // never comes back to it.
            while (code == 0x20) // the space reads as a space, which the line above takes out
                ++code;
            // Codes 0x7F to 0x9F and 0xF0 are the ones the Symbol table lacks; they must come back
            // as 0xF000 + code. Every other code must come back as a character that is not
            // private-use.
            const bool lacked = (code >= 0x7F && code <= 0x9F) || code == 0xF0;
            // Names the code and the character it became, both in hex, for the failure message.
            const QString which = QStringLiteral("0x%1 as U+%2").arg(code, 2, 16).arg(shown.unicode(), 4, 16);
            if (lacked)
                QVERIFY2(shown.unicode() == 0xF000 + code, qPrintable(which));
            else
                QVERIFY2(shown.category() != QChar::Other_PrivateUse, qPrintable(which));
            ++code;
        }
        // Reaching 0xFF means the text had exactly one character per code; a missing character
        // would leave code lower and an extra one would push it higher.
        QCOMPARE(code, 0xFF);
    }

    // A font entry ends at its ";" or with its own group, not where a group inside it ends.
    void fontEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("family");
        QTest::newRow("ended by its semicolon") << R"({\f3 Courier New;})" << "Courier New";
        QTest::newRow("ended by its group") << R"({\f3 Courier New})" << "Courier New";
        QTest::newRow("unknown group inside") << R"({\f3{\*\panose 0203}Courier New;})" << "Courier New";
        QTest::newRow("empty group inside") << R"({\f3{}Courier New;})" << "Courier New";
        // The parts of the name on both sides of the inner group join into one family.
        QTest::newRow("name split by a group") << R"({\f3 Courier{\b} New})" << "Courier New";
    }

    void fontEntries()
    {
        QFETCH(QString, entry);
        QTextDocument document;
        // The header holds only a font table with the row's entry, and \f3 then selects that entry
        // for "text".
        vrtf::readRtf(&document, R"({\rtf1\ansi{\fonttbl)" + entry + R"(}\f3 text})");
        QFETCH(QString, family);
        QCOMPARE(formatOf(document, "text").fontFamilies().toStringList(), QStringList{family});
    }

    void paragraphs()
    {
        QTextDocument document;
        vrtf::readRtf(&document, rtf(R"(\pard\qc centred\par\pard\qr right\par\pard\qj just\par)"
                                     R"(\pard\li720\ri360\fi-360\sb120\sa240\tx1440\tqr\tx2880 indented\par)"
                                     R"(\pard left)"));
        QCOMPARE(blockOf(document, "centred").alignment(), Qt::AlignHCenter);
        QCOMPARE(blockOf(document, "right").alignment(), Qt::AlignRight);
        QCOMPARE(blockOf(document, "just").alignment(), Qt::AlignJustify);
        const QTextBlockFormat indented = blockOf(document, "indented");
        // Each expected length is the RTF value divided by 15: 720 gives 48, 360 gives 24, -360
        // gives -24, 120 gives 8, 240 gives 16 and 1440 gives 96.
        QCOMPARE(indented.leftMargin(), 48.0);
        QCOMPARE(indented.rightMargin(), 24.0);
        QCOMPARE(indented.textIndent(), -24.0);
        QCOMPARE(indented.topMargin(), 8.0);
        QCOMPARE(indented.bottomMargin(), 16.0);
        const QList<QTextOption::Tab> tabs = indented.tabPositions();
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs.at(0).position, 96.0);
        QCOMPARE(tabs.at(0).type, QTextOption::LeftTab);
        // \tqr applies to the tab stop that follows it, so only the second stop, at 2880, is
        // right-aligned.
        QCOMPARE(tabs.at(1).type, QTextOption::RightTab);
        // "\pard" clears what the paragraph before had.
        const QTextBlockFormat left = blockOf(document, "left");
        QCOMPARE(left.alignment(), Qt::AlignLeft);
        QCOMPARE(left.leftMargin(), 0.0);
        QVERIFY(left.tabPositions().isEmpty());
        // Five blocks: four ended by \par, and the last one, "left", without one.
        QCOMPARE(document.blockCount(), 5);
    }

    void hangingIndentTabsToTheIndent()
    {
        QTextDocument document;
        // No \tx is given, yet one tab stop is expected.
        vrtf::readRtf(&document, rtf(R"(\pard\fi-360\li720 {\pntext\f1\'B7\tab}item\par)"));
        const QList<QTextOption::Tab> tabs = blockOf(document, "item").tabPositions();
        QCOMPARE(tabs.size(), 1);
        // 48 is \li720 divided by 15, so the bullet's \tab reaches the left indent where the
        // item's text lines up.
        QCOMPARE(tabs.first().position, 48.0);
    }

    void hyperlinks_data()
    {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("href");
        QTest::newRow("quoted") << "HYPERLINK \"http://example.com/a b\"" << "http://example.com/a b";
        QTest::newRow("unquoted") << R"( HYPERLINK http://example.com/x )" << "http://example.com/x";
        QTest::newRow("lower case") << "hyperlink \"mailto:a@b.c\"" << "mailto:a@b.c";
        // In the C++ source "\\\\l" becomes the RTF text "\\l", an escaped backslash followed by
        // "l". That instruction jumps to a bookmark, and like a field that is no hyperlink, it
        // gives no href.
        QTest::newRow("bookmark only") << "HYPERLINK \\\\l \"top\"" << "";
        QTest::newRow("other field") << R"(PAGE)" << "";
    }

    void hyperlinks()
    {
        QFETCH(QString, instruction);
        QFETCH(QString, href);
        QTextDocument document;
        vrtf::readRtf(&document,
                      rtf(QStringLiteral(R"(before {\field{\*\fldinst{%1}}{\fldrslt link}} after)").arg(instruction)));
        // The instruction never shows; only the result "link" stands between the two words.
        QCOMPARE(document.toPlainText(), "before link after");
        const QTextCharFormat link = formatOf(document, "link");
        QCOMPARE(link.anchorHref(), href);
        QCOMPARE(link.isAnchor(), !href.isEmpty());
        // The result is an anchor, and underlined, only when there is an href.
        QCOMPARE(link.fontUnderline(), !href.isEmpty());
        // The anchor ends where the field's result ends.
        QVERIFY(!formatOf(document, "after").isAnchor());
    }

    void readingReplacesTheDocument()
    {
        QTextDocument document;
        vrtf::setDocumentText(&document, rtf(R"(\b first)"));
        // Reading plain text after RTF clears the earlier content along with its bold format.
        vrtf::setDocumentText(&document, QStringLiteral("second"));
        QCOMPARE(document.toPlainText(), "second");
        QVERIFY(formatOf(document, "second").fontWeight() != QFont::Bold);
    }

    void fileBytesInTheCodePage()
    {
        // Raw bytes of a file are read in the document's code page; text from the
        // database is Unicode already.
        QTextDocument document;
        // The raw bytes 0xE9 and 0x80 are decoded through \ansicpg1252 and give "é" and "€".
        vrtf::readRtfFile(&document, QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\xe9 \x80}"));
        QCOMPARE(document.toPlainText(), QStringLiteral("café €"));
        // The same characters passed as a QString are not decoded a second time.
        vrtf::setDocumentText(&document, QStringLiteral("{\\rtf1 café €}"));
        QCOMPARE(document.toPlainText(), QStringLiteral("café €"));
    }

    void hostileNesting()
    {
        QTextDocument document;
        // 100000 nested groups, each closed again. Both the text inside them and the "x" after
        // them are kept.
        vrtf::readRtf(&document, "{\\rtf1 " + QString(100000, u'{') + "deep" + QString(100000, u'}') + "x}");
        QCOMPARE(document.toPlainText(), "deepx");
    }

    // The fuzzer's seeds and the inputs that once broke the reader or its promise.
    void fuzzCases_data()
    {
        QTest::addColumn<QString>("path");
        // Every file in both folders becomes a row named after the file.
        for (const char *folder : {"RTF_FUZZ_CORPUS", "RTF_FUZZ_CASES"}) {
            for (const QFileInfo &file : QDir(vandrel::test::testPath(folder)).entryInfoList(QDir::Files))
                QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
        }
    }

    void fuzzCases()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QTextDocument document;
        // Each input is read both as file bytes and as UTF-8 text.
        vrtf::readRtfFile(&document, bytes);
        vrtf::setDocumentText(&document, QString::fromUtf8(bytes));
        // An empty document still counts one character, so this check passes once both reads have
        // returned.
        QVERIFY(document.characterCount() >= 1);

        // The fuzzer's promise: groups the reader does not know add nothing to the text.
        if (const auto emptied = vrtf_fuzz::withUnknownGroupsEmptied(bytes)) {
            // Latin-1 maps each byte to one character, so both reads see the same bytes. The text
            // read with the unknown groups emptied must equal the text read from the original.
            vrtf::readRtf(&document, QString::fromLatin1(bytes));
            const QString text = document.toRawText();
            vrtf::readRtf(&document, QString::fromLatin1(*emptied));
            QCOMPARE(document.toRawText(), text);
        }
    }
};

QTEST_MAIN(TestRtfReader)
#include "test_rtf_reader.moc"
