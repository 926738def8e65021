#include "SymbolFonts.h"

#include "RtfCodePages.h"

namespace vrtf {

namespace {

constexpr char16_t PrivateUseBase = 0xF000; // where word processors put a symbol font's codes

// The Symbol font: its letters are Greek, some ASCII places hold mathematical signs, and
// the upper half holds signs, arrows, card suits and the bullet.
char16_t symbolCharacter(uchar code)
{
    static const char16_t greekUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t greekLower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    if (code >= 'A' && code <= 'Z')
        return greekUpper[code - 'A'];
    if (code >= 'a' && code <= 'z')
        return greekLower[code - 'a'];
    switch (code) {
    case 0x22: return 0x2200; // for all
    case 0x24: return 0x2203; // there exists
    case 0x27: return 0x220B; // contains as member
    case 0x2A: return 0x2217; // asterisk operator
    case 0x2D: return 0x2212; // minus
    case 0x40: return 0x2245; // approximately equal
    case 0x5C: return 0x2234; // therefore
    case 0x5E: return 0x22A5; // perpendicular
    case 0x7E: return 0x223C; // tilde operator
    case 0xA2: return 0x2032; // prime
    case 0xA3: return 0x2264; // less or equal
    case 0xA5: return 0x221E; // infinity
    case 0xA6: return 0x0192; // florin
    case 0xA7: return 0x2663; // club
    case 0xA8: return 0x2666; // diamond
    case 0xA9: return 0x2665; // heart
    case 0xAA: return 0x2660; // spade
    case 0xAB: return 0x2194; // arrows: left right, left, up, right, down
    case 0xAC: return 0x2190;
    case 0xAD: return 0x2191;
    case 0xAE: return 0x2192;
    case 0xAF: return 0x2193;
    case 0xB0: return 0x00B0; // degree
    case 0xB1: return 0x00B1; // plus-minus
    case 0xB2: return 0x2033; // double prime
    case 0xB3: return 0x2265; // greater or equal
    case 0xB4: return 0x00D7; // multiplication
    case 0xB5: return 0x221D; // proportional
    case 0xB6: return 0x2202; // partial differential
    case 0xB7: return 0x2022; // bullet
    case 0xB8: return 0x00F7; // division
    case 0xB9: return 0x2260; // not equal
    case 0xBA: return 0x2261; // identical
    case 0xBB: return 0x2248; // almost equal
    case 0xBC: return 0x2026; // ellipsis
    case 0xC6: return 0x2205; // empty set
    case 0xC7: return 0x2229; // intersection
    case 0xC8: return 0x222A; // union
    case 0xD6: return 0x221A; // square root
    case 0xD7: return 0x22C5; // dot operator
    case 0xD8: return 0x00AC; // not
    case 0xDB: return 0x21D4; // double arrows: left right, left, up, right, down
    case 0xDC: return 0x21D0;
    case 0xDD: return 0x21D1;
    case 0xDE: return 0x21D2;
    case 0xDF: return 0x21D3;
    case 0xE0: return 0x25CA; // lozenge
    case 0xE5: return 0x2211; // summation
    case 0xF2: return 0x222B; // integral
    default: return code >= 0x20 && code < 0x7F ? char16_t(code) : 0;
    }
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
