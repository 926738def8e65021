/*
 * Keeps a scratch list of table and column rows in a non-modal dialog. addColumn appends a checked
 * item and re-sorts by the first column. The three buttons hide the window, delete the first
 * selected item or clear the list, and the window is placed once, on its first show.
 */
#include "SummaryForm.h"
#include "widgets/WindowPlacement.h"

#include "ui_SummaryForm.h"

#include "pictures/Pictures.h"
#include "shell/HandCursor.h"

#include <QKeyEvent>
#include <QScreen>

namespace reporting {

namespace {
// Starting widths of the list's three columns.
constexpr int TableNameWidth = 200;
constexpr int ColumnNameWidth = 200;
constexpr int ColumnDescriptionWidth = 500;
} // namespace

TSummaryForm::TSummaryForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TSummaryForm>())
{
    ui->setupUi(this);
    setModal(false);
    QTreeWidget *list = ui->ListView1;
    list->setColumnWidth(0, TableNameWidth);
    list->setColumnWidth(1, ColumnNameWidth);
    list->setColumnWidth(2, ColumnDescriptionWidth);
    list->setMouseTracking(true); // hot tracking
    list->setAttribute(Qt::WA_Hover);
    ui->fcShapeBtn1->setIcon(vandrel::icon(vandrel::Role::Ok));
    ui->fcShapeBtn2->setIcon(vandrel::icon(vandrel::Role::Delete));
    ui->fcShapeBtn3->setIcon(vandrel::icon(vandrel::Role::Remove));
    // Only the three buttons get the hand cursor; the list keeps the default one.
    for (QWidget *button : {ui->fcShapeBtn1, ui->fcShapeBtn2, ui->fcShapeBtn3})
        button->setCursor(vandrel::handCursor());
    connect(ui->fcShapeBtn1, &QAbstractButton::clicked, this, &TSummaryForm::fcShapeBtn1Click);
    connect(ui->fcShapeBtn2, &QAbstractButton::clicked, this, &TSummaryForm::fcShapeBtn2Click);
    connect(ui->fcShapeBtn3, &QAbstractButton::clicked, this, &TSummaryForm::fcShapeBtn3Click);
}

TSummaryForm::~TSummaryForm() = default;

void TSummaryForm::addColumn(const QString &tableName, const QString &columnName, const QString &columnSummary)
{
    auto *item = new QTreeWidgetItem({tableName, columnName, columnSummary});
    // Without ItemIsEditable the texts cannot be edited; only the check mark can change.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    item->setIcon(0, vandrel::icon(vandrel::Role::Columns));
    QTreeWidget *list = ui->ListView1;
    list->addTopLevelItem(item);
    // Sorted by the caption's text as items come (stable: equal names keep their order);
    // the titles themselves do not sort.
    list->sortItems(0, Qt::AscendingOrder);
}

void TSummaryForm::fcShapeBtn1Click() { hide(); }

void TSummaryForm::fcShapeBtn2Click()
{
    const QList<QTreeWidgetItem *> selected = ui->ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting the item removes it from the list; when several items are selected, only the first
    // goes.
    delete selected.first();
}

void TSummaryForm::fcShapeBtn3Click() { ui->ListView1->clear(); }

void TSummaryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    // Centred on the desktop the first time it shows; then where the user leaves it.
    m_placed = true;
    vandrel::placeWindow(this);
}

void TSummaryForm::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button; the window has no cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        fcShapeBtn1Click();
        return;
    case Qt::Key_Escape:
        // Escape is swallowed, so QDialog neither rejects nor hides the window.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace reporting

#include "moc_SummaryForm.cpp"
