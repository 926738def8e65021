// The tab image list: one small picture per object tab, drawn rather than shipped (a
// coloured tile with the tab's mark), so that the tab strip and the status glyph agree.
#include "tabs/ObjectTabsController.h"

#include <QPainter>
#include <QPixmap>

namespace hub {

namespace {
struct TabPicture {
    QRgb tile;
    const char *mark;
};
// In tab order: data, definition, column descriptions, statistics, joins, indexes,
// flexfields, triggers, constraints, referenced by.
constexpr TabPicture TabPictures[ObjectTabCount] = {
    {0x2E7D32, "D"}, {0x1565C0, "T"}, {0x6A1B9A, "C"}, {0xEF6C00, "S"}, {0x00838F, "J"},
    {0x5D4037, "I"}, {0xAD1457, "F"}, {0xC62828, "G"}, {0x455A64, "K"}, {0x9E9D24, "R"},
};
constexpr int ImageSize = 16;
} // namespace

QPixmap ObjectTabsController::tabImage(int tab)
{
    QPixmap image(ImageSize, ImageSize);
    image.fill(Qt::transparent);
    if (tab < 0 || tab >= ObjectTabCount)
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(TabPictures[tab].tile));
    painter.drawRoundedRect(QRectF(0.5, 0.5, ImageSize - 1, ImageSize - 1), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromLatin1(TabPictures[tab].mark));
    return image;
}

} // namespace hub
