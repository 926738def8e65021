#pragma once
#include <QString>
#include <QStringView>

namespace vrtf {

// One lexical unit of rich text.
struct RtfToken {
    enum Kind {
        End,           // the input is used up
        GroupStart,    // "{"
        GroupEnd,      // "}"
        ControlWord,   // "\word" or "\word-12": name in word, value in parameter
        ControlSymbol, // "\~", "\*", "\{" ...: the character in symbol
        HexByte,       // "\'e9": the byte in parameter
        Text,          // a run of plain characters (line breaks of the source left out)
    };
    Kind kind = End;
    QStringView word;
    bool hasParameter = false;
    int parameter = 0;
    QChar symbol;
    QStringView text;
};

// Splits rich text into tokens. Never fails: a stray backslash, a bad hex escape or a
// word cut off by the end of the input gives the tokens that can still be made of it.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QStringView source) : m_source(source) {}

    RtfToken next();
    // Steps over count characters of binary data ("\binN"), at most to the end.
    void skip(qsizetype count);

    // Longest control word and parameter a writer may use; longer ones are cut here.
    static constexpr int MaxWordLength = 32;
    static constexpr int MaxParameterDigits = 10;

private:
    RtfToken readControl();

    QStringView m_source;
    qsizetype m_pos = 0;
};

} // namespace vrtf
