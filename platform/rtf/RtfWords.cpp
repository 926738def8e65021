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
    };
    return table;
}

} // namespace

WordRule wordRule(QStringView word)
{
    return rules().value(word.toString());
}

} // namespace vrtf
