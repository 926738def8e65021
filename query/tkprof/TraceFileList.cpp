/*
 * Keeps the text before each line's first comma; lines with no comma or a leading comma are
 * skipped.
 */
#include "TraceFileList.h"

namespace query {

QStringList traceFilesFromListing(const QStringList &lines)
{
    QStringList files;
    for (const QString &line : lines) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        files.append(line.left(comma));
    }
    return files;
}

} // namespace query
