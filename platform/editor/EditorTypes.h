#pragma once
#include <QList>
#include <QString>

namespace vandrel {

// What a find or replace looks for.
struct FindOptions {
    QString text;
    bool caseSensitive = false;
    bool wholeWord = false;
    bool forward = true;
};

// A code template: the editor inserts its code at the caret when the user picks it.
struct CodeTemplate {
    QString name;        // what the user types or picks ("ABS")
    QString description; // one line shown beside the name in the list
    QString code;        // one or more lines ("\n" between them)
};

// What a print came to: every page printed; stopped by the user (in the print dialog, or
// in the progress window, where the pages printed before stay); or the printer failed.
enum class PrintOutcome { Printed, Cancelled, Failed };

// The encoding of a text file, as read and as written back: UTF-8 (with its byte-order
// mark when the file had one), UTF-16 of either byte order (always with its mark), or
// Windows-1252 for a file that is not UTF-8 (the single-byte code page of older files:
// Latin-1 with the euro sign and curly quotes in 0x80-0x9F; the five bytes it leaves
// unused are kept as the control characters of the same number, so every byte comes
// back as it was read).
struct TextEncoding {
    enum Codec { Utf8, Utf16LE, Utf16BE, Windows1252 };
    Codec codec = Utf8;
    bool byteOrderMark = false;
    friend bool operator==(const TextEncoding &, const TextEncoding &) = default;
};

} // namespace vandrel
