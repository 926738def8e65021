#pragma once
#include "RtfState.h"

#include <QString>

namespace vrtf {

// Fonts whose characters are pictures: a bullet written in one is a letter's code
// ("\'b7", "\u61623" in the private-use area) that means a picture only in that font.
enum class SymbolFont {
    None,      // letters mean themselves
    Symbol,    // the Symbol font: Greek letters, mathematical signs, bullets and arrows, all of them
    Wingdings, // the Wingdings font: bullets, boxes, arrows and check marks
    Other,     // another font of the symbol character set ("\fcharset2")
};

SymbolFont symbolFontOf(const FontEntry &font);

// The text written in such a font as the Unicode characters it shows. A character the
// font's table does not know keeps its private-use form (U+F020 to U+F0FF), which the
// font itself draws where it is installed; in a font of the symbol character set other
// than Symbol and Wingdings only its common bullets are known, the rest stays as written.
QString symbolText(SymbolFont font, QStringView text);

} // namespace vrtf
