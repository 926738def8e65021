#include "ReportListForm.h"

#include "pictures/Pictures.h"

#include <QLabel>
#include <QToolButton>

namespace reports {

TForm1::TForm1(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form1"));
    resize(490, 462);
    setWindowIcon(vandrel::icon(vandrel::Role::ReportRunner));

    fcLabel1 = new QLabel(QStringLiteral("Rundock"), this);
    fcLabel1->setObjectName(QStringLiteral("fcLabel1"));
    QFont titleFont = fcLabel1->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    fcLabel1->setFont(titleFont);
    fcLabel1->adjustSize();
    fcLabel1->move((width() - fcLabel1->width()) / 2, 12);

    CloseBtn = new QToolButton(this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setText(QStringLiteral("x"));
    CloseBtn->setIcon(vandrel::icon(vandrel::Role::Close));
    CloseBtn->setIconSize(QSize(16, 16));
    CloseBtn->setToolTip(tr("Close"));
    CloseBtn->setGeometry(width() - 19 - 4, 4, 19, 19);
    connect(CloseBtn, &QToolButton::clicked, this, &QWidget::close);
}

} // namespace reports
