#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads rich text into a QTextDocument as word processors write it: fonts, sizes, colours,
// bold, italic, underline, strike-out, paragraphs with alignment, indents, spacing and tab
// stops, page, section, column and line breaks, tables (nested ones too), code-page and
// Unicode characters, list bullets and hyperlink fields. What a word processor does not
// show in the body is skipped: hidden text, page headers and footers, footnotes, comments,
// index and contents entries, pictures, objects, style sheets, the document information,
// "{\*...}" groups and unknown words.
//
// Reading never fails: broken input (unbalanced braces, a cut-off escape, a word with an
// absurd parameter) gives the document that was read up to the fault.
namespace vrtf {

// Whether the text is rich text: it begins, after blanks, with "{\rtf".
bool looksLikeRtf(QStringView text);

// Replaces the document's content: rich text when the text looks like it, plain text
// otherwise. Characters above 127 are taken as the Unicode characters they are.
void setDocumentText(QTextDocument *document, const QString &text);

// Replaces the document's content with rich text read from the bytes of a file: bytes
// above 127 outside escapes are read in the document's code page.
void readRtfFile(QTextDocument *document, const QByteArray &bytes);

// Replaces the document's content with the rich text: what stands inside its outermost
// group, whether that group begins with "\rtf" or not.
void readRtf(QTextDocument *document, QStringView rtf);

} // namespace vrtf
