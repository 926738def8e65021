#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextOption>

// The reader's state: what a group saves and its closing restores.
namespace vrtf {

// Where the text of a group goes.
enum class Destination {
    Text,             // the document
    Skip,             // nowhere: pictures, objects, style sheets, "{\*...}" groups
    FontTable,        // font names ("\fonttbl")
    ColourTable,      // colour entries ("\colortbl")
    FieldInstruction, // a field's instruction ("\fldinst"), read for its hyperlink
    NestedRowEnd,     // "{\*\nesttableprops ...\nestrow}": no text, but the row of a nested table ends there
};

struct CharacterState {
    int font = -1; // font number; -1 is the document's default font ("\deffN")
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0; // index into the colour table; 0 is the automatic colour
    bool hidden = false; // "\v": text a word processor does not show
    bool operator==(const CharacterState &) const = default;
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    // Left to right unless "\rtlpar" says otherwise: not taken from the paragraph's text,
    // so an Arabic list item in a table cell stays a left-to-right paragraph of its cell.
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // Indents and spacing in twips (1/1440 inch), as the writer gave them.
    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab; // set by "\tqr", "\tqc"
    bool pageBreakBefore = false; // "\pagebb"
    // Table nesting: "\intbl" puts the paragraph into a table cell, "\itapN" says how deep
    // (1 for a cell of an outer table, 2 for a cell of a table inside it ...).
    bool inTable = false;
    int nesting = 1;
    int tableLevel() const { return inTable ? qMax(1, nesting) : 0; }
};

struct GroupState {
    CharacterState character;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
    int unicodeFallback = 1; // "\ucN": characters after "\uN" meant for readers without Unicode
    int field = -1;          // the field this group belongs to, -1 outside fields
    QString link;            // target of the hyperlink field whose result this group shows
    // A list item's number or bullet ("{\listtext ...}", "{\pntext ...}"): it belongs to the
    // paragraph it opens, so its "\pard" leaves that paragraph's table depth as it is.
    bool listText = false;
};

struct FontEntry {
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
    int codePage = 0; // 0: the document's code page
};

} // namespace vrtf
