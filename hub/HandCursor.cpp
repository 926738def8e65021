#include "HandCursor.h"

#include <QPixmap>

// The resources live in the hub library, which tests link as a static library: the
// resource file must be registered by name before its first use.
static void initWorkbenchResources() { Q_INIT_RESOURCE(workbench); }

namespace hub {

namespace {
// The tip of the index finger in the picture.
constexpr int HotSpotX = 7;
constexpr int HotSpotY = 1;
} // namespace

QCursor handCursor()
{
    initWorkbenchResources();
    const QPixmap picture(QStringLiteral(":/cursors/CRFINGER"));
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor); // the system's own hand, should the resource be missing
    return QCursor(picture, HotSpotX, HotSpotY);
}

} // namespace hub
