#include "SymbolFonts.h"

#include "RtfCodePages.h"
#include "SymbolFontTable.h"

#include <QByteArray>
#include <QList>
#include <array>

namespace vrtf {

namespace {

constexpr char16_t PrivateUseBase = 0xF000; // where word processors put a symbol font's codes

// The Symbol font: every code it has, from its table (SymbolFontTable).
char16_t symbolCharacter(uchar code)
{
    static const std::array<char16_t, 256> characters = [] {
        std::array<char16_t, 256> table{};
        const QList<QByteArray> lines = QByteArray(symbolFontTable).split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2)
                continue;
            bool codeRead = false;
            bool unicodeRead = false;
            const uint from = fields[0].toUInt(&codeRead, 16);
            const uint to = fields[1].toUInt(&unicodeRead, 16);
            if (codeRead && unicodeRead && from < table.size())
                table[from] = char16_t(to);
        }
        return table;
    }();
    return characters[code];
}

// The Wingdings font: the pictures word processors offer as bullets.
char16_t wingdingsCharacter(uchar code)
{
    switch (code) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6D: return 0x274D; // shadowed white circle
    case 0x6E: return 0x25A0; // black square
    case 0x6F: return 0x25A1; // white square
    case 0x71: return 0x2751; // shadowed white square
    case 0x75: return 0x25C6; // black diamond
    case 0x76: return 0x2756; // black diamond minus white X
    case 0x9F: return 0x2022; // bullet
    case 0xA1: return 0x25CB; // white circle
    case 0xA7: return 0x25AA; // small black square
    case 0xA8: return 0x25FB; // white medium square
    case 0xD8: return 0x27A2; // arrowhead
    case 0xFB: return 0x2717; // ballot X
    case 0xFC: return 0x2713; // check mark
    case 0xFD: return 0x2612; // ballot box with X
    case 0xFE: return 0x2611; // ballot box with check
    default: return 0;
    }
}

// Another font of the symbol character set: the bullets summaries use.
char16_t otherSymbolCharacter(uchar code)
{
    switch (code) {
    case 0xB7: return 0x2022; // bullet of "{\pntext}" list items
    case 0xA7: return 0x25AA; // small square
    case 0xD8: return 0x00AC;
    default: return 0;
    }
}

} // namespace

SymbolFont symbolFontOf(const FontEntry &font)
{
    if (font.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolFont::Symbol;
    if (font.name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return SymbolFont::Wingdings;
    return font.codePage == SymbolCodePage ? SymbolFont::Other : SymbolFont::None;
}

QString symbolText(SymbolFont font, QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // A code as a byte ("\'b7", raw text) or in the private-use area ("\u61623").
        const char16_t unicode = c.unicode();
        const bool privateUse = unicode >= PrivateUseBase + 0x20 && unicode <= PrivateUseBase + 0xFF;
        if (!privateUse && (unicode < 0x20 || unicode > 0xFF)) {
            shown += c;
            continue;
        }
        const uchar code = uchar(privateUse ? unicode - PrivateUseBase : unicode);
        char16_t mapped = 0;
        switch (font) {
        case SymbolFont::Symbol: mapped = symbolCharacter(code); break;
        case SymbolFont::Wingdings: mapped = wingdingsCharacter(code); break;
        case SymbolFont::Other: mapped = otherSymbolCharacter(code); break;
        case SymbolFont::None: break;
        }
        if (mapped)
            shown += QChar(mapped);
        else if (font == SymbolFont::Other)
            shown += c;
        else
            shown += QChar(char16_t(PrivateUseBase + code));
    }
    return shown;
}

} // namespace vrtf
