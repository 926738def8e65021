/*
 * Reassembles LF-ended lines from byte chunks. feed keeps the unfinished tail in m_pending between
 * calls, and finish hands that tail over once the stream has ended.
 */
#include "LineSplitter.h"

namespace vandrel::rexec {

namespace {
QString decodeLine(QByteArrayView bytes)
{
    // Without a CR the bytes decode as they are; otherwise a copy is made and every CR in it is
    // removed, so "a\rb\r" gives "ab".
    if (!bytes.contains('\r'))
        return QString::fromUtf8(bytes);
    QByteArray kept = bytes.toByteArray();
    kept.replace('\r', QByteArrayView());
    return QString::fromUtf8(kept);
}
} // namespace

QStringList LineSplitter::feed(QByteArrayView chunk)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = chunk.indexOf('\n', start);
        if (lf < 0)
            break;
        const QByteArrayView rest = chunk.sliced(start, lf - start);
        // Chunks "ab" then "c\nd": the first call returns nothing and keeps "ab"; the second joins
        // it to "c" for the line "abc" and keeps "d".
        if (m_pending.isEmpty()) {
            lines.append(decodeLine(rest));
        } else {
            m_pending.append(rest);
            lines.append(decodeLine(m_pending));
            m_pending.clear();
        }
        start = lf + 1;
    }
    m_pending.append(chunk.sliced(start));
    return lines;
}

QStringList LineSplitter::finish()
{
    if (m_pending.isEmpty())
        return {};
    const QString last = decodeLine(m_pending);
    m_pending.clear();
    // A final piece of CRs alone is no line.
    if (last.isEmpty())
        return {};
    return {last};
}

} // namespace vandrel::rexec
