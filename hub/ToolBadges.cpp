/*
 * Paints short captions as tool button icons. badgeIcon draws a rounded pixmap in the given colour
 * with the letters in white, plus a copy faded to 45% opacity for the disabled state.
 * applyToolBadges walks the tool bars named in ToolBarColors and gives each of their buttons a
 * badge in that bar's colour.
 */
#include "ToolBadges.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace hub {

namespace {

constexpr int BadgeHeight = 18;
constexpr int BadgeMinimumWidth = 18;

struct ToolBarColor {
    const char *toolBar;
    QRgb color;
};
// Tool bars are looked up by object name; a name with no matching child is skipped.
constexpr ToolBarColor ToolBarColors[] = {
    {"fcButtonGroup1", 0x37474f},   {"ToolBarUser", 0x6a3d9a},      {"ToolBarDeveloper", 0x1f4e9a}, {"ToolBarApps", 0x9a1f1f},
    {"tbMisc", 0x2e7d32},           {"tbTwo", 0x00796b},            {"tbHelp", 0x00796b},
    {"tbMemo", 0x455a64},
};

QFont badgeFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    font.setBold(true);
    return font;
}

} // namespace

QIcon badgeIcon(const QString &letters, const QColor &color)
{
    const QFont font = badgeFont();
    // Six pixels of padding around the text, never narrower than 18: text 20 pixels wide gives a
    // 26-pixel badge, and text 8 pixels wide stays at 18.
    const int width = qMax(BadgeMinimumWidth, QFontMetrics(font).horizontalAdvance(letters) + 6);
    QPixmap picture(width, BadgeHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(140));
    painter.setBrush(color);
    // The half-pixel offset and one-pixel shrink keep the antialiased border inside the pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, BadgeHeight - 1), 4, 4);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, letters);
    painter.end();

    QIcon icon(picture);
    // The disabled look: the same badge in grey.
    QPixmap grey(picture.size());
    grey.fill(Qt::transparent);
    QPainter greyPainter(&grey);
    greyPainter.setOpacity(0.45);
    greyPainter.drawPixmap(0, 0, picture);
    greyPainter.end();
    icon.addPixmap(grey, QIcon::Disabled);
    return icon;
}

void applyToolBadges(QWidget *window)
{
    for (const ToolBarColor &entry : ToolBarColors) {
        QWidget *toolBar = window->findChild<QWidget *>(QString::fromLatin1(entry.toolBar));
        if (!toolBar)
            continue;
        for (QToolButton *button : toolBar->findChildren<QToolButton *>()) {
            const QIcon icon = badgeIcon(button->text(), QColor(entry.color));
            button->setIcon(icon);
            // The first available size is the badge's own, so wide captions are not squeezed into
            // a square.
            button->setIconSize(icon.availableSizes().value(0, QSize(BadgeMinimumWidth, BadgeHeight)));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
}

} // namespace hub
