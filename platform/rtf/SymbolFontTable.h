#pragma once

namespace vrtf {

// The Symbol font's codes and the Unicode characters they show, a line "0xNN 0xUUUU #
// NAME" each, for every code the font has (0x20 to 0x7E, 0xA0 to 0xFE but 0xF0): the
// Unicode mapping of the font's encoding as published, where a code has two the first;
// the copyright, registered and trade mark signs of both its styles as the signs
// themselves; its pieces of tall brackets and its Euro sign, whose published mapping
// is in the private-use area, as the Unicode characters made for them since.
extern const char symbolFontTable[];

} // namespace vrtf
