#include "StatusPanel.h"

#include "pictures/PictureLists.h"

#include <QLabel>
#include <QStatusBar>

namespace reporting {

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
    // The panel's pictures are those of the search tree's list; -1 shows none.
    m_picture->setPixmap(image < 0 ? QPixmap() : vandrel::listPicture(vandrel::PictureList::ReportingTerms, image));
}

void StatusPanel::setText(const QString &text)
{
    m_text->setText(text);
    m_text->repaint(); // the statement that follows holds the event loop
}

QString StatusPanel::text() const { return m_text->text(); }

} // namespace reporting

#include "moc_StatusPanel.cpp"
