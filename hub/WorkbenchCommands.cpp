/*
 * Wires the workbench window's smaller commands to their buttons, menu items and events, and runs
 * most of them inside handled so that an exception reaches the error handler given in Parts
 * instead of leaving the slot. The constructor creates OrgFilterQry on the session before
 * connectCommands, so each Multi-Org dialog built later can be handed it. The font and colour
 * commands change only the result panes visible at the moment of OK. The Multi-Org and export
 * dialogs are held in QPointers, so a deleted dialog reads as null. One event filter serves both
 * the header panel's resizes, which bound the page control's width, and the Connect page buttons'
 * enter and leave events, which repaint their hover.
 */
#include "WorkbenchCommands.h"

#include "WorkbenchSounds.h"
#include "db/DataSet.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/RecordView.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "multiorg/MultiOrgForm.h"
#include "multiorg/MultiOrgStatements.h"
#include "options/OptionsForm.h"
#include "options/OptionsRec.h"
#include "widgets/Colors.h"
#include "widgets/Messages.h"
#include "MainFormUi.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QTimer>
#include <algorithm>

namespace hub {

namespace {
// The page control leaves this much of the header to the button group beside it.
constexpr int HeaderButtonRoom = 145;
// The hover's text colour, $FF0000.
constexpr quint32 HoverTextBgr = 0xFF0000;

// Sets both the Base role, which item views and text areas fill with, and the Window role, which
// plain panels fill with, so the one colour shows whichever kind of widget is passed.
void setBackground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}
} // namespace

// Runs a command body and passes any std::exception to the handler from Parts, so a failure is
// reported through the window instead of propagating out of a Qt slot; exceptions not derived from
// std::exception are not caught.
template <typename F>
void WorkbenchCommands::handled(F &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        m_parts.handleError(error);
    }
}

// The QObject base is built from parts.window before m_parts takes the moved parts, so the parent
// is read while parts is still intact; being the window's child, this object is deleted with it.
WorkbenchCommands::WorkbenchCommands(Ui::TfrmMainForm &form, Parts parts)
    : QObject(parts.window), m_form(form), m_parts(std::move(parts))
{
    // Built before the connections because tbMultiOrgClick hands it to every Multi-Org dialog; the
    // organisation id variable is declared as an integer so the statement can be run with a bound
    // id.
    OrgFilterQry = new vdb::DataSet(this);
    OrgFilterQry->setObjectName(QStringLiteral("OrgFilterQry"));
    OrgFilterQry->setSession(m_parts.session);
    OrgFilterQry->setSql(vandrel::OrgFilterBlockSql);
    OrgFilterQry->declareVariable(QString::fromLatin1(vandrel::OrgIdVariable), vdb::VariableType::Integer);
    connectCommands();
}

vandrel::TMultiOrgForm *WorkbenchCommands::multiOrgForm() const { return m_multiOrg; }
vandrel::TfrmExport *WorkbenchCommands::exportForm() const { return m_export; }

void WorkbenchCommands::connectCommands()
{
    // Each command has a tool bar button and an editor bar button, and both reach the same slot.
    for (QToolButton *button : {m_form.FontBtn, m_form.tbFont})
        connect(button, &QToolButton::clicked, this, &WorkbenchCommands::FontBtnClick);
    for (QToolButton *button : {m_form.ColorBtn, m_form.tbColor})
        connect(button, &QToolButton::clicked, this, &WorkbenchCommands::ColorBtnClick);
    // The View menu's items run the same commands.
    connect(m_form.Font1, &QAction::triggered, this, &WorkbenchCommands::FontBtnClick);
    connect(m_form.Color1, &QAction::triggered, this, &WorkbenchCommands::ColorBtnClick);
    connect(m_form.tbMultiOrg, &QToolButton::clicked, this, &WorkbenchCommands::tbMultiOrgClick);
    connect(m_form.ToolButton13, &QToolButton::clicked, this, &WorkbenchCommands::ToolButton13Click);
    connect(m_form.Options1, &QAction::triggered, this, &WorkbenchCommands::Options1Click);
    connect(m_form.sbOptions, &QToolButton::clicked, this, &WorkbenchCommands::Options1Click);
    connect(m_form.Checkboxbtn, &QToolButton::clicked, this, &WorkbenchCommands::CheckboxbtnClick);
    // The header's width is bounded, not fixed (FormResize): a fixed width is also the
    // panel's minimum, so the window could not be made narrower, and where the panel's
    // other controls and frame need more than the room left, it grew the window, which
    // resized the panel again, without end. The row's extra width is the header's.
    m_form.PageControl1->setMinimumWidth(0);
    if (auto *row = qobject_cast<QBoxLayout *>(m_form.Panel1->layout()))
        row->setStretchFactor(m_form.PageControl1, 1);
    // Panel1's resizes reach FormResize through eventFilter; without the filter the page control's
    // maximum width would never follow the header.
    m_form.Panel1->installEventFilter(this);
    // These five buttons get hover handling and the filter, so eventFilter can recolour them as
    // the pointer enters and leaves.
    for (QWidget *button : {m_form.BtnConnect, m_form.BtnReport, m_form.BtnSQLQuery, m_form.BtnJoin, m_form.BtnClose}) {
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }
}

// Opens Qt's own font dialog starting from the editor's font, and on OK applies the choice to each
// of the three result panes that is visible at that moment; a hidden pane keeps its font, and
// Cancel changes nothing.
void WorkbenchCommands::FontBtnClick()
{
    handled([this] {
        playClick();
        QFontDialog FontDialog1(m_form.DCMemo1->editorFont(), m_parts.window);
        FontDialog1.setObjectName(QStringLiteral("FontDialog1"));
        FontDialog1.setOption(QFontDialog::DontUseNativeDialog);
        if (FontDialog1.exec() != QDialog::Accepted)
            return;
        const QFont font = FontDialog1.selectedFont();
        if (m_form.wwDBGrid1->isVisible())
            m_form.wwDBGrid1->setFont(font);
        if (m_form.wwRecordViewPanel1->isVisible())
            m_form.wwRecordViewPanel1->setFont(font);
        if (m_form.PanelMemoBack->isVisible())
            m_form.DCMemo1->setEditorFont(font);
    });
}

// Same pattern as FontBtnClick for the background: the grid and record view take the colour
// through their palettes, the memo through its own setter, and panes hidden at OK keep theirs.
void WorkbenchCommands::ColorBtnClick()
{
    handled([this] {
        playClick();
        QColorDialog ColorDialog1(m_parts.window);
        ColorDialog1.setObjectName(QStringLiteral("ColorDialog1"));
        ColorDialog1.setOption(QColorDialog::DontUseNativeDialog);
        if (ColorDialog1.exec() != QDialog::Accepted)
            return;
        const QColor color = ColorDialog1.selectedColor();
        if (m_form.wwDBGrid1->isVisible())
            setBackground(m_form.wwDBGrid1, color);
        if (m_form.wwRecordViewPanel1->isVisible())
            setBackground(m_form.wwRecordViewPanel1, color);
        if (m_form.PanelMemoBack->isVisible())
            m_form.DCMemo1->setBackgroundColor(color);
    });
}

void WorkbenchCommands::tbMultiOrgClick()
{
    handled([this] {
        playClick();
        // One dialog at a time: a further click brings the open one forward.
        if (m_multiOrg && m_multiOrg->isVisible()) {
            m_multiOrg->raise();
            m_multiOrg->activateWindow();
            return;
        }
        // The dialog deletes itself when closed and m_multiOrg is a QPointer, so after a close the
        // pointer is null and the next click builds a new dialog on the same OrgFilterQry.
        auto *dialog = new vandrel::TMultiOrgForm(vandrel::MultiOrgHost::workbench(OrgFilterQry, m_parts.handleError),
                                                  m_parts.window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_multiOrg = dialog;
        dialog->show();
    });
}

// Refuses when the grid data set is inactive or a statement still runs (an empty queryRunning
// counts as none running); otherwise it freezes grid painting and the navigator and stops the
// clock while the modal dialog is open, building the export form once and reusing it.
void WorkbenchCommands::ToolButton13Click()
{
    handled([this] {
        // While a statement's thread holds the data set, the dialog must not read it.
        if (!m_parts.grid->isActive() || (m_parts.queryRunning && m_parts.queryRunning())) {
            vandrel::showPlainMessage(m_parts.window, QStringLiteral("No Data to Export."));
            return;
        }
        // The same lambda is also passed to the export host, so the export form receives the same
        // means of freezing and releasing these two controls.
        auto setControlsEnabled = [this](bool enabled) {
            m_form.wwDBGrid1->setUpdatesEnabled(enabled);
            m_form.wwDBNavigator1->setEnabled(enabled);
        };
        setControlsEnabled(false);
        m_parts.clock->stop(); // until the table combo's next choice
        if (!m_export) {
            // Passed to the export host; it switches the result area from the grid and record view
            // to the source memo pane.
            auto showMemoPane = [this] {
                m_form.wwDBGrid1->hide();
                m_form.wwRecordViewPanel1->hide();
                m_form.PanelMemoBack->show();
            };
            m_export = new vandrel::TfrmExport(
                vandrel::workbenchExportHost(m_parts.grid, m_parts.session, m_parts.clock, m_form.DCMemoErrors,
                                             m_form.DCMemo1, showMemoPane, m_parts.terminateQuery, setControlsEnabled,
                                             m_parts.handleError),
                m_parts.window);
        }
        // Called before every exec with the table combo's current text, so a reused form exports
        // the grid under the table name chosen now.
        m_export->ExportSetup(m_parts.grid, nullptr, m_form.dbcbTable->currentText(), true);
        m_export->exec();
        // Runs after the modal exec returns and releases grid painting and the navigator; the
        // clock is not restarted here.
        setControlsEnabled(true);
    });
}

void WorkbenchCommands::Options1Click()
{
    // The options dialog works on the Options record, so its changes land in that shared record.
    handled([] { vandrel::showOptionsDialog(vandrel::OptionsHost::workbench(Options)); });
}

void WorkbenchCommands::CheckboxbtnClick()
{
    // Checked hides the schema tree: the tree panel and browser are hidden, and the browser and
    // three tree-bar buttons are disabled; unchecking shows and enables them again.
    const bool shown = !m_form.Checkboxbtn->isChecked();
    m_form.PanelTree->setVisible(shown);
    m_form.Browser->setVisible(shown);
    for (QWidget *widget : {static_cast<QWidget *>(m_form.Browser), static_cast<QWidget *>(m_form.sbExpand),
                            static_cast<QWidget *>(m_form.sbCollapse), static_cast<QWidget *>(m_form.sbCollapseAll)})
        widget->setEnabled(shown);
}

void WorkbenchCommands::FormResize()
{
    // Bounds the page control to the header panel's width less HeaderButtonRoom, floored at 0: a
    // 600-pixel Panel1 allows 455 pixels, a 100-pixel one allows 0. The two update calls repaint
    // the page control and the button group at their new sizes.
    m_form.PageControl1->setMaximumWidth(std::max(0, m_form.Panel1->width() - HeaderButtonRoom));
    m_form.PageControl1->update();
    m_form.fcButtonGroup1->update();
}

void WorkbenchCommands::showHover(QWidget *button, bool hovered)
{
    QPalette palette = button->palette();
    // The face colours come from the application's palette for this widget class rather than from
    // the button's own palette, so leaving restores the standard face even after a hover colour
    // was set on the button.
    const QPalette standard = QApplication::palette(button);
    palette.setColor(QPalette::ButtonText, hovered ? vandrel::colorFromBgr(HoverTextBgr) : QColor(Qt::black));
    palette.setColor(QPalette::Button, hovered ? standard.color(QPalette::Light) : standard.color(QPalette::Button));
    button->setPalette(palette);
}

bool WorkbenchCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Panel1 is left out of the hover branch so that entering the panel doesn't recolour it. Every
    // event then goes on to QObject::eventFilter, which returns false, so the widgets still handle
    // it themselves.
    if (watched == m_form.Panel1 && event->type() == QEvent::Resize)
        FormResize();
    else if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        if (auto *button = qobject_cast<QWidget *>(watched); button && watched != m_form.Panel1)
            showHover(button, event->type() == QEvent::Enter);
    return QObject::eventFilter(watched, event);
}

} // namespace hub

#include "moc_WorkbenchCommands.cpp"
