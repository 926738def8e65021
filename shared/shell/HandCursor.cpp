#include "HandCursor.h"

#include <QPixmap>

// The resources live in a static library: the resource file must be registered by name
// before its first use.
static void initShellResources() { Q_INIT_RESOURCE(shell); }

namespace vandrel {

namespace {
// The tip of the index finger in the picture.
constexpr int HotSpotX = 7;
constexpr int HotSpotY = 1;
} // namespace

QCursor handCursor()
{
    initShellResources();
    const QPixmap picture(QStringLiteral(":/shell/cursors/CRFINGER"));
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor); // the system's own hand, should the resource be missing
    return QCursor(picture, HotSpotX, HotSpotY);
}

} // namespace vandrel
