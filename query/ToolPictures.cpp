#include "ToolPictures.h"

#include "ui_SQLForm.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace query {

namespace {

constexpr int BadgeSize = 18;

QIcon badge(const QString &letters, const QColor &color)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(letters.size() > 2 ? 8 : 10);
    font.setBold(true);
    QPixmap picture(BadgeSize, BadgeSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(140));
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(0.5, 0.5, BadgeSize - 1, BadgeSize - 1), 4, 4);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, letters);
    painter.end();
    return QIcon(picture);
}

QIcon standard(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }

} // namespace

void applyToolPictures(Ui::SQLForm &form)
{
    const QColor fileColor(0x1f, 0x4e, 0x9a);
    const QColor editColor(0x45, 0x5a, 0x64);
    const QColor viewColor(0x6a, 0x3d, 0x9a);

    form.NewBtn->setIcon(standard(QStyle::SP_FileIcon));
    form.OpenBtn->setIcon(standard(QStyle::SP_DialogOpenButton));
    form.SaveBtn->setIcon(standard(QStyle::SP_DialogSaveButton));
    form.ToolButton4->setIcon(badge(QStringLiteral("DB"), fileColor));
    form.ExecuteSQLBTn->setIcon(standard(QStyle::SP_MediaPlay));
    form.StopSQLBtn->setIcon(standard(QStyle::SP_MediaStop));
    form.btnOrgFilter->setIcon(badge(QStringLiteral("Org"), QColor(0x2e, 0x7d, 0x32)));
    form.FindBtn->setIcon(badge(QStringLiteral("F"), editColor));
    form.ReplaceBtn->setIcon(badge(QStringLiteral("R"), editColor));
    form.CutBtn->setIcon(badge(QStringLiteral("Cut"), editColor));
    form.CopyBtn->setIcon(badge(QStringLiteral("Cpy"), editColor));
    form.PasteBtn->setIcon(badge(QStringLiteral("Pst"), editColor));
    form.ToolButton3->setIcon(badge(QStringLiteral("#"), viewColor));
    form.FontBtn->setIcon(badge(QStringLiteral("A"), viewColor));
    form.ColorBtn->setIcon(badge(QStringLiteral("C"), viewColor));
    form.PrintBtn->setIcon(badge(QStringLiteral("P"), fileColor));
    form.btnSQLplus->setIcon(badge(QStringLiteral("SQL"), QColor(0x9a, 0x1f, 0x1f)));
    form.fcExporttBtn->setIcon(badge(QStringLiteral("Xls"), QColor(0x2e, 0x7d, 0x32)));
}

} // namespace query
