// The look of the wizard: the navy title panels, the shape buttons, the red texts, and
// the colours of the buttons under the mouse.
#include "AdministratorForm.h"

#include "ui_AdministratorForm.h"

#include "pictures/Pictures.h"
#include "widgets/Colors.h"
#include "widgets/ShapeButton.h"

#include <QLabel>
#include <QRegularExpression>

namespace installer {

namespace {

using vandrel::colorFromBgr;
using vandrel::ShapeButton;

// The colours are written blue-green-red, the order colorFromBgr takes, so Red has its 0xFF in the
// low byte and Blue in the high one.
constexpr quint32 Navy = 0x800000;
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Black = 0x000000;
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Red = 0x0000FF;
constexpr quint32 Lime = 0x00FF00;
constexpr quint32 Green = 0x008000;
constexpr quint32 Maroon = 0x000080;
constexpr quint32 Silver = 0xC0C0C0;

// Makes the widget's current font bold. A point size of zero or less keeps the size the font had;
// any positive value replaces it.
void boldFont(QWidget *widget, int pointSize = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
}

// Sets both Text and WindowText, so the same helper colours an edit field's text and a label's.
void redText(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colorFromBgr(Red));
    palette.setColor(QPalette::WindowText, colorFromBgr(Red));
    widget->setPalette(palette);
}

void titlePanel(QWidget *panel, QLabel *title)
{
    // Without auto-fill the palette's Window colour is not painted, and the navy would not show
    // behind the title.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colorFromBgr(Navy));
    panel->setPalette(palette);
    QPalette text = title->palette();
    text.setColor(QPalette::WindowText, colorFromBgr(White));
    title->setPalette(text);
    boldFont(title, 12);
    // Puts the title label beneath its sibling widgets in the panel, so anything laid over it
    // stays visible.
    title->lower();
}

void arrowButton(ShapeButton *button, bool next)
{
    button->setCustomOutline(&ShapeButton::rightArrowOutline);
    // Both directions use the right-arrow outline; a back button is turned with the Down
    // orientation rather than given an outline of its own.
    button->setOrientation(next ? ShapeButton::Orientation::Normal : ShapeButton::Orientation::Down);
    button->setColor(colorFromBgr(vandrel::ColorButtonFace));
    button->setCaptionColor(colorFromBgr(Black));
    boldFont(button);
}

void actionButton(ShapeButton *button, quint32 face)
{
    button->setShape(ShapeButton::Shape::RoundRect);
    button->setColor(colorFromBgr(face));
    button->setCaptionColor(colorFromBgr(Red));
    boldFont(button);
}

} // namespace

void TfrmAdministrator::setUpLook()
{
    Ui::TfrmAdministrator &ui = *m_ui;
    titlePanel(ui.pnlTitle1, ui.lblTitle1);
    titlePanel(ui.pnlTitle2, ui.lblTitle2);
    titlePanel(ui.pnlTitle3, ui.lblTitle3);
    arrowButton(ui.RightButton1, true);
    arrowButton(ui.RightButton2, true);
    arrowButton(ui.LeftButton1, false);
    arrowButton(ui.LeftButton3, false);

    ui.btnInformation->setShape(ShapeButton::Shape::RoundRect);
    ui.btnInformation->setColor(colorFromBgr(Silver));
    ui.btnInformation->setIcon(vandrel::icon(vandrel::Role::Information));
    ui.btnInformation->setCaptionOutlined(true);
    // Calling the leave handler sets the resting caption colours, so the starting look matches the
    // look after the mouse leaves.
    btnInformationMouseLeave(ui.btnInformation);

    actionButton(ui.btnCreateUser, Navy);
    actionButton(ui.btnCreateObjects, Navy);
    actionButton(ui.fcShapeBtn1, Navy);
    ui.BtnPrint->setShape(ShapeButton::Shape::RoundRect);
    ui.BtnPrint->setColor(colorFromBgr(vandrel::ColorButtonFace));
    ui.BtnPrint->setIcon(vandrel::icon(vandrel::Role::Print));
    // Gives the print button its resting black caption, as the mouse-leave handler does.
    BtnPrintMouseLeave(ui.BtnPrint);

    for (QWidget *red : {static_cast<QWidget *>(ui.edPassword), static_cast<QWidget *>(ui.lblDropWarning)})
        redText(red);
    boldFont(ui.lblDropWarning);
    // The notes beside the fields, in a smaller type.
    for (QLabel *note : findChildren<QLabel *>(QRegularExpression(QStringLiteral("^lblNote")))) {
        QFont font = note->font();
        font.setPointSize(8);
        note->setFont(font);
    }
    ui.RichEdit1->setPrintJobName(QStringLiteral("Vandrel Series Install"));
    // The SQL*Plus log's path, once a step has started it: read like a note.
    for (QLabel *log : {ui.edScriptLog2, ui.edScriptLog3}) {
        // Copies the font of a note label, which the loop above has just set to 8 points, so this
        // must run after that loop. The labels stay hidden until startScript shows them.
        log->setFont(ui.lblNoteAppsPassword->font());
        log->hide();
    }
}

void TfrmAdministrator::ButtonHotTrackMouseEnter(ShapeButton *button)
{
    // Hover look of the arrow buttons: a blue face with a white caption. Leaving restores the
    // button-face colour and black caption that arrowButton set at start.
    button->setColor(colorFromBgr(Blue));
    button->setCaptionColor(colorFromBgr(White));
}

void TfrmAdministrator::ButtonHotTrackMouseLeave(ShapeButton *button)
{
    button->setColor(colorFromBgr(vandrel::ColorButtonFace));
    button->setCaptionColor(colorFromBgr(Black));
}

void TfrmAdministrator::ButtonGlyphHotTrackMouseEnter(ShapeButton *button)
{
    // Only the caption and its outline change here; the information button's silver face stays as
    // it is.
    button->setCaptionColor(colorFromBgr(Lime));
    button->setCaptionOutlineColor(colorFromBgr(Green));
}

void TfrmAdministrator::btnInformationMouseLeave(ShapeButton *button)
{
    button->setCaptionColor(colorFromBgr(Red));
    button->setCaptionOutlineColor(colorFromBgr(Maroon));
}

void TfrmAdministrator::btnCreateUserMouseEnter(ShapeButton *button)
{
    // bindEvents uses this for all three action buttons, not only for btnCreateUser.
    button->setCaptionColor(colorFromBgr(Lime));
}

void TfrmAdministrator::btnCreateUserMouseLeave(ShapeButton *button)
{
    button->setCaptionColor(colorFromBgr(Red));
}

void TfrmAdministrator::BtnPrintMouseEnter(ShapeButton *button)
{
    button->setCaptionColor(colorFromBgr(Blue));
}

void TfrmAdministrator::BtnPrintMouseLeave(ShapeButton *button)
{
    button->setCaptionColor(colorFromBgr(Black));
}

} // namespace installer
