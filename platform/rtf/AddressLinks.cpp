#include "AddressLinks.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vrtf {

namespace {

// The address without the punctuation of the sentence around it; a closing bracket stays
// when the address opened one ("...wiki/Order_(purchase)").
QStringView trimmedAddress(QStringView address)
{
    while (!address.isEmpty()) {
        const QChar last = address.back();
        const bool sentencePunctuation = QStringView(u".,;:!?'\"").contains(last);
        const bool unmatchedBracket = last == u')' && address.count(u'(') < address.count(u')');
        if (!sentencePunctuation && !unmatchedBracket)
            break;
        address.chop(1);
    }
    return address;
}

} // namespace

void linkAddresses(QTextDocument *document)
{
    // An address is written in ASCII letters, digits and punctuation, and in the letters,
    // digits and marks of scripts that put spaces between words (a path in Greek or
    // Cyrillic letters). It ends where those end: at any space or separator (a no-break
    // space, an ideographic space, the line break a "\line" leaves in its paragraph), at
    // punctuation beyond ASCII ("。", "、", "」") and at the letters of scripts written
    // without spaces between words (Chinese, Japanese, Korean particles, Thai), which go
    // on with the sentence ("…/poを参照").
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:\bhttps?://|\bmailto:)(?:[!#-;=?-~]|(?![\p{Han}\p{Hiragana}\p{Katakana}\p{Hangul})"
                       R"(\p{Bopomofo}\p{Thai}\p{Lao}\p{Khmer}\p{Myanmar}\x{3000}-\x{303F}\x{30FC}\x{FF00}-\x{FFEF}]))"
                       R"([\p{L}\p{M}\p{N}])+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!text.contains(u':'))
            continue;
        for (auto matches = pattern.globalMatch(text); matches.hasNext();) {
            const QRegularExpressionMatch match = matches.next();
            const QStringView address = trimmedAddress(match.capturedView());
            if (address.endsWith(u':') || (address.endsWith(u'/') && address.size() <= 8))
                continue; // a scheme alone
            QTextCursor cursor(document);
            cursor.setPosition(block.position() + int(match.capturedStart()));
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, int(address.size()));
            QTextCursor start(document);
            start.setPosition(cursor.selectionStart() + 1);
            if (start.charFormat().isAnchor())
                continue; // a hyperlink field's result
            QTextCharFormat link;
            link.setAnchor(true);
            link.setAnchorHref(address.toString());
            link.setFontUnderline(true);
            link.setForeground(QColor(Qt::blue));
            cursor.mergeCharFormat(link);
        }
    }
}

} // namespace vrtf
