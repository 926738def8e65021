#include "TreePictures.h"

#include "TreeImageRules.h"
#include "pictures/PictureLists.h"

#include <QHash>
#include <QPainter>

namespace hub {

using vandrel::PictureList;

QIcon treeIcon(int imageIndex)
{
    static_assert(TreeImageCount == 28);
    return vandrel::listIcon(PictureList::SchemaTree, imageIndex);
}

QPixmap treePixmap(int imageIndex, int size) { return vandrel::listPicture(PictureList::SchemaTree, imageIndex, size); }

QPixmap statePixmap(int stateIndex, int size)
{
    return vandrel::listPicture(PictureList::SchemaTreeState, stateIndex, size);
}

QIcon treeIconWithState(int imageIndex, int stateIndex)
{
    static QHash<QPair<int, int>, QIcon> cache;
    const QPair<int, int> key(imageIndex, stateIndex);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    // The two pictures side by side, at tree size and at twice that for a high-density
    // screen; each drawn by the set for its own size.
    QIcon icon;
    for (int size : {16, 32}) {
        const int gap = size / 8;
        QPixmap both(size * 2 + gap, size);
        both.fill(Qt::transparent);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, vandrel::listIcon(PictureList::SchemaTreeState, stateIndex).pixmap(QSize(size, size), 1.0));
        painter.drawPixmap(size + gap, 0, treeIcon(imageIndex).pixmap(QSize(size, size), 1.0));
        painter.end();
        icon.addPixmap(both);
    }
    cache.insert(key, icon);
    return icon;
}

} // namespace hub
