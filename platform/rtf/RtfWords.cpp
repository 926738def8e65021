#include "RtfWords.h"

#include <QFont>
#include <QHash>
#include <QTextOption>

namespace vrtf {

namespace {

using A = WordAction;

const QHash<QString, WordRule> &rules()
{
    static const QHash<QString, WordRule> table{
        // Groups whose content is not text of the document.
        {"pict", {A::SkipDestination}},
        {"object", {A::SkipDestination}},
        {"stylesheet", {A::SkipDestination}},
        {"info", {A::SkipDestination}},
        {"listtable", {A::SkipDestination}},
        {"listoverridetable", {A::SkipDestination}},
        {"revtbl", {A::SkipDestination}},
        {"filetbl", {A::SkipDestination}},
        // What a word processor shows outside the body, or not at all: headers, footers,
        // footnotes, comments, index and contents entries, the fallbacks of nested tables
        // and pictures for older readers, and the old list-numbering destination.
        {"header", {A::SkipDestination}},
        {"headerl", {A::SkipDestination}},
        {"headerr", {A::SkipDestination}},
        {"headerf", {A::SkipDestination}},
        {"footer", {A::SkipDestination}},
        {"footerl", {A::SkipDestination}},
        {"footerr", {A::SkipDestination}},
        {"footerf", {A::SkipDestination}},
        {"footnote", {A::SkipDestination}},
        {"ftnsep", {A::SkipDestination}},
        {"ftnsepc", {A::SkipDestination}},
        {"ftncn", {A::SkipDestination}},
        {"aftnsep", {A::SkipDestination}},
        {"aftnsepc", {A::SkipDestination}},
        {"aftncn", {A::SkipDestination}},
        {"annotation", {A::SkipDestination}},
        {"atnid", {A::SkipDestination}},
        {"atnauthor", {A::SkipDestination}},
        {"atnref", {A::SkipDestination}},
        {"atndate", {A::SkipDestination}},
        {"xe", {A::SkipDestination}},
        {"tc", {A::SkipDestination}},
        {"txe", {A::SkipDestination}},
        {"rxe", {A::SkipDestination}},
        {"nonesttables", {A::SkipDestination}},
        {"nonshppict", {A::SkipDestination}},
        {"pn", {A::SkipDestination}},
        {"template", {A::SkipDestination}},
        {"nesttableprops", {A::NestedTableProperties}},
        {"fonttbl", {A::FontTable}},
        {"colortbl", {A::ColourTable}},
        {"field", {A::Field}},
        {"fldinst", {A::FieldInstruction}},
        {"fldrslt", {A::FieldResult}},
        {"pntext", {A::ListText}},

        // Words that stand for a character.
        {"tab", {A::Character, '\t'}},
        {"line", {A::Character, QChar::LineSeparator}},
        {"emdash", {A::Character, 0x2014}},
        {"endash", {A::Character, 0x2013}},
        {"lquote", {A::Character, 0x2018}},
        {"rquote", {A::Character, 0x2019}},
        {"ldblquote", {A::Character, 0x201C}},
        {"rdblquote", {A::Character, 0x201D}},
        {"bullet", {A::Character, 0x2022}},
        {"emspace", {A::Character, 0x2003}},
        {"enspace", {A::Character, 0x2002}},

        // Character formatting.
        {"b", {A::Bold}},
        {"i", {A::Italic}},
        {"ul", {A::Underline}},
        {"ulnone", {A::UnderlineNone}},
        {"strike", {A::Strike}},
        {"f", {A::Font}},
        {"fs", {A::FontSize}},
        {"cf", {A::Colour}},
        {"plain", {A::Plain}},

        // The font and colour tables.
        {"fnil", {A::FontFamily, QFont::AnyStyle}},
        {"froman", {A::FontFamily, QFont::Serif}},
        {"fswiss", {A::FontFamily, QFont::SansSerif}},
        {"fmodern", {A::FontFamily, QFont::TypeWriter}},
        {"fscript", {A::FontFamily, QFont::Cursive}},
        {"fdecor", {A::FontFamily, QFont::Decorative}},
        {"ftech", {A::FontFamily, QFont::AnyStyle}},
        {"fcharset", {A::FontCharset}},
        {"red", {A::Red}},
        {"green", {A::Green}},
        {"blue", {A::Blue}},

        // Paragraphs.
        {"par", {A::Paragraph}},
        {"pard", {A::ParagraphDefaults}},
        {"ql", {A::Alignment, int(Qt::AlignLeft)}},
        {"qc", {A::Alignment, int(Qt::AlignHCenter)}},
        {"qr", {A::Alignment, int(Qt::AlignRight)}},
        {"qj", {A::Alignment, int(Qt::AlignJustify)}},
        {"li", {A::LeftIndent}},
        {"ri", {A::RightIndent}},
        {"fi", {A::FirstLineIndent}},
        {"sb", {A::SpaceBefore}},
        {"sa", {A::SpaceAfter}},
        {"tx", {A::TabStop}},
        {"tqr", {A::TabKind, QTextOption::RightTab}},
        {"tqc", {A::TabKind, QTextOption::CenterTab}},
        {"tqdec", {A::TabKind, QTextOption::DelimiterTab}},

        // Encoding and document defaults.
        {"u", {A::Unicode}},
        {"uc", {A::UnicodeFallback}},
        {"ansi", {A::CodePage, 1252}},
        {"ansicpg", {A::CodePage, 1252}},
        {"mac", {A::CodePage, 10000}},
        {"pc", {A::CodePage, 437}},
        {"pca", {A::CodePage, 850}},
        {"deff", {A::DefaultFont}},
        {"bin", {A::Binary}},

        // Hidden text, breaks and tables.
        {"v", {A::Hidden}},
        {"page", {A::Break, int(BreakKind::Page)}},
        {"column", {A::Break, int(BreakKind::Column)}},
        {"sect", {A::Break, int(BreakKind::Section)}},
        {"pagebb", {A::PageBreakBefore}},
        {"intbl", {A::InTable}},
        {"itap", {A::Nesting}},
        {"cell", {A::CellEnd, 1}},
        {"nestcell", {A::CellEnd, 0}},
        {"row", {A::RowEnd, 1}},
        {"nestrow", {A::RowEnd, 0}},
        {"trowd", {A::RowDefaults}},
        {"cellx", {A::CellBoundary}},
        {"brdrnone", {A::BorderStyle, 0}},
        {"brdrs", {A::BorderStyle, 1}},
        {"brdrth", {A::BorderStyle, 1}},
        {"brdrdb", {A::BorderStyle, 1}},
        {"brdrdot", {A::BorderStyle, 1}},
        {"brdrdash", {A::BorderStyle, 1}},
        {"brdrhair", {A::BorderStyle, 1}},
        {"brdrsh", {A::BorderStyle, 1}},
        {"brdrtriple", {A::BorderStyle, 1}},
    };
    return table;
}

} // namespace

WordRule wordRule(QStringView word)
{
    return rules().value(word.toString());
}

} // namespace vrtf
