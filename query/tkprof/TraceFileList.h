#pragma once
#include <QStringList>

namespace query {

// The trace files of a listing whose lines hold names separated by commas, newest
// first: of each line, the text before its first comma, when it is not empty. A line
// without a comma (the listing's last, oldest name) gives nothing.
QStringList traceFilesFromListing(const QStringList &lines);

} // namespace query
