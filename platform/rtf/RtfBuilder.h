#pragma once
#include "RtfState.h"
#include "RtfTables.h"
#include "RtfTokenizer.h"
#include "RtfWords.h"

#include <QByteArray>
#include <QHash>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>

class QTextDocument;

namespace vrtf {

// Writes the tokens of one rich text into a document, keeping the group state on a stack.
// Text is gathered and inserted in runs of one format; bytes of "\'hh" escapes are
// gathered and decoded together, so that double-byte code pages read right.
class RtfBuilder {
public:
    enum RawCharacters {
        RawUnicode,         // characters above 127 are Unicode (text from the database)
        RawBytesInCodePage, // characters 128-255 are bytes in the code page (a file)
    };

    RtfBuilder(QTextDocument *document, RawCharacters raw);
    void read(QStringView rtf);

    // Deeper groups than this share the state of the deepest one, so that a hostile
    // nesting costs no memory per level.
    static constexpr int MaxGroupDepth = 512;
    static constexpr int MaxTabStops = 64;

private:
    GroupState &state() { return m_stack.last(); }
    void readTokens(QStringView rtf);

    bool handle(const RtfToken &token, RtfTokenizer &tokenizer);
    void openGroup();
    bool closeGroup();
    void controlWord(const RtfToken &token, RtfTokenizer &tokenizer);
    void controlSymbol(QChar symbol);
    void characterWord(const WordRule &rule, const RtfToken &token);
    void paragraphWord(const WordRule &rule, const RtfToken &token);
    void tableWord(const WordRule &rule, const RtfToken &token);
    void layoutWord(const WordRule &rule, const RtfToken &token);

    void text(QStringView text);
    void byte(uchar value);
    void character(QChar c);
    bool consumeFallback();
    void flushBytes();
    void flushText();
    void endParagraph();
    void breakParagraph(BreakKind kind);
    void applyParagraphFormat();
    QTextBlockFormat paragraphFormat(); // of the paragraph at the cursor, taking a pending page break
    void finish();
    void addFontName(QStringView text);
    void addColourEntries(QStringView text);

    int currentCodePage() const;

    QTextCursor m_cursor;
    RtfTables m_tables{m_cursor};
    bool m_pageBreakPending = false; // "\page": the next paragraph begins a page
    bool m_paragraphOpen = false; // text went into the document since the last paragraph, cell or row end
    bool m_finished = false;
    RawCharacters m_raw;
    QList<GroupState> m_stack;
    int m_overflowDepth = 0;
    bool m_starred = false;     // "\*" seen: the next word's group is skipped unless known
    int m_fallbackToSkip = 0;   // characters still to skip after "\uN"
    QString m_pendingText;
    QByteArray m_pendingBytes;
    int m_pendingBytesCodePage = 0;

    int m_codePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontBeingRead = -1;
    qsizetype m_fontEntryDepth = 0; // groups open where the entry being read began
    QList<QColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourGiven = false;
    QStringList m_fieldInstructions;

    // The format of the run inserted last, with what it was made from.
    struct LastFormat {
        CharacterState character;
        const FontEntry *font = nullptr;
        QColor colour;
        QString link;
        QTextCharFormat format;
    };
    std::optional<LastFormat> m_lastFormat;
};

} // namespace vrtf
