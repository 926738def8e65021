/*
 * Sorts a statement's rewrite edits into text order; at equal offsets the kind, then span and
 * sequence, break ties, and stable_sort keeps the given order of edits that still tie.
 */
#include "db/sqlite/RewriteEdit.h"

#include <algorithm>

namespace vdb::sqlite {

void sortEdits(std::vector<Edit> &edits)
{
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) {
        if (a.start != b.start)
            return a.start < b.start;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.order == Edit::Open) {
            // A span ending later encloses the other, so it opens first.
            if (a.spanEnd != b.spanEnd)
                return a.spanEnd > b.spanEnd;
            return a.sequence > b.sequence;
        }
        if (a.order == Edit::Close) {
            if (a.spanStart != b.spanStart)
                return a.spanStart > b.spanStart;
            return a.sequence < b.sequence;
        }
        return a.length < b.length; // an insertion before the replacement of the token there
    });
}

} // namespace vdb::sqlite
