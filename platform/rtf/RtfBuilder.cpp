#include "RtfBuilder.h"

#include "RtfCodePages.h"
#include "RtfFormats.h"
#include "SymbolFonts.h"

#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace vrtf {

RtfBuilder::RtfBuilder(QTextDocument *document, RawCharacters raw) : m_cursor(document), m_raw(raw)
{
    document->clear();
    m_cursor = QTextCursor(document);
    m_stack.append(GroupState{});
}

void RtfBuilder::read(QStringView rtf)
{
    // One edit for the whole text: the document rescans its tables once, at the end, not
    // after every run of text; and nothing of the reading is kept for an undo.
    QTextDocument *document = m_cursor.document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
    readTokens(rtf);
    m_cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
}

void RtfBuilder::readTokens(QStringView rtf)
{
    RtfTokenizer tokenizer(rtf);
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::End; token = tokenizer.next()) {
        if (!handle(token, tokenizer))
            break; // the outermost group has closed: what follows is not part of the text
    }
    finish(); // the text ended without closing its outermost group
}

bool RtfBuilder::handle(const RtfToken &token, RtfTokenizer &tokenizer)
{
    if (token.kind != RtfToken::HexByte)
        flushBytes();
    if (token.kind != RtfToken::ControlWord)
        m_starred = m_starred && token.kind == RtfToken::ControlSymbol && token.symbol == u'*';

    switch (token.kind) {
    case RtfToken::GroupStart:
        openGroup();
        return true;
    case RtfToken::GroupEnd:
        return closeGroup();
    case RtfToken::ControlWord:
        controlWord(token, tokenizer);
        return true;
    case RtfToken::ControlSymbol:
        controlSymbol(token.symbol);
        return true;
    case RtfToken::HexByte:
        byte(uchar(token.parameter));
        return true;
    case RtfToken::Text:
        text(token.text);
        return true;
    case RtfToken::End:
        break;
    }
    return false;
}

void RtfBuilder::openGroup()
{
    flushText();
    m_fallbackToSkip = 0;
    if (m_stack.size() >= MaxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    m_stack.append(m_stack.last());
}

bool RtfBuilder::closeGroup()
{
    flushText();
    m_fallbackToSkip = 0;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    // A font entry closed without its ";" ends with its own group, even when a word inside
    // it turned the group to another table; the end of a group inside the entry leaves it
    // open.
    if (m_fontBeingRead >= 0 && m_stack.size() <= m_fontEntryDepth)
        addFontName(u";");
    if (m_stack.size() <= 1)
        return false; // a closing brace without an opening one ends the text
    if (m_stack.size() == 2)
        finish(); // the document's group: its last paragraph takes the formatting in force now
    m_stack.removeLast();
    return m_stack.size() > 1;
}

void RtfBuilder::controlWord(const RtfToken &token, RtfTokenizer &tokenizer)
{
    const WordRule rule = wordRule(token.word);
    if (rule.action == WordAction::Binary) {
        // Binary data belongs to the word even while a fallback is being skipped.
        tokenizer.skip(token.hasParameter ? token.parameter : 0);
        return;
    }
    if (consumeFallback())
        return;

    const bool starred = std::exchange(m_starred, false);
    GroupState &group = state();
    if (starred && rule.action != WordAction::FieldInstruction && rule.action != WordAction::FieldResult &&
        rule.action != WordAction::NestedTableProperties) {
        // "{\*\word ...}": a destination this reader does not know. Some writers star a
        // field's result or a nested row's definition too.
        group.destination = Destination::Skip;
        return;
    }
    if (group.destination == Destination::Skip)
        return;
    if (group.destination == Destination::NestedRowEnd) {
        // Only the row's definition and its end count here.
        if (rule.action == WordAction::RowEnd || rule.action == WordAction::RowDefaults ||
            rule.action == WordAction::CellBoundary || rule.action == WordAction::BorderStyle)
            layoutWord(rule, token);
        return;
    }

    switch (rule.action) {
    case WordAction::SkipDestination:
        group.destination = Destination::Skip;
        break;
    case WordAction::FontTable:
        group.destination = Destination::FontTable;
        break;
    case WordAction::ColourTable:
        group.destination = Destination::ColourTable;
        break;
    case WordAction::Field:
        group.field = int(m_fieldInstructions.size());
        m_fieldInstructions.append(QString());
        break;
    case WordAction::FieldInstruction:
        group.destination = group.field >= 0 ? Destination::FieldInstruction : Destination::Skip;
        break;
    case WordAction::FieldResult:
        group.destination = Destination::Text;
        if (group.field >= 0)
            group.link = hyperlinkTarget(m_fieldInstructions.at(group.field));
        break;
    case WordAction::ListText:
        group.destination = Destination::Text;
        group.listText = true;
        break;
    case WordAction::Character:
        character(QChar(rule.value));
        break;
    case WordAction::Unicode:
        if (token.hasParameter) {
            // Values above 32767 are written negative.
            const int value = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
            if (value > 0 && value <= 0xFFFF)
                character(QChar(char16_t(value)));
            m_fallbackToSkip = group.unicodeFallback;
        }
        break;
    case WordAction::UnicodeFallback:
        group.unicodeFallback = qBound(0, token.hasParameter ? token.parameter : 1, 8);
        break;
    case WordAction::CodePage:
        m_codePage = token.hasParameter ? token.parameter : rule.value;
        break;
    case WordAction::DefaultFont:
        m_defaultFont = token.parameter;
        break;
    case WordAction::Paragraph:
        // A hidden paragraph mark joins its paragraph to the next, as in a word processor.
        if (group.destination == Destination::Text && !group.character.hidden)
            endParagraph();
        break;
    case WordAction::NestedTableProperties:
        group.destination = Destination::NestedRowEnd;
        break;
    default:
        characterWord(rule, token);
        paragraphWord(rule, token);
        tableWord(rule, token);
        layoutWord(rule, token);
        break;
    }
}

void RtfBuilder::characterWord(const WordRule &rule, const RtfToken &token)
{
    CharacterState &character = state().character;
    // A toggle without parameter switches on; "\b0" switches off.
    const bool on = !token.hasParameter || token.parameter != 0;
    switch (rule.action) {
    case WordAction::Bold: flushText(); character.bold = on; break;
    case WordAction::Italic: flushText(); character.italic = on; break;
    case WordAction::Underline: flushText(); character.underline = on; break;
    case WordAction::UnderlineNone: flushText(); character.underline = false; break;
    case WordAction::Strike: flushText(); character.strike = on; break;
    case WordAction::FontSize:
        flushText();
        character.halfPoints = token.hasParameter && token.parameter > 0 ? token.parameter : 24;
        break;
    case WordAction::Colour: flushText(); character.colour = token.parameter; break;
    case WordAction::Hidden: flushText(); character.hidden = on; break;
    case WordAction::Plain:
        flushText();
        character = CharacterState{};
        break;
    case WordAction::Font:
        if (state().destination == Destination::FontTable) {
            m_fontBeingRead = token.parameter;
            m_fontEntryDepth = m_stack.size();
            m_fonts[m_fontBeingRead] = FontEntry{};
            m_lastFormat.reset(); // it may point to an entry that moved
        } else {
            flushText();
            character.font = token.parameter;
        }
        break;
    default: break;
    }
}

void RtfBuilder::paragraphWord(const WordRule &rule, const RtfToken &token)
{
    ParagraphState &paragraph = state().paragraph;
    const int value = token.parameter;
    switch (rule.action) {
    // Text still gathered belongs where the paragraph stood before these words.
    case WordAction::ParagraphDefaults: {
        flushText();
        const ParagraphState enclosing = std::exchange(paragraph, ParagraphState{});
        if (state().listText) {
            paragraph.inTable = enclosing.inTable;
            paragraph.nesting = enclosing.nesting;
        }
        break;
    }
    case WordAction::PageBreakBefore: paragraph.pageBreakBefore = !token.hasParameter || value != 0; break;
    case WordAction::InTable: flushText(); paragraph.inTable = true; break;
    case WordAction::Nesting: flushText(); paragraph.nesting = qBound(0, value, RtfTables::MaxDepth); break;
    case WordAction::Alignment: paragraph.alignment = Qt::Alignment(rule.value); break;
    case WordAction::Direction: paragraph.direction = Qt::LayoutDirection(rule.value); break;
    case WordAction::LeftIndent: paragraph.leftTwips = value; break;
    case WordAction::RightIndent: paragraph.rightTwips = value; break;
    case WordAction::FirstLineIndent: paragraph.firstLineTwips = value; break;
    case WordAction::SpaceBefore: paragraph.beforeTwips = value; break;
    case WordAction::SpaceAfter: paragraph.afterTwips = value; break;
    case WordAction::TabKind: paragraph.nextTabType = QTextOption::TabType(rule.value); break;
    case WordAction::TabStop:
        if (paragraph.tabs.size() < MaxTabStops) {
            QTextOption::Tab tab(twipsToPixels(value), paragraph.nextTabType);
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = u'.';
            paragraph.tabs.append(tab);
        }
        paragraph.nextTabType = QTextOption::LeftTab;
        break;
    default: break;
    }
}

void RtfBuilder::tableWord(const WordRule &rule, const RtfToken &token)
{
    const bool inFontTable = state().destination == Destination::FontTable;
    const int value = qBound(0, token.parameter, 255);
    switch (rule.action) {
    case WordAction::FontFamily:
        if (inFontTable && m_fontBeingRead >= 0) {
            m_fonts[m_fontBeingRead].hint = QFont::StyleHint(rule.value);
            m_lastFormat.reset();
        }
        break;
    case WordAction::FontCharset:
        if (inFontTable && m_fontBeingRead >= 0) {
            m_fonts[m_fontBeingRead].codePage = codePageOfCharset(token.parameter);
            m_lastFormat.reset();
        }
        break;
    case WordAction::Red: m_red = value; m_colourGiven = true; break;
    case WordAction::Green: m_green = value; m_colourGiven = true; break;
    case WordAction::Blue: m_blue = value; m_colourGiven = true; break;
    default: break;
    }
}

// Breaks and the table structure.
void RtfBuilder::layoutWord(const WordRule &rule, const RtfToken &token)
{
    const GroupState &group = state();
    const bool inText = group.destination == Destination::Text || group.destination == Destination::NestedRowEnd;
    if (!inText)
        return;
    const int level = group.paragraph.tableLevel();
    switch (rule.action) {
    case WordAction::Break:
        if (group.destination == Destination::Text)
            breakParagraph(BreakKind(rule.value));
        break;
    case WordAction::CellEnd:
        flushText();
        if (level == 0)
            break; // a cell's end in a paragraph outside every table ends nothing
        // "\cell" ends a cell of the outer table, "\nestcell" one of the table the
        // paragraph stands in (at least the first nested one).
        m_tables.endCell(rule.value ? 1 : qMax(2, level), paragraphFormat());
        m_paragraphOpen = false;
        break;
    case WordAction::RowEnd:
        flushText();
        m_tables.endRow(rule.value ? 1 : qMax(2, qMax(level, m_tables.depth())));
        m_paragraphOpen = false;
        break;
    case WordAction::RowDefaults: m_tables.startRowDefinition(); break;
    case WordAction::CellBoundary: m_tables.addCellBoundary(token.parameter); break;
    case WordAction::HeaderRow: m_tables.setHeaderRow(); break;
    case WordAction::BorderStyle: m_tables.setBorderStyle(rule.value != 0); break;
    default: break;
    }
}

void RtfBuilder::controlSymbol(QChar symbol)
{
    if (symbol == u'*') {
        m_starred = true;
        return;
    }
    if (consumeFallback())
        return;
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}': character(symbol); break;
    case u'~': character(QChar(0x00A0)); break; // no-break space
    case u'-': character(QChar(0x00AD)); break; // optional hyphen
    case u'_': character(QChar(0x2011)); break; // no-break hyphen
    case u'\t': character(u'\t'); break;
    default: break; // "\|", "\:" and the rest carry nothing this reader shows
    }
}

bool RtfBuilder::consumeFallback()
{
    if (m_fallbackToSkip <= 0)
        return false;
    --m_fallbackToSkip;
    return true;
}

void RtfBuilder::text(QStringView run)
{
    for (const QChar c : run) {
        if (consumeFallback())
            continue;
        if (m_raw == RawBytesInCodePage && c.unicode() >= 0x80 && c.unicode() <= 0xFF) {
            byte(uchar(c.unicode()));
            continue;
        }
        flushBytes();
        character(c);
    }
}

void RtfBuilder::byte(uchar value)
{
    if (consumeFallback())
        return;
    const int codePage = currentCodePage();
    if (!m_pendingBytes.isEmpty() && codePage != m_pendingBytesCodePage)
        flushBytes();
    m_pendingBytesCodePage = codePage;
    m_pendingBytes.append(char(value));
}

void RtfBuilder::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const QString decoded = decodeCodePage(m_pendingBytesCodePage, m_pendingBytes);
    m_pendingBytes.clear();
    for (const QChar c : decoded)
        character(c);
}

void RtfBuilder::character(QChar c)
{
    GroupState &group = state();
    if (m_stack.size() <= 1)
        return; // outside the document's outermost group
    switch (group.destination) {
    case Destination::Text:
        // Control characters other than the tab and the line separator are not text.
        if (group.character.hidden)
            break;
        if (c.unicode() >= 0x20 || c == u'\t')
            m_pendingText += c;
        break;
    case Destination::FontTable: addFontName(QStringView(&c, 1)); break;
    case Destination::ColourTable: addColourEntries(QStringView(&c, 1)); break;
    case Destination::FieldInstruction:
        if (group.field >= 0 && group.field < m_fieldInstructions.size())
            m_fieldInstructions[group.field] += c;
        break;
    case Destination::Skip:
    case Destination::NestedRowEnd: break;
    }
}

void RtfBuilder::addFontName(QStringView run)
{
    if (m_fontBeingRead < 0)
        return;
    m_lastFormat.reset();
    FontEntry &font = m_fonts[m_fontBeingRead];
    for (const QChar c : run) {
        if (c == u';') {
            font.name = font.name.trimmed();
            m_fontBeingRead = -1;
            return;
        }
        font.name += c;
    }
}

void RtfBuilder::addColourEntries(QStringView run)
{
    for (const QChar c : run) {
        if (c != u';')
            continue;
        // An entry without values is the automatic colour.
        m_colours.append(m_colourGiven ? QColor(m_red, m_green, m_blue) : QColor());
        m_red = m_green = m_blue = 0;
        m_colourGiven = false;
    }
}

int RtfBuilder::currentCodePage() const
{
    const GroupState &group = m_stack.last();
    const int fontNumber = group.character.font >= 0 ? group.character.font : m_defaultFont;
    const auto font = m_fonts.constFind(fontNumber);
    if (group.destination == Destination::Text && font != m_fonts.cend() && font->codePage != 0)
        return font->codePage;
    return m_codePage;
}

void RtfBuilder::flushText()
{
    if (m_pendingText.isEmpty())
        return;
    const GroupState &group = state();
    const CharacterState &character = group.character;
    const int fontNumber = character.font >= 0 ? character.font : m_defaultFont;
    const auto font = m_fonts.constFind(fontNumber);
    const QColor colour = character.colour > 0 && character.colour < m_colours.size() ? m_colours.at(character.colour)
                                                                                      : QColor();
    m_tables.place(group.paragraph.tableLevel());
    m_paragraphOpen = true;
    // Writers repeat the same formatting for run after run: the format is made once.
    const FontEntry *fontEntry = font == m_fonts.cend() ? nullptr : &*font;
    if (fontEntry) {
        if (const SymbolFont symbols = symbolFontOf(*fontEntry); symbols != SymbolFont::None)
            m_pendingText = symbolText(symbols, m_pendingText);
    }
    if (!m_lastFormat || !(m_lastFormat->character == character) || m_lastFormat->font != fontEntry ||
        m_lastFormat->colour != colour || m_lastFormat->link != group.link)
        m_lastFormat = LastFormat{character, fontEntry, colour, group.link,
                                  characterFormat(character, fontEntry, colour, group.link)};
    m_cursor.insertText(m_pendingText, m_lastFormat->format);
    m_pendingText.clear();
}

void RtfBuilder::endParagraph()
{
    flushText();
    applyParagraphFormat();
    m_cursor.insertBlock();
    m_paragraphOpen = false;
}

void RtfBuilder::breakParagraph(BreakKind kind)
{
    // A break ends the paragraph it stands in, unless nothing stands before it there
    // (a writer often puts "\page" at the start of the paragraph that follows it).
    flushText();
    m_tables.place(state().paragraph.tableLevel());
    if (m_cursor.block().length() > 1)
        endParagraph();
    if (kind == BreakKind::Page)
        m_pageBreakPending = true;
}

void RtfBuilder::applyParagraphFormat()
{
    m_tables.place(state().paragraph.tableLevel());
    m_cursor.setBlockFormat(paragraphFormat());
}

QTextBlockFormat RtfBuilder::paragraphFormat()
{
    const ParagraphState &paragraph = state().paragraph;
    QTextBlockFormat format = blockFormat(paragraph);
    // A page break goes before the next paragraph with text: an empty one after the break
    // may as well end the page before.
    const bool empty = m_cursor.block().length() <= 1;
    if ((m_pageBreakPending && !empty) || paragraph.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!empty)
        m_pageBreakPending = false;
    return format;
}

void RtfBuilder::finish()
{
    if (std::exchange(m_finished, true))
        return;
    flushBytes();
    flushText();
    m_tables.finish();
    // The last paragraph takes the formatting in force at the end; an empty paragraph
    // after the final "\par" is the writer's habit, not a line of the text (unless a
    // table ends just before it: a table is always followed by a paragraph).
    if (m_paragraphOpen || m_cursor.blockNumber() == 0) {
        applyParagraphFormat();
        return;
    }
    if (m_cursor.block().length() > 1)
        return; // the text ended with a cell or a row
    const QTextBlock previous = m_cursor.block().previous();
    if (previous.isValid() && QTextCursor(previous).currentFrame() == m_cursor.currentFrame())
        m_cursor.deletePreviousChar();
}

} // namespace vrtf
