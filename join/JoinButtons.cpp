// The look of the window's shape buttons, header panels and splitters, and the colours
// of the buttons under the mouse.
#include "JoinForm.h"

#include "ui_JoinForm.h"

#include "widgets/Colors.h"
#include "pictures/Pictures.h"
#include "shell/HandCursor.h"
#include "widgets/ShapeButton.h"
#include "widgets/ShapeButtonHover.h"

#include <QGraphicsDropShadowEffect>
#include <QSplitter>

namespace join {

namespace {

using vandrel::ShapeButton;

// Captions that read red while the mouse is elsewhere; every other caption reads black.
bool hasRedCaption(const QString &caption)
{
    // Captions match exactly and case-sensitively; any other text, such as the navigation
    // captions, gets black.
    static const QStringList red{QStringLiteral("Connect"),      QStringLiteral("Filter Query"),
                                 QStringLiteral("Explain Plan"), QStringLiteral("Run Query"),
                                 QStringLiteral("Save Query"),   QStringLiteral("Add Columns")};
    return red.contains(caption);
}

// Next and previous buttons share the right-arrow outline and differ only by orientation; both get
// a bold caption.
void navigationButton(ShapeButton *button, bool next)
{
    button->setCustomOutline(&ShapeButton::rightArrowOutline);
    button->setOrientation(next ? ShapeButton::Orientation::Normal : ShapeButton::Orientation::Down);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
}

// An empty family keeps the button's own family, and a pixel size of zero or less keeps its size;
// the caption always becomes bold and outlined.
void redCaptionButton(ShapeButton *button, const QString &family, int pixelSize = 0)
{
    QFont font = button->font();
    if (!family.isEmpty())
        font.setFamily(family);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(true);
    button->setFont(font);
    button->setCaptionOutlined(true);
}

} // namespace

QList<ShapeButton *> TJoinForm::shapeButtons() const
{
    // Found recursively among all descendants at call time, so buttons not listed by name here are
    // included too.
    return findChildren<ShapeButton *>();
}

void TJoinForm::setUpButtons()
{
    // Relies on m_ui having been set up before this runs.
    Ui::TJoinForm &ui = *m_ui;
    for (ShapeButton *next : {ui.btnTablesNext, ui.btnJoinsNext, ui.btnColumnsNext})
        navigationButton(next, true);
    for (ShapeButton *prev : {ui.btnJoinsPrev, ui.btnColumnsPrev, ui.btnQueryPrev})
        navigationButton(prev, false);

    ui.BtnConnect->setShape(ShapeButton::Shape::RoundRect);
    redCaptionButton(ui.BtnConnect, QStringLiteral("Arial"));
    ui.BtnAddTable->setShape(ShapeButton::Shape::ArrowRight);
    ui.btnRemoveTable->setShape(ShapeButton::Shape::ArrowLeft);
    ui.BtnRemoveAllTables->setShape(ShapeButton::Shape::Ellipse);
    ui.btnColUp->setShape(ShapeButton::Shape::ArrowUp);
    ui.btnColDelete->setShape(ShapeButton::Shape::RoundRect);
    ui.btnColDelete->setIcon(vandrel::icon(vandrel::Role::Delete));
    ui.BtnConnect->setIcon(vandrel::icon(vandrel::Role::Connect));
    ui.btnColDown->setShape(ShapeButton::Shape::ArrowDown);
    ui.btnAddColumns->setShape(ShapeButton::Shape::ArrowUp);
    // The Add Columns caption is turned 90 degrees and drawn at 16 pixels in the button's own
    // family.
    ui.btnAddColumns->setCaptionAngle(90);
    redCaptionButton(ui.btnAddColumns, QString(), 16);
    // The four query-step actions share the rounded shape and the red-caption font.
    for (ShapeButton *button : {ui.btnFilterQuery, ui.btnExplain, ui.btnSaveQuery, ui.btnRunQuery}) {
        button->setShape(ShapeButton::Shape::RoundRect);
        redCaptionButton(button, QString());
    }

    // Runs after the shapes and fonts above; the resting colour depends on each caption, so
    // captions must already be set.
    for (ShapeButton *button : shapeButtons()) {
        ButtonHotTrackMouseLeave(button); // the resting colours
        button->setCursor(vandrel::handCursor());
    }
    // Each pointer is cast to QWidget so the initializer list has one element type.
    for (QWidget *list : {static_cast<QWidget *>(ui.TablesList), static_cast<QWidget *>(ui.TablesGrid),
                          static_cast<QWidget *>(ui.JoinTableList), static_cast<QWidget *>(ui.JoinsList),
                          static_cast<QWidget *>(ui.ColumnOutputList), static_cast<QWidget *>(ui.ColumnTableList),
                          static_cast<QWidget *>(ui.ColumnList)})
        list->setCursor(vandrel::handCursor());

    // Header panels: navy, with a white title that stands out in grey.
    for (QLabel *title : {ui.lblTablesTitle, ui.lblJoinsTitle, ui.lblColumnsTitle, ui.lblQueryTitle}) {
        // The colour goes on the title's parent panel; autoFill is needed for the Window colour to
        // be painted at all.
        QWidget *header = title->parentWidget();
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, vandrel::colorFromBgr(0x800000));
        header->setPalette(palette);
        header->setAutoFillBackground(true);
        // The form receives the header's events through its own event filter.
        header->installEventFilter(this);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(19);
        font.setBold(true);
        title->setFont(font);
        QPalette text = title->palette();
        text.setColor(QPalette::WindowText, Qt::white);
        title->setPalette(text);
        // A grey copy offset by 2 pixels with no blur sits behind the white text, giving a
        // hard-edged raised look.
        auto *extrude = new QGraphicsDropShadowEffect(title);
        extrude->setColor(Qt::gray);
        extrude->setOffset(2, 2);
        extrude->setBlurRadius(0);
        title->setGraphicsEffect(extrude);
    }
    for (QSplitter *splitter : {ui.splTables, ui.splColumns})
        splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: navy; }"));
    // Four pixels above and below the table buttons' layout.
    ui.layTableButtons->setContentsMargins(0, 4, 0, 4); // room for "Show Joins"
    for (QLabel *label : {ui.lblApplicationTables, ui.lblJoinTables}) {
        QPalette palette = label->palette();
        // The same value as the header panels' background.
        palette.setColor(QPalette::WindowText, vandrel::colorFromBgr(0x800000));
        label->setPalette(palette);
    }
}

void TJoinForm::ButtonHotTrackMouseEnter(ShapeButton *button)
{
    // Every button gets the same hover colour whatever its caption, with the flag passed as true.
    vandrel::showHoverFace(button, vandrel::colorFromBgr(0xFF0000), true);
}

void TJoinForm::ButtonHotTrackMouseLeave(ShapeButton *button)
{
    // "Run Query" gets colorFromBgr(0x0000FF); "Next" or any unlisted caption gets black.
    const QColor caption = hasRedCaption(button->text()) ? vandrel::colorFromBgr(0x0000FF) : QColor(Qt::black);
    vandrel::showRestingFace(button, caption);
}

} // namespace join
