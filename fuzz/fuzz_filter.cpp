// Feeds arbitrary text to the statement reader and the WHERE-clause writer; stops on a
// crash, a sanitizer report or a broken promise of FilterRoundTrip.h.
#include "FilterRoundTrip.h"
#include "PromiseTally.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vandrel::fuzzing::reached("inputs");
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString broken = vfilter::roundtrip::checkRoundTrip(sql, vandrel::fuzzing::reached);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "--- statement ---\n%s\n--- broken ---\n%s\n", sql.toUtf8().constData(),
                     broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
