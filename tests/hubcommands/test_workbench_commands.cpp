// The workbench's smaller commands through their controls: font and colour of the visible
// pane, the Multi-Org dialog, the export of the grid, the options dialog, the tree
// toggle, the header's width and the hover of the "Connect" page's buttons.
#include "GridWindow.h"
#include "MainForm.h"
#include "ModalAnswers.h"
#include "WorkbenchCommands.h"
#include "WorkbenchFixture.h"
#include "StatusPanels.h"
#include "grid/ResultGridController.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "exportform/ExportFormUi.h"
#include "multiorg/MultiOrgForm.h"
#include "multiorg/MultiOrgFormUi.h"
#include "dbwidgets/LookupCombo.h"
#include "support/DemoLogon.h"
#include "options/OptionsForm.h"
#include "options/OptionsFormUi.h"
#include "options/OptionsRec.h"
#include "widgets/RadioGroup.h"
#include "MainFormUi.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using hub::Options;
using hub::TfrmMainForm;

namespace {
// A single statement that fills the grid from SCOTT.DEPT, for the tests that need a grid with
// rows.
const QStringList Departments = {QStringLiteral("select * from SCOTT.DEPT")};

// A real mouse click goes through the button's own clicked signal, as a user's click would, rather
// than calling the slot.
void leftClick(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// Gives the button's ButtonText colour, which the hover test compares with blue and black.
QColor textColour(QWidget *button) { return button->palette().color(QPalette::ButtonText); }
} // namespace

// Each test gets a new WorkbenchFixture in init and loses it in cleanup. Dialogs are answered
// through ModalAnswers, which must exist before the click that opens them.
class TestWorkbenchCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void fontWithOnlyTheSourcePaneVisible();
    void fontDialogOpensOnTheEditorsFont();
    void colourCancelledChangesNothing();
    void colourReachesTheVisibleGrid();
    void exportOfAClosedGrid();
    void exportWhileAQueryRuns();
    void exportOfTheGrid();
    void optionsDialogOfTheWorkbench();
    void treeToggleTwice();
    void headerWidthFollowsTheWindow();
    void hoverOnOneButtonOnly();
    void secondMultiOrgClickRaisesTheOpenDialog();

private:
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

// The grid is hidden and the source pane is shown, so the font command must reach the editor and
// leave the grid's font as it was.
void TestWorkbenchCommands::fontWithOnlyTheSourcePaneVisible()
{
    TfrmMainForm window;
    window.show();
    auto &form = window.form();
    form.wwDBGrid1->hide();
    form.PanelMemoBack->show();
    const QFont gridFont = form.wwDBGrid1->font();
    QFont chosen(QStringLiteral("Courier"), 15);
    chosen.setItalic(true);
    // ModalAnswers polls for modal dialogs on a timer, so it is set up before the click. pending()
    // of 0 after the click shows that the answer ran.
    ModalAnswers answers;
    answers.add([&chosen](QWidget *widget) {
        auto *dialog = qobject_cast<QFontDialog *>(widget);
        // A failed QVERIFY only returns from the lambda; ModalAnswers then rejects the dialog that
        // was left open, so the test does not hang.
        QVERIFY(dialog);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    leftClick(form.tbFont);
    QCOMPARE(answers.pending(), 0);
    const QFont memoFont = form.DCMemo1->editorFont();
    QCOMPARE(memoFont.pointSize(), 15);
    QVERIFY(memoFont.italic());
    QCOMPARE(form.wwDBGrid1->font(), gridFont);
    // The font command plays Tick.Wav as the first sound recorded.
    QCOMPARE(m_fixture->soundNames().value(0), QStringLiteral("Tick.Wav"));
}

// The dialog opens on the font the editor draws with (its family as installed, its size),
// over the window, not on the dialog's fallback family.
void TestWorkbenchCommands::fontDialogOpensOnTheEditorsFont()
{
    // QFontInfo gives the font that is actually resolved for drawing, so the family compared is
    // the installed one and not the family asked for.
    TfrmMainForm window;
    window.show();
    auto &form = window.form();
    form.PanelMemoBack->show();
    const QFontInfo drawn(form.DCMemo1->editorFont());
    QFont offered;
    QWidget *owner = nullptr;
    ModalAnswers answers;
    answers.add([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFontDialog *>(widget);
        QVERIFY(dialog);
        offered = dialog->currentFont();
        owner = dialog->parentWidget();
        dialog->reject();
    });
    leftClick(form.tbFont);
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(offered.family(), drawn.family());
    QCOMPARE(offered.pointSize(), drawn.pointSize());
    // The dialog's parent is the workbench window itself.
    QCOMPARE(owner, static_cast<QWidget *>(&window));
}

void TestWorkbenchCommands::colourCancelledChangesNothing()
{
    TfrmMainForm window;
    window.show();
    auto &form = window.form();
    form.PanelMemoBack->show();
    const QColor memo = form.DCMemo1->backgroundColor();
    const QPalette grid = form.wwDBGrid1->palette();
    ModalAnswers answers;
    answers.add([](QWidget *widget) {
        auto *dialog = qobject_cast<QColorDialog *>(widget);
        QVERIFY(dialog);
        // Magenta is picked and then the dialog is cancelled, so neither the editor nor the grid
        // may take it.
        dialog->setCurrentColor(Qt::magenta);
        dialog->reject();
    });
    form.Color1->trigger(); // the View menu's item runs the same command
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(form.DCMemo1->backgroundColor(), memo);
    QCOMPARE(form.wwDBGrid1->palette(), grid);
}

// The source pane is hidden after a query fills the grid, so the colour must go to the grid's Base
// colour while the editor keeps its own.
void TestWorkbenchCommands::colourReachesTheVisibleGrid()
{
    auto window = openConnectedWindow();
    window->show();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    auto &form = window->form();
    form.PanelMemoBack->hide();
    const QColor memo = form.DCMemo1->backgroundColor();
    ModalAnswers answers;
    answers.add([](QWidget *widget) {
        auto *dialog = qobject_cast<QColorDialog *>(widget);
        dialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
        dialog->accept();
    });
    leftClick(form.ColorBtn);
    QCOMPARE(form.wwDBGrid1->palette().color(QPalette::Base), QColor(0x20, 0x40, 0x60));
    QCOMPARE(form.DCMemo1->backgroundColor(), memo);
}

// No query has run, so the grid is closed and the export stops at a message.
void TestWorkbenchCommands::exportOfAClosedGrid()
{
    TfrmMainForm window;
    window.show();
    // The timer is started here so the test can see that the refused export leaves it running.
    window.statusPanels().Timer1->start();
    leftClick(window.form().ToolButton13);
    QCOMPARE(m_fixture->messages.texts(), QStringList{QStringLiteral("No Data to Export.")});
    QVERIFY(window.statusPanels().Timer1->isActive()); // the clock keeps running
    // A refused export creates no export form.
    QVERIFY(!window.commands().exportForm());
}

void TestWorkbenchCommands::exportWhileAQueryRuns()
{
    auto window = openConnectedWindow();
    window->show();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    // A second, long query is left running; while it runs, the grid counts as having no data to
    // export.
    QVERIFY(window->resultGrid().RunGridQuery(longStatement()));
    QVERIFY(window->resultGrid().isQueryRunning());
    leftClick(window->form().ToolButton13);
    QCOMPARE(m_fixture->messages.texts(), QStringList{QStringLiteral("No Data to Export.")});
    QVERIFY(!window->commands().exportForm());
    // The query is aborted and waited for, so the data set is idle before the window is destroyed.
    window->resultGrid().sbAbortClick();
    QVERIFY(vandrel::testing::waitUntilDone(window->dbsetGrid));
}

void TestWorkbenchCommands::exportOfTheGrid()
{
    auto window = openConnectedWindow();
    window->show();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    // The export dialog takes its title from this combo's text.
    window->form().dbcbTable->setEditText(QStringLiteral("DEPT"));
    window->statusPanels().Timer1->start();
    QString title;
    QStringList columns;
    bool clockStopped = false;
    ModalAnswers answers;
    answers.add([&](QWidget *widget) {
        auto *dialog = qobject_cast<vandrel::TfrmExport *>(widget);
        QVERIFY(dialog);
        title = dialog->form().edTitle->text();
        // The clock's state is sampled while the dialog is open: the timer is stopped before the
        // dialog appears.
        clockStopped = !window->statusPanels().Timer1->isActive();
        // Every field of the grid's data set is offered checked, so the count equals fieldCount.
        columns << QString::number(dialog->checkedColumns().size());
        // The export dialog is rejected through QDialog, so TfrmExport is a QDialog.
        static_cast<QDialog *>(dialog)->reject();
    });
    leftClick(window->form().ToolButton13);
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(title, QStringLiteral("DEPT")); // the object-name combo's text
    QVERIFY(clockStopped);
    QCOMPARE(columns, QStringList{QString::number(window->dbsetGrid->fieldCount())});
    QVERIFY(!window->statusPanels().Timer1->isActive()); // until the table combo's next choice
    // After the dialog closes, the grid draws again.
    QVERIFY(window->form().wwDBGrid1->updatesEnabled());
    // The dialog is kept for the next export.
    QPointer<vandrel::TfrmExport> first = window->commands().exportForm();
    answers.add([](QWidget *widget) { static_cast<QDialog *>(widget)->reject(); });
    leftClick(window->form().ToolButton13);
    QCOMPARE(window->commands().exportForm(), first.data());
}

void TestWorkbenchCommands::optionsDialogOfTheWorkbench()
{
    TfrmMainForm window;
    window.show();
    QList<bool> ownerless, logoShown;
    // Builds one answer for each expected opening: interval is copied in, while the lists are
    // captured by reference so each opening adds to them.
    auto answer = [&](int interval) {
        return [&, interval](QWidget *widget) {
            auto *dialog = qobject_cast<vandrel::TOptionsForm *>(widget);
            QVERIFY(dialog);
            // The options dialog is opened with no parent.
            ownerless << !dialog->parent();
            logoShown << dialog->form().pnlLogo->isVisible();
            QSpinBox *spin = dialog->form().spSQLStatInterval;
            spin->setFocus();
            // Ctrl+A selects the spin box's text, so the typed digits replace the old value
            // instead of being added to it.
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin, QString::number(interval));
            leftClick(dialog->form().BitBtn1);
        };
    };
    ModalAnswers answers;
    answers.add(answer(7));
    answers.add(answer(4));
    // The menu item and the tool button open the same dialog, and each OK applies the value typed
    // in it.
    window.form().Options1->trigger();
    QCOMPARE(Options.SQLStatInterval, 7);
    leftClick(window.form().sbOptions);
    QCOMPARE(Options.SQLStatInterval, 4);
    QCOMPARE(ownerless, (QList<bool>{true, true}));
    QCOMPARE(logoShown, (QList<bool>{true, true}));
    // Only the last value, 4, is left in the settings.
    QCOMPARE(m_fixture->storedInt(QStringLiteral("SQLStatInterval")), 4);
}

void TestWorkbenchCommands::treeToggleTwice()
{
    auto window = openConnectedWindow();
    window->show();
    auto &form = window->form();
    // The button starts unchecked, with the tree shown.
    QVERIFY(!form.Checkboxbtn->isChecked());
    leftClick(form.Checkboxbtn);
    QVERIFY(form.Checkboxbtn->isChecked());
    QVERIFY(!form.PanelTree->isVisible());
    // With the tree hidden, the browser and its expand and collapse buttons are disabled.
    for (QWidget *widget : {static_cast<QWidget *>(form.Browser), static_cast<QWidget *>(form.sbExpand),
                            static_cast<QWidget *>(form.sbCollapse), static_cast<QWidget *>(form.sbCollapseAll)})
        QVERIFY(!widget->isEnabled());
    leftClick(form.Checkboxbtn);
    // The second click shows the tree again and enables the same four controls.
    QVERIFY(form.PanelTree->isVisible());
    QVERIFY(form.Browser->isVisible());
    for (QWidget *widget : {static_cast<QWidget *>(form.Browser), static_cast<QWidget *>(form.sbExpand),
                            static_cast<QWidget *>(form.sbCollapse), static_cast<QWidget *>(form.sbCollapseAll)})
        QVERIFY(widget->isEnabled());
}

void TestWorkbenchCommands::headerWidthFollowsTheWindow()
{
    TfrmMainForm window;
    window.setWindowState(Qt::WindowNoState);
    window.show();
    // The header leaves 145 pixels beside it, or what the panel's other controls and frame
    // need when that is more; the window keeps the size it was given (a header that made
    // the panel's minimum wider than the panel grew the window without end). What the
    // other controls need comes from their own size hints, which follow the font.
    auto &form = window.form();
    QLayout *panel = form.Panel1->layout();
    QVERIFY(panel);
    const QMargins margins = panel->contentsMargins();
    // The panel's frame is the left and right margins plus one spacing between each pair of items.
    // For example, margins of 4 and 4 and a spacing of 6 with 3 items give 8 + 12 = 20 before any
    // widths are added.
    int othersAtLeast = margins.left() + margins.right() + panel->spacing() * (panel->count() - 1);
    int othersAtMost = othersAtLeast;
    for (int i = 0; i < panel->count(); ++i) {
        QLayoutItem *item = panel->itemAt(i);
        if (item->widget() == form.PageControl1)
            continue;
        // Minimum widths give the least the other items take, and size hints give the most;
        // PageControl1 is left out, being the header whose room is measured.
        othersAtLeast += item->minimumSize().width();
        othersAtMost += item->sizeHint().width();
    }
    // If the others need 120 pixels, the floor of 145 wins; if they need 160, least is 160.
    const int least = std::max(145, othersAtLeast);
    const int most = std::max(145, othersAtMost);
    // The last size is narrower than the one before, so shrinking is checked as well as growing.
    for (const QSize &size : {QSize(1000, 700), QSize(1240, 800), QSize(900, 650)}) {
        window.resize(size);
        QTRY_COMPARE(window.width(), size.width());
        auto room = [&] { return form.Panel1->width() - form.PageControl1->width(); };
        // The layout may round each item's share by a pixel.
        QTRY_VERIFY2(room() >= least && room() <= most + panel->count(),
                     qPrintable(QStringLiteral("%1 not in %2..%3").arg(room()).arg(least).arg(most + panel->count())));
        // Checked again after the room has settled, because a layout that wanted more width would
        // have grown the window.
        QCOMPARE(window.width(), size.width());
    }
}

void TestWorkbenchCommands::hoverOnOneButtonOnly()
{
    TfrmMainForm window;
    window.show();
    auto &form = window.form();
    const QList<QWidget *> buttons = {form.BtnConnect, form.BtnReport, form.BtnSQLQuery, form.BtnJoin, form.BtnClose};
    // The application's palette for this widget is the colour the button returns to once the
    // pointer leaves it.
    const QPalette standard = QApplication::palette(form.BtnJoin);
    QEvent enter(QEvent::Enter);
    // An Enter event is sent straight to one button instead of moving the mouse, so the test does
    // not depend on where the pointer is.
    QApplication::sendEvent(form.BtnJoin, &enter);
    for (QWidget *button : buttons) {
        const bool hovered = button == form.BtnJoin;
        // Only the hovered button turns blue; the others keep their text colour.
        QCOMPARE(textColour(button) == QColor(Qt::blue), hovered);
        if (hovered)
            QCOMPARE(button->palette().color(QPalette::Button), standard.color(QPalette::Light));
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.BtnJoin, &leave);
    // Leave gives the button black text again and the standard button colour.
    QCOMPARE(textColour(form.BtnJoin), QColor(Qt::black));
    QCOMPARE(form.BtnJoin->palette().color(QPalette::Button), standard.color(QPalette::Button));
}

void TestWorkbenchCommands::secondMultiOrgClickRaisesTheOpenDialog()
{
    auto window = openConnectedWindow();
    window->show();
    // The sounds are cleared so the two ticks checked below come from the two clicks.
    m_fixture->sounds.clear();
    leftClick(window->form().tbMultiOrg);
    QPointer<vandrel::TMultiOrgForm> first = window->commands().multiOrgForm();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    // The dialog is not modal, so the click returns with it open and no ModalAnswers is needed.
    QVERIFY(!first->isModal());
    QCOMPARE(first->parentWidget(), window.get());
    // Over its window, not at the screen's corner.
    const QPoint offset = first->frameGeometry().center() - window->frameGeometry().center();
    // The tolerance is the window's frame width plus 2. A frame of 8 pixels, for example, lets the
    // centres differ by up to 10.
    const int frame = window->frameGeometry().width() - window->width() + 2;
    QVERIFY2(qAbs(offset.x()) <= frame && qAbs(offset.y()) <= frame,
             qPrintable(QStringLiteral("%1,%2 from the window's centre").arg(offset.x()).arg(offset.y())));
    // The list of organisations is filled from the demo database.
    QVERIFY(first->form().OrgLookup->findText(QStringLiteral("204 - Vision Operations")) >= 0);
    leftClick(window->form().tbMultiOrg);
    // The second click brings back the same dialog rather than a new one, as the single child
    // found shows.
    QCOMPARE(window->commands().multiOrgForm(), first.data());
    QCOMPARE(window->findChildren<vandrel::TMultiOrgForm *>().size(), 1);
    QCOMPARE(m_fixture->soundNames(), (QStringList{"Tick.Wav", "Tick.Wav"}));

    // OK runs the workbench's own statement on its session.
    vandrel::LookupCombo *lookup = first->form().OrgLookup;
    lookup->setCurrentIndex(lookup->findText(QStringLiteral("458 - Vision Europe")));
    leftClick(first->form().BitBtn1);
    // The QPointer clears once the dialog object is destroyed, which may happen on a later pass of
    // the event loop, so the check is retried.
    QTRY_VERIFY(first.isNull()); // closed and freed
    QCOMPARE(window->commands().OrgFilterQry->session(), window->MainSession1);
    vdb::DataSet info;
    info.setSession(window->MainSession1);
    // CLIENT_INFO is read back on the same session to see what the OK button set.
    info.setSqlText(QStringLiteral("select userenv('CLIENT_INFO') from dual"));
    info.open();
    // "458 - Vision Europe" sets the client info to the number before the dash, 458.
    QCOMPARE(info.text(0, 0), QStringLiteral("458"));
    // A click after the close opens a new dialog.
    leftClick(window->form().tbMultiOrg);
    // Once the first dialog is freed, the command creates a new one.
    QVERIFY(window->commands().multiOrgForm());
}

QTEST_MAIN(TestWorkbenchCommands)
#include "test_workbench_commands.moc"
