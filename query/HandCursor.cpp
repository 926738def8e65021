#include "HandCursor.h"

#include <QPixmap>

// The resources live in the query library, which tests link as a static library: the
// resource file must be registered by name before its first use.
static void initQueryResources() { Q_INIT_RESOURCE(query); }

namespace query {

namespace {
// The tip of the index finger in the picture.
constexpr int HotSpotX = 7;
constexpr int HotSpotY = 1;
} // namespace

QCursor handCursor()
{
    initQueryResources();
    const QPixmap picture(QStringLiteral(":/query/cursors/CRFINGER"));
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor); // the system's own hand, should the resource be missing
    return QCursor(picture, HotSpotX, HotSpotY);
}

} // namespace query
