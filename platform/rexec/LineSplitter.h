#pragma once
#include <QByteArray>
#include <QStringList>

namespace vandrel::rexec {

// Cuts a stream that arrives in chunks into lines: a chunk is not a line. Lines end at
// LF; a CR anywhere is dropped. Bytes are kept until their line is complete, so a UTF-8
// character cut between two chunks is decoded whole. The last line without an LF comes
// from finish().
class LineSplitter {
public:
    // The lines the chunk completes, in order.
    QStringList feed(QByteArrayView chunk);
    // The unfinished last line, if any text is left (then empty again).
    QStringList finish();

private:
    QByteArray m_pending;
};

} // namespace vandrel::rexec
