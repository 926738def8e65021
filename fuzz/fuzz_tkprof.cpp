// Feeds arbitrary bytes to the TkProf page's text work: the remote output cut into lines
// in chunks whose sizes the input chooses, the trace-file listing and the report parse.
// Stops on a crash, a sanitizer report or a broken promise:
// - the lines do not depend on where the chunks were cut;
// - a listing gives only names that are not empty and hold no comma;
// - a parse either raises vandrel::Error (a field that is no number) or gives totals
//   whose bars and ratio lines are all there, or none at all.
#include "PromiseTally.h"
#include "core/Errors.h"
#include "rexec/LineSplitter.h"
#include "tkprof/TkProfReport.h"
#include "tkprof/TraceFileList.h"

#include <cstdlib>

namespace {

QStringList splitWhole(QByteArrayView bytes)
{
    vandrel::rexec::LineSplitter splitter;
    QStringList lines = splitter.feed(bytes);
    lines += splitter.finish();
    return lines;
}

// The first byte chooses the chunk sizes (1 to 16 bytes, cycling).
QStringList splitInChunks(QByteArrayView bytes, unsigned seed)
{
    vandrel::rexec::LineSplitter splitter;
    QStringList lines;
    qsizetype at = 0;
    unsigned step = seed;
    while (at < bytes.size()) {
        step = step * 1103515245u + 12345u;
        const qsizetype size = qMin<qsizetype>(1 + (step >> 16) % 16, bytes.size() - at);
        lines += splitter.feed(bytes.sliced(at, size));
        at += size;
    }
    lines += splitter.finish();
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vandrel::fuzzing::reached("inputs");
    if (size == 0)
        return 0;
    vandrel::fuzzing::reached("the lines do not depend on where the chunks were cut");
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QStringList lines = splitWhole(bytes);
    if (splitInChunks(bytes, data[0]) != lines)
        std::abort();

    const QStringList files = query::traceFilesFromListing(lines);
    if (!files.isEmpty())
        vandrel::fuzzing::reached("a listing gives names, none empty, none with a comma");
    for (const QString &file : files)
        if (file.isEmpty() || file.contains(QLatin1Char(',')))
            std::abort();

    try {
        const query::TkProfTotals totals = query::parseTkProfReport(lines);
        if (totals.totalsFound) {
            vandrel::fuzzing::reached("totals come with all their ratio lines and bars");
            if (totals.statLines.size() < 4 + 3 || totals.bars.size() < 5 || totals.bars.size() > 8)
                std::abort();
        } else {
            vandrel::fuzzing::reached("a report without totals gives no lines or bars");
            if (!totals.statLines.isEmpty() || !totals.bars.isEmpty())
                std::abort();
        }
    } catch (const vandrel::Error &) {
    }
    return 0;
}
