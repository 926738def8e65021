#pragma once
#include <QString>
#include <vector>

namespace vdb::sqlite {

// One change the rewriter makes to a statement's text: a token replaced by other text,
// or text inserted (length 0). Wrapping an expression ("IFNULL(" ... ", '')") inserts an
// opening text at its first token and a closing text after its last one; wrappings nest.
struct Edit {
    enum Order { Close = 0, Open = 1, Replace = 2 };
    int start = 0;
    int length = 0;
    QString text;
    Order order = Replace;
    int spanStart = 0; // the original text an Open or Close edit wraps
    int spanEnd = 0;
    int sequence = 0;  // of two wrappings of the same span, the later one is the outer one
};

// Puts edits in text order. At one offset, closing texts come first (innermost first),
// then opening texts (outermost first), then a replacement of the token that starts there.
void sortEdits(std::vector<Edit> &edits);

} // namespace vdb::sqlite
