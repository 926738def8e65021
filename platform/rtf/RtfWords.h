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
    ListText,         // "\listtext", "\pntext": the bullet or number of a list item, shown as text
    Character,        // value: a character the word stands for ("\emdash", "\tab" ...)
    Bold, Italic, Underline, UnderlineNone, Strike,
    Font, FontSize, Colour, Plain,
    FontFamily,       // value: a QFont::StyleHint
    FontCharset,
    Red, Green, Blue,
    Paragraph, ParagraphDefaults,
    Alignment,        // value: a Qt::Alignment
    Direction,        // value: a Qt::LayoutDirection ("\ltrpar", "\rtlpar")
    LeftIndent, RightIndent, FirstLineIndent, SpaceBefore, SpaceAfter,
    TabStop,
    TabKind,          // value: a QTextOption::TabType
    Unicode, UnicodeFallback,
    CodePage,         // value: the code page of "\ansi", "\mac" ...; "\ansicpgN" gives it as parameter
    DefaultFont,
    Binary,
    Hidden,           // "\v"
    Break,            // value: a BreakKind ("\page", "\column", "\sect")
    PageBreakBefore,  // "\pagebb"
    InTable, Nesting, // "\intbl", "\itapN"
    CellEnd,          // value: 1 for "\cell" (the outer table), 0 for "\nestcell" (the innermost)
    RowEnd,           // the same for "\row" and "\nestrow"
    RowDefaults,      // "\trowd": a row definition begins
    CellBoundary,     // "\cellxN"
    HeaderRow,        // "\trhdr": the row repeats at the top of each page its table continues on
    BorderStyle,      // value: 1 for a drawn border ("\brdrs", "\brdrdb" ...), 0 for "\brdrnone"
    NestedTableProperties, // "\nesttableprops": a nested row's definition and its end
};

enum class BreakKind { Page, Column, Section };

struct WordRule {
    WordAction action = WordAction::Ignore;
    int value = 0;
};

// The rule of a control word; unknown words are ignored.
WordRule wordRule(QStringView word);

} // namespace vrtf
