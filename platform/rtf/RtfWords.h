#pragma once
#include <QStringView>

namespace vrtf {

// What a control word does to the reader.
enum class WordAction {
    Ignore,           // every word the subset does not use
    SkipDestination,  // "\pict", "\object", "\stylesheet", "\info" ...: the group is skipped
    FontTable,
    ColourTable,
    Field,
    FieldInstruction,
    FieldResult,
    ListText,         // "\pntext": the bullet or number of a list item, shown as text
    Character,        // value: a character the word stands for ("\emdash", "\tab" ...)
    Bold, Italic, Underline, UnderlineNone, Strike,
    Font, FontSize, Colour, Plain,
    FontFamily,       // value: a QFont::StyleHint
    FontCharset,
    Red, Green, Blue,
    Paragraph, ParagraphDefaults,
    Alignment,        // value: a Qt::Alignment
    LeftIndent, RightIndent, FirstLineIndent, SpaceBefore, SpaceAfter,
    TabStop,
    TabKind,          // value: a QTextOption::TabType
    Unicode, UnicodeFallback,
    CodePage,         // value: the code page of "\ansi", "\mac" ...; "\ansicpgN" gives it as parameter
    DefaultFont,
    Binary,
};

struct WordRule {
    WordAction action = WordAction::Ignore;
    int value = 0;
};

// The rule of a control word; unknown words are ignored.
WordRule wordRule(QStringView word);

} // namespace vrtf
