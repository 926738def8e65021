#include "StatusPanel.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>

namespace reporting {

namespace {

QIcon statusPicture(int image)
{
    switch (image) {
    case StatusPanel::Complete: return qApp->style()->standardIcon(QStyle::SP_DialogApplyButton);
    case StatusPanel::Working: return qApp->style()->standardIcon(QStyle::SP_BrowserReload);
    case StatusPanel::Initial: return qApp->style()->standardIcon(QStyle::SP_ComputerIcon);
    default: return {};
    }
}

} // namespace

StatusPanel::StatusPanel(QStatusBar *bar) : QObject(bar), m_picture(new QLabel(bar)), m_text(new QLabel(bar))
{
    m_picture->setObjectName(QStringLiteral("fcStatusBar1Picture"));
    m_text->setObjectName(QStringLiteral("fcStatusBar1Text"));
    m_text->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    bar->addWidget(m_picture);
    bar->addWidget(m_text, 1);
    setImage(Initial);
}

void StatusPanel::setImage(int image)
{
    m_image = image;
    const QIcon icon = statusPicture(image);
    m_picture->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void StatusPanel::setText(const QString &text)
{
    m_text->setText(text);
    m_text->repaint(); // the statement that follows holds the event loop
}

QString StatusPanel::text() const { return m_text->text(); }

} // namespace reporting
