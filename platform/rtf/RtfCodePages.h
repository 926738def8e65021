#pragma once
#include <QByteArrayView>
#include <QString>

namespace vrtf {

// Code page of the symbol character set: its bytes are pictures, not letters; they are
// decoded as the codes they are, and shown by their font (SymbolFonts.h).
inline constexpr int SymbolCodePage = 42;

// The code page a font's character set ("\fcharsetN") stands for; 0 when the font
// follows the document's "\ansicpgN".
int codePageOfCharset(int charset);

// Bytes of "\'hh" escapes (or raw 8-bit text) in the given code page. A code page this
// system cannot decode reads as Windows-1252, which every writer of the subset uses.
QString decodeCodePage(int codePage, QByteArrayView bytes);

} // namespace vrtf
