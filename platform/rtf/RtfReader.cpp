/*
 * Routes text or file bytes either to the rich-text builder or to plain text, depending on whether
 * the text opens with "{\rtf".
 */
#include "RtfReader.h"

#include "RtfBuilder.h"

#include <QTextDocument>

namespace vrtf {

bool looksLikeRtf(QStringView text)
{
    return text.trimmed().startsWith(u"{\\rtf");
}

void setDocumentText(QTextDocument *document, const QString &text)
{
    if (looksLikeRtf(text))
        readRtf(document, text);
    else
        document->setPlainText(text);
}

void readRtfFile(QTextDocument *document, const QByteArray &bytes)
{
    // Latin-1 turns each byte into one character, so the check and the builder see the file's
    // bytes unchanged; a file that is not rich text is read as UTF-8 instead.
    const QString text = QString::fromLatin1(bytes);
    if (!looksLikeRtf(text)) {
        document->setPlainText(QString::fromUtf8(bytes));
        return;
    }
    RtfBuilder(document, RtfBuilder::RawBytesInCodePage).read(text);
}

void readRtf(QTextDocument *document, QStringView rtf)
{
    RtfBuilder(document, RtfBuilder::RawUnicode).read(rtf);
}

} // namespace vrtf
