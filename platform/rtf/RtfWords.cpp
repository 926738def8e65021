/*
 * Maps a control word's name to the rule the reader applies for it: a WordAction and, for some
 * actions, a value whose sense depends on that action. The value can be a UTF-16 character, a
 * QFont::StyleHint, a Qt alignment or direction, a code page, a BreakKind, a QTextOption::TabType
 * or a 0/1 flag. wordRule is the one entry point. It searches a single table built on first use,
 * and a name that is not in the table yields a default WordRule.
 */
#include "RtfWords.h"

#include <QFont>
#include <QTextOption>

#include <string_view>
#include <unordered_map>

namespace vrtf {

namespace {

using A = WordAction;

// Looked up for every control word of a text: the keys are the literals below, looked up
// without making a string of the word.
using RuleTable = std::unordered_map<std::u16string_view, WordRule>;

// A function-local static, so the table is built on the first call only, and the language runs
// that build once even when several threads reach it together. The keys view string literals,
// which last for the whole program, so a key never outlives its characters.
const RuleTable &rules()
{
    // Each value is read through its action. Under Character it is a code (0x2014 for \emdash),
    // and under FontFamily it is a style hint. Under CellEnd and RowEnd it is 1 for \cell and \row
    // and 0 for \nestcell and \nestrow. Under BorderStyle it is 1 for every drawn style and 0 for
    // \brdrnone. \fnil and \ftech both give QFont::AnyStyle, and \ansi and \ansicpg carry the same
    // 1252.
    static const RuleTable table{
        // Groups whose content is not text of the document.
        {u"pict", {A::SkipDestination}},
        {u"object", {A::SkipDestination}},
        {u"stylesheet", {A::SkipDestination}},
        {u"info", {A::SkipDestination}},
        {u"listtable", {A::SkipDestination}},
        {u"listoverridetable", {A::SkipDestination}},
        {u"revtbl", {A::SkipDestination}},
        {u"filetbl", {A::SkipDestination}},
        // What a word processor shows outside the body, or not at all: headers, footers,
        // footnotes, comments, index and contents entries, the fallbacks of nested tables
        // and pictures for older readers, and the old list-numbering destination.
        {u"header", {A::SkipDestination}},
        {u"headerl", {A::SkipDestination}},
        {u"headerr", {A::SkipDestination}},
        {u"headerf", {A::SkipDestination}},
        {u"footer", {A::SkipDestination}},
        {u"footerl", {A::SkipDestination}},
        {u"footerr", {A::SkipDestination}},
        {u"footerf", {A::SkipDestination}},
        {u"footnote", {A::SkipDestination}},
        {u"ftnsep", {A::SkipDestination}},
        {u"ftnsepc", {A::SkipDestination}},
        {u"ftncn", {A::SkipDestination}},
        {u"aftnsep", {A::SkipDestination}},
        {u"aftnsepc", {A::SkipDestination}},
        {u"aftncn", {A::SkipDestination}},
        {u"annotation", {A::SkipDestination}},
        {u"atnid", {A::SkipDestination}},
        {u"atnauthor", {A::SkipDestination}},
        {u"atnref", {A::SkipDestination}},
        {u"atndate", {A::SkipDestination}},
        {u"xe", {A::SkipDestination}},
        {u"tc", {A::SkipDestination}},
        {u"txe", {A::SkipDestination}},
        {u"rxe", {A::SkipDestination}},
        {u"nonesttables", {A::SkipDestination}},
        {u"nonshppict", {A::SkipDestination}},
        {u"pn", {A::SkipDestination}},
        {u"template", {A::SkipDestination}},
        {u"nesttableprops", {A::NestedTableProperties}},
        {u"fonttbl", {A::FontTable}},
        {u"colortbl", {A::ColourTable}},
        {u"field", {A::Field}},
        {u"fldinst", {A::FieldInstruction}},
        {u"fldrslt", {A::FieldResult}},
        {u"pntext", {A::ListText}},
        {u"listtext", {A::ListText}},

        // Words that stand for a character.
        {u"tab", {A::Character, '\t'}},
        {u"line", {A::Character, QChar::LineSeparator}},
        {u"emdash", {A::Character, 0x2014}},
        {u"endash", {A::Character, 0x2013}},
        {u"lquote", {A::Character, 0x2018}},
        {u"rquote", {A::Character, 0x2019}},
        {u"ldblquote", {A::Character, 0x201C}},
        {u"rdblquote", {A::Character, 0x201D}},
        {u"bullet", {A::Character, 0x2022}},
        {u"emspace", {A::Character, 0x2003}},
        {u"enspace", {A::Character, 0x2002}},

        // Character formatting.
        {u"b", {A::Bold}},
        {u"i", {A::Italic}},
        {u"ul", {A::Underline}},
        {u"ulnone", {A::UnderlineNone}},
        {u"strike", {A::Strike}},
        {u"f", {A::Font}},
        {u"fs", {A::FontSize}},
        {u"cf", {A::Colour}},
        {u"plain", {A::Plain}},

        // The font and colour tables.
        {u"fnil", {A::FontFamily, QFont::AnyStyle}},
        {u"froman", {A::FontFamily, QFont::Serif}},
        {u"fswiss", {A::FontFamily, QFont::SansSerif}},
        {u"fmodern", {A::FontFamily, QFont::TypeWriter}},
        {u"fscript", {A::FontFamily, QFont::Cursive}},
        {u"fdecor", {A::FontFamily, QFont::Decorative}},
        {u"ftech", {A::FontFamily, QFont::AnyStyle}},
        {u"fcharset", {A::FontCharset}},
        {u"red", {A::Red}},
        {u"green", {A::Green}},
        {u"blue", {A::Blue}},

        // Paragraphs.
        {u"par", {A::Paragraph}},
        {u"pard", {A::ParagraphDefaults}},
        {u"ql", {A::Alignment, int(Qt::AlignLeft)}},
        {u"qc", {A::Alignment, int(Qt::AlignHCenter)}},
        {u"qr", {A::Alignment, int(Qt::AlignRight)}},
        {u"qj", {A::Alignment, int(Qt::AlignJustify)}},
        {u"ltrpar", {A::Direction, int(Qt::LeftToRight)}},
        {u"rtlpar", {A::Direction, int(Qt::RightToLeft)}},
        {u"li", {A::LeftIndent}},
        {u"ri", {A::RightIndent}},
        {u"fi", {A::FirstLineIndent}},
        {u"sb", {A::SpaceBefore}},
        {u"sa", {A::SpaceAfter}},
        {u"tx", {A::TabStop}},
        {u"tqr", {A::TabKind, QTextOption::RightTab}},
        {u"tqc", {A::TabKind, QTextOption::CenterTab}},
        {u"tqdec", {A::TabKind, QTextOption::DelimiterTab}},

        // Encoding and document defaults.
        {u"u", {A::Unicode}},
        {u"uc", {A::UnicodeFallback}},
        {u"ansi", {A::CodePage, 1252}},
        {u"ansicpg", {A::CodePage, 1252}},
        {u"mac", {A::CodePage, 10000}},
        {u"pc", {A::CodePage, 437}},
        {u"pca", {A::CodePage, 850}},
        {u"deff", {A::DefaultFont}},
        {u"bin", {A::Binary}},

        // Hidden text, breaks and tables.
        {u"v", {A::Hidden}},
        {u"page", {A::Break, int(BreakKind::Page)}},
        {u"column", {A::Break, int(BreakKind::Column)}},
        {u"sect", {A::Break, int(BreakKind::Section)}},
        {u"pagebb", {A::PageBreakBefore}},
        {u"intbl", {A::InTable}},
        {u"itap", {A::Nesting}},
        {u"cell", {A::CellEnd, 1}},
        {u"nestcell", {A::CellEnd, 0}},
        {u"row", {A::RowEnd, 1}},
        {u"nestrow", {A::RowEnd, 0}},
        {u"trowd", {A::RowDefaults}},
        {u"cellx", {A::CellBoundary}},
        {u"trhdr", {A::HeaderRow}},
        {u"brdrnone", {A::BorderStyle, 0}},
        {u"brdrs", {A::BorderStyle, 1}},
        {u"brdrth", {A::BorderStyle, 1}},
        {u"brdrdb", {A::BorderStyle, 1}},
        {u"brdrdot", {A::BorderStyle, 1}},
        {u"brdrdash", {A::BorderStyle, 1}},
        {u"brdrhair", {A::BorderStyle, 1}},
        {u"brdrsh", {A::BorderStyle, 1}},
        {u"brdrtriple", {A::BorderStyle, 1}},
    };
    return table;
}

} // namespace

// Matching is exact and case-sensitive: "\B" or "\Par" finds no rule. The tokenizer cuts a word at
// 32 letters, and every key here is shorter, so a cut-off word never finds a rule.
WordRule wordRule(QStringView word)
{
    // The view wraps the word's own UTF-16 data with its length, so no string is allocated.
    // Hashing and comparison work on the characters, so a word equal to a literal key finds it
    // wherever the word's text lives.
    const auto found = rules().find(std::u16string_view(word.utf16(), size_t(word.size())));
    // The found rule is returned as a copy, so no caller holds a reference into the table. A word
    // with no entry gets a value-initialized WordRule, carrying whatever defaults WordRule
    // declares.
    return found == rules().end() ? WordRule{} : found->second;
}

} // namespace vrtf
