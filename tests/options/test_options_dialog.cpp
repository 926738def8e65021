// The options dialog: what it shows from the settings, what OK writes into the option
// record, what every close saves, in the query editor's form and the workbench's.
#include "options/OptionsForm.h"
#include "options/OptionsRec.h"
#include "widgets/RadioGroup.h"
#include "support/ProgramFixture.h"
#include "DataModule.h"
#include "SQLForm.h"
#include "options/OptionsFormUi.h"
#include "SQLFormUi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using vandrel::OptionsHost;
using vandrel::TOptionsForm;

namespace {

// Selects which of the two programs a test plays: each has its own settings key, its own option
// record and its own parts of the dialog.
enum class Variant { Editor, Workbench };

// The fixture for a variant is built on this key, so each program's stored values are read and
// written under its own name.
QString keyOf(Variant variant) { return variant == Variant::Editor ? QStringLiteral("Query Vandrel") : QStringLiteral("SQL Vandrel"); }

// Both records, so a test can check the one its dialog wrote and that the other stayed.
struct Records {
    // The untouched record is expected to keep a buffer size of 0 after the other program's dialog
    // closes, as the OK test checks.
    vandrel::QueryEditorOptions editor;
    vandrel::WorkbenchOptions workbench;
    // Hands the dialog only the variant's record; the other record stays reachable through this
    // struct alone, so a test can check that it did not change.
    OptionsHost host(Variant variant)
    {
        return variant == Variant::Editor ? OptionsHost::queryEditor(editor) : OptionsHost::workbench(workbench);
    }
};

// Replaces the spin box's text as a user would: Ctrl+A selects the whole text and the digits are
// typed over it. Without the select, the digits would be added to the present text instead of
// replacing it.
void typeSpinValue(QSpinBox *spin, int value)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
}

// On the box or the round button itself: a check box or radio button wider than its text
// takes no click at its centre.
void clickButtonOrBox(QAbstractButton *button)
{
    // Only check boxes and radio buttons get the offset point; for push buttons the empty QPoint
    // makes QTest click the widget's centre.
    const bool indicator = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    // Eight pixels in from the left edge and halfway down aims at the indicator at the button's
    // left end.
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(8, button->height() / 2) : QPoint());
}

} // namespace

// Lets addColumn and QFETCH carry the Variant enum as test data.
Q_DECLARE_METATYPE(Variant)

class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void firstRun_data();
    void firstRun();
    void flagsCheckedOnlyAtOne_data();
    void flagsCheckedOnlyAtOne();
    void okWithIntervalSeven_data();
    void okWithIntervalSeven();
    void cancelKeepsTheRecordButSavesTheControls_data();
    void cancelKeepsTheRecordButSavesTheControls();
    void closeBoxSavesToo();
    void keyThatDoesNotOpen_data();
    void keyThatDoesNotOpen();
    void storedValuesOutOfRangeAreClipped_data();
    void storedValuesOutOfRangeAreClipped();
    void trackBarLabelAndHint();
    void sqlPlusExecutableIsReadNeverWritten();
    void variantsShowTheirOwnParts();
    void editorMenuShowsAFreshModalDialog();

private:
    // Each test makes its own fixture on the variant's key, and the unique_ptr ends it with the
    // test; in variantsShowTheirOwnParts an inner scope ends the editor's fixture before the
    // workbench's is made.
    std::unique_ptr<vandrel::testing::ProgramFixture> fixtureFor(Variant variant)
    {
        return std::make_unique<vandrel::testing::ProgramFixture>(keyOf(variant));
    }
};

// Adds the variant column and one row per program, for the tests that run the same checks on both
// forms.
void addVariants()
{
    QTest::addColumn<Variant>("variant");
    QTest::newRow("query editor") << Variant::Editor;
    QTest::newRow("workbench") << Variant::Workbench;
}

void TestOptionsDialog::firstRun_data() { addVariants(); }

void TestOptionsDialog::firstRun()
{
    QFETCH(Variant, variant);
    auto fixture = fixtureFor(variant);
    // A fresh record: the controls come from the settings under the fixture's key, not from this
    // record, as the Cancel test shows when a second dialog reads back 500 while the record holds
    // 77.
    Records records;
    TOptionsForm dialog(records.host(variant));
    const Ui::OptionsForm &form = dialog.form();

    // With nothing stored, these four flags come up checked and the four in the loop below
    // unchecked.
    QVERIFY(form.chkSoundEffects->isChecked());
    QVERIFY(form.chkBeepSQLDone->isChecked());
    QVERIFY(form.chkKeyClicks->isChecked());
    QVERIFY(form.chkCommitPost->isChecked());
    for (QCheckBox *off : {form.chkReadOnly, form.chkSQLTrace, form.chkQueryAllRecords, form.chkCachedUpdates})
        QVERIFY2(!off->isChecked(), qPrintable(off->objectName()));
    // The buffer bar starts at 25, and its label follows the value in the form "Buffer Size=25".
    QCOMPARE(form.tbBuffersize->value(), 25);
    QCOMPARE(form.MagicLabel1->text(), QStringLiteral("Buffer Size=25"));
    // Radio groups are checked both by index and by the text of the chosen button, so a reordered
    // group fails here instead of storing a different number.
    QCOMPARE(form.rbSQLStat->itemIndex(), 1);
    QCOMPARE(form.rbSQLStat->button(1)->text(), QStringLiteral("After SQL Stmt Completes"));
    // The one first-run value that differs between the programs: 5 for the editor, 2 for the
    // workbench.
    QCOMPARE(form.spSQLStatInterval->value(), variant == Variant::Editor ? 5 : 2);
    QCOMPARE(form.rbOptimizerGoal->itemIndex(), 0);
    QCOMPARE(form.rbOptimizerGoal->button(0)->text(), QStringLiteral("Rule"));
    QCOMPARE(form.rbRefreshMode->itemIndex(), 0);
    QCOMPARE(form.rbRefreshMode->button(0)->text(), QStringLiteral("Never"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Nothing is written until the dialog closes.
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLBufferSize")), -12345);
}

void TestOptionsDialog::flagsCheckedOnlyAtOne_data()
{
    QTest::addColumn<Variant>("variant");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("checked");
    // Each pair links the name a flag is stored under to the object name of the check box it
    // drives.
    const QList<QPair<QString, QString>> flags = {
        {"SoundEffects", "chkSoundEffects"}, {"SQLTrace", "chkSQLTrace"},   {"KeyClick", "chkKeyClicks"},
        {"BeepSQLDone", "chkBeepSQLDone"},   {"QueryAllRecords", "chkQueryAllRecords"},
        {"ReadOnly", "chkReadOnly"},         {"CachedUpdates", "chkCachedUpdates"}, {"CommitPost", "chkCommitPost"},
    };
    // Every flag is stored as 0, 1 and 2 for both programs, giving 8 × 3 × 2 = 48 rows. Only the
    // rows that store 1 expect a checked box.
    for (Variant variant : {Variant::Editor, Variant::Workbench})
        for (const auto &flag : flags)
            for (int stored : {0, 1, 2})
                QTest::addRow("%s %s=%d", variant == Variant::Editor ? "editor" : "workbench",
                              qPrintable(flag.first), stored)
                    << variant << flag.first << flag.second << stored << (stored == 1);
}

void TestOptionsDialog::flagsCheckedOnlyAtOne()
{
    QFETCH(Variant, variant);
    QFETCH(QString, value);
    QFETCH(QString, box);
    QFETCH(int, stored);
    QFETCH(bool, checked);
    auto fixture = fixtureFor(variant);
    // The value is stored before the dialog is built, because the dialog reads the settings while
    // it is being constructed.
    fixture->storeInt(value, stored);
    Records records;
    TOptionsForm dialog(records.host(variant));
    // The box is found by object name, so each data row can name it as text.
    auto *checkBox = dialog.findChild<QCheckBox *>(box);
    QVERIFY(checkBox);
    QCOMPARE(checkBox->isChecked(), checked);
    // Closing saves the box's state number: a greyed 2 read as unchecked is saved as 0.
    clickButtonOrBox(dialog.form().BitBtn2);
    // Stored 1 is written back as 1 and stored 0 as 0; stored 2 shows an unchecked box and comes
    // back as 0.
    QCOMPARE(fixture->storedInt(value), checked ? 1 : 0);
}

void TestOptionsDialog::okWithIntervalSeven_data() { addVariants(); }

void TestOptionsDialog::okWithIntervalSeven()
{
    QFETCH(Variant, variant);
    auto fixture = fixtureFor(variant);
    Records records;
    TOptionsForm dialog(records.host(variant));
    const Ui::OptionsForm &form = dialog.form();
    // Shown, so that the typed keys and the clicks reach the widgets.
    dialog.show();

    typeSpinValue(form.spSQLStatInterval, 7);
    clickButtonOrBox(form.chkReadOnly);
    clickButtonOrBox(form.chkSoundEffects);
    clickButtonOrBox(form.rbOptimizerGoal->button(2));
    clickButtonOrBox(form.rbSQLStat->button(2));
    clickButtonOrBox(form.rbRefreshMode->button(0)); // "Never" shown: the editor's refresh options still get both
    // Set directly rather than by dragging; 300 lies inside the bar's range of 1 to 20000.
    form.tbBuffersize->setValue(300);
    clickButtonOrBox(form.BitBtn1);

    // OK (BitBtn1) accepts and hides the dialog. It saves the controls to the settings and also
    // copies them into the variant's record.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLStatInterval")), 7);
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLBufferSize")), 300);
    QCOMPARE(fixture->storedInt(QStringLiteral("OptimizerGoal")), 2);
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLStatRadio")), 2);
    QCOMPARE(fixture->storedInt(QStringLiteral("ReadOnly")), 1);
    QCOMPARE(fixture->storedInt(QStringLiteral("SoundEffects")), 0);
    if (variant == Variant::Editor) {
        const auto &options = records.editor;
        // The editor's record holds the interval times 1000, so the 7 typed becomes 7000. The
        // workbench's record keeps 7, and the settings hold 7 for both programs.
        QCOMPARE(options.SQLStatInterval, 7000);
        QCOMPARE(options.RefreshOptions,
                 vandrel::RefreshOptionSet(vandrel::RefreshOption::AfterInsert | vandrel::RefreshOption::AfterUpdate));
        QCOMPARE(options.BufferSize, 300);
        QCOMPARE(options.OptimizerGoal, 2);
        QCOMPARE(options.SQLStat, 2);
        QVERIFY(options.ReadOnly);
        QVERIFY(!options.SoundEffects);
        // Flags the test left alone keep their first-run checked state and arrive as true.
        QVERIFY(options.CommitPost && options.KeyClick && options.BeepSQLDone);
        QCOMPARE(records.workbench.BufferSize, 0); // the other program's record is not touched
    } else {
        const auto &options = records.workbench;
        QCOMPARE(options.SQLStatInterval, 7);
        QCOMPARE(options.BufferSize, 300);
        QCOMPARE(options.OptimizerGoal, 2);
        QCOMPARE(options.SQLStat, 2);
        QVERIFY(options.ReadOnly);
        QVERIFY(!options.SoundEffects);
        QCOMPARE(records.editor.BufferSize, 0);
    }
}

void TestOptionsDialog::cancelKeepsTheRecordButSavesTheControls_data() { addVariants(); }

void TestOptionsDialog::cancelKeepsTheRecordButSavesTheControls()
{
    QFETCH(Variant, variant);
    auto fixture = fixtureFor(variant);
    Records records;
    // Both records start at 77, so a write by Cancel would show whichever variant runs.
    records.editor.BufferSize = records.workbench.BufferSize = 77;
    {
        // The dialog is destroyed at the end of this block, before the records and the settings
        // are checked.
        TOptionsForm dialog(records.host(variant));
        dialog.show();
        dialog.form().tbBuffersize->setValue(500);
        clickButtonOrBox(dialog.form().chkSQLTrace);
        // BitBtn2 rejects: the record keeps 77 and false, yet the settings receive 500 and 1.
        clickButtonOrBox(dialog.form().BitBtn2);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(records.editor.BufferSize, 77);
    QCOMPARE(records.workbench.BufferSize, 77);
    QVERIFY(!records.editor.SQLTrace && !records.workbench.SQLTrace);
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLBufferSize")), 500);
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLTrace")), 1);

    // A second dialog on the same key shows what the rejected one saved, label included.
    TOptionsForm next(records.host(variant));
    QCOMPARE(next.form().tbBuffersize->value(), 500);
    QCOMPARE(next.form().MagicLabel1->text(), QStringLiteral("Buffer Size=500"));
    QVERIFY(next.form().chkSQLTrace->isChecked());
}

void TestOptionsDialog::closeBoxSavesToo()
{
    // Closing through close() rather than a button still saves the controls, but it leaves the
    // record's interval at 0.
    auto fixture = fixtureFor(Variant::Editor);
    Records records;
    TOptionsForm dialog(records.host(Variant::Editor));
    dialog.show();
    typeSpinValue(dialog.form().spSQLStatInterval, 40);
    dialog.close();
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLStatInterval")), 40);
    QCOMPARE(records.editor.SQLStatInterval, 0);
}

void TestOptionsDialog::keyThatDoesNotOpen_data() { addVariants(); }

void TestOptionsDialog::keyThatDoesNotOpen()
{
    QFETCH(Variant, variant);
    auto fixture = fixtureFor(variant);
    // 900 is stored first, so the end of the test can show that the dialog neither showed it nor
    // overwrote it.
    fixture->storeInt(QStringLiteral("SQLBufferSize"), 900);
    // A settings file under a "folder" that is a file: the key cannot be opened.
    QTemporaryDir folder;
    const QString blocker = folder.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The old value is kept so it can be restored. The variable then points the settings at a path
    // inside a plain file, where no folder can be made.
    const QByteArray previous = qgetenv("VANDREL_SETTINGS_FILE");
    const QString unreachable = blocker + QStringLiteral("/settings.reg");
    qputenv("VANDREL_SETTINGS_FILE", unreachable.toLocal8Bit());

    Records records;
    {
        TOptionsForm dialog(records.host(variant));
        const Ui::OptionsForm &form = dialog.form();
        // Without reachable settings the controls keep their design values. These differ from the
        // first-run ones: KeyClicks is unchecked, and the label keeps a design text that differs
        // between the two forms.
        QCOMPARE(form.tbBuffersize->value(), 25);
        QCOMPARE(form.spSQLStatInterval->value(), 5); // the design value in either form
        QCOMPARE(form.MagicLabel1->text(),
                 variant == Variant::Editor ? QStringLiteral("Buffersize") : QStringLiteral("Buffersize=25"));
        QVERIFY(form.chkSoundEffects->isChecked() && form.chkBeepSQLDone->isChecked());
        QVERIFY(!form.chkKeyClicks->isChecked()); // unchecked at design
        QCOMPARE(form.rbSQLStat->itemIndex(), 1);
        dialog.show();
        clickButtonOrBox(form.BitBtn1);
    }
    // Only the variant's record is written, so the sum of the two buffer sizes equals that
    // record's 25.
    QCOMPARE(records.editor.BufferSize + records.workbench.BufferSize, 25); // OK still writes the record
    QVERIFY(!QFileInfo::exists(unreachable));
    qputenv("VANDREL_SETTINGS_FILE", previous);
    // The 900 stored at the start is still there, so the dialog wrote nothing to the fixture's
    // settings.
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLBufferSize")), 900);
}

// Stored values outside a control's range are clipped for display: the buffer to 1..20000 and the
// interval to 0..100. The row "ends" checks that the limits themselves are kept.
void TestOptionsDialog::storedValuesOutOfRangeAreClipped_data()
{
    QTest::addColumn<int>("buffer");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("shownBuffer");
    QTest::addColumn<int>("shownInterval");
    // 50000 becomes 20000 and 500 becomes 100; in the next row, 0 becomes 1 and −3 becomes 0.
    QTest::newRow("above") << 50000 << 500 << 20000 << 100;
    QTest::newRow("below") << 0 << -3 << 1 << 0;
    QTest::newRow("ends") << 20000 << 100 << 20000 << 100;
}

void TestOptionsDialog::storedValuesOutOfRangeAreClipped()
{
    QFETCH(int, buffer);
    QFETCH(int, interval);
    QFETCH(int, shownBuffer);
    QFETCH(int, shownInterval);
    auto fixture = fixtureFor(Variant::Workbench);
    fixture->storeInt(QStringLiteral("SQLBufferSize"), buffer);
    fixture->storeInt(QStringLiteral("SQLStatInterval"), interval);
    // 7 matches no button in the group, so itemIndex reads −1.
    fixture->storeInt(QStringLiteral("SQLStatRadio"), 7); // no such item: none chosen
    Records records;
    TOptionsForm dialog(records.host(Variant::Workbench));
    QCOMPARE(dialog.form().tbBuffersize->value(), shownBuffer);
    QCOMPARE(dialog.form().MagicLabel1->text(), QStringLiteral("Buffer Size=%1").arg(shownBuffer));
    QCOMPARE(dialog.form().spSQLStatInterval->value(), shownInterval);
    QCOMPARE(dialog.form().rbSQLStat->itemIndex(), -1);
    clickButtonOrBox(dialog.form().BitBtn2);
    // Cancel saves the clipped value, so 50000 or 0 no longer stays in the settings.
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLBufferSize")), shownBuffer);
}

void TestOptionsDialog::trackBarLabelAndHint()
{
    auto fixture = fixtureFor(Variant::Editor);
    Records records;
    TOptionsForm dialog(records.host(Variant::Editor));
    dialog.show();
    QSlider *bar = dialog.form().tbBuffersize;
    bar->setFocus();
    // End moves the bar to its maximum of 20000, and the tooltip shows the value as plain digits.
    QTest::keyClick(bar, Qt::Key_End);
    QCOMPARE(bar->value(), 20000); // the bar runs past its "10000" end label
    QCOMPARE(dialog.form().MagicLabel1->text(), QStringLiteral("Buffer Size=20000"));
    QCOMPARE(bar->toolTip(), QStringLiteral("20000"));
    // Home moves to the minimum of 1 and the label follows, while the end label keeps its fixed
    // text.
    QTest::keyClick(bar, Qt::Key_Home);
    QCOMPARE(dialog.form().MagicLabel1->text(), QStringLiteral("Buffer Size=1"));
    QCOMPARE(dialog.form().lblBufferMax->text(), QStringLiteral("10000"));
}

// The executable path is loaded from the settings and copied into the record on OK. The stored
// path stays as it was after OK.
void TestOptionsDialog::sqlPlusExecutableIsReadNeverWritten()
{
    auto fixture = fixtureFor(Variant::Editor);
    fixture->storeString(QStringLiteral("SQLExeFile"), QStringLiteral("/opt/oracle/bin/sqlplus"));
    Records records;
    TOptionsForm dialog(records.host(Variant::Editor));
    dialog.show();
    QLineEdit *edit = dialog.form().edSQLExeFile;
    QCOMPARE(edit->text(), QStringLiteral("/opt/oracle/bin/sqlplus"));
    // Selecting all makes the typing replace the path instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("/usr/bin/sqlplus"));
    clickButtonOrBox(dialog.form().BitBtn1);
    QCOMPARE(records.editor.SQLExeFile, QStringLiteral("/usr/bin/sqlplus"));
    QCOMPARE(fixture->storedString(QStringLiteral("SQLExeFile")), QStringLiteral("/opt/oracle/bin/sqlplus"));
}

// The editor shows its gbSqlPlus group and has no SQLTimer. The workbench shows its logo panel
// with two labels and a picture, and has a SQLTimer of 3600 that is not running.
void TestOptionsDialog::variantsShowTheirOwnParts()
{
    // One Records object serves both dialogs, since each dialog writes only its own record.
    Records records;
    {
        // This block ends the editor's fixture and dialog before the workbench's fixture is made
        // on the other key.
        auto fixture = fixtureFor(Variant::Editor);
        TOptionsForm editor(records.host(Variant::Editor));
        editor.show();
        QVERIFY(editor.form().gbSqlPlus->isVisible());
        QVERIFY(!editor.form().pnlLogo->isVisible());
        QVERIFY(!editor.SQLTimer);
    }
    auto fixture = fixtureFor(Variant::Workbench);
    TOptionsForm workbench(records.host(Variant::Workbench));
    workbench.show();
    QVERIFY(!workbench.form().gbSqlPlus->isVisible());
    QVERIFY(workbench.form().pnlLogo->isVisible());
    QCOMPARE(workbench.form().fcLabel1->text(), QStringLiteral("SQL Vandrel"));
    QCOMPARE(workbench.form().fcLabel2->text(), QStringLiteral("Arvenmoor Consultants Inc."));
    QVERIFY(!workbench.form().imgLogo->pixmap().isNull());
    QVERIFY(workbench.SQLTimer);
    QCOMPARE(workbench.SQLTimer->interval(), 3600);
    QVERIFY(!workbench.SQLTimer->isActive());
}

void TestOptionsDialog::editorMenuShowsAFreshModalDialog()
{
    auto fixture = fixtureFor(Variant::Editor);
    // query::Options is global; it is reset so that the values read after each trigger come from
    // this test's dialogs.
    query::Options = {};
    query::TdmMain dataModule;
    query::TSQLForm window(dataModule);
    QAction *menuItem = window.form().SetOptions1;
    QCOMPARE(menuItem->text(), QStringLiteral("&Options Dialog..."));
    QVERIFY(menuItem->isEnabled());

    QList<QPointer<TOptionsForm>> seen;
    // trigger() blocks in the modal dialog's event loop, so answer first queues a zero-delay task
    // that runs inside that loop. The task finds the dialog as the active modal widget, checks it
    // has no parent, types the interval and presses OK.
    auto answer = [&seen](int spin) {
        QTimer::singleShot(0, [&seen, spin] {
            auto *dialog = qobject_cast<TOptionsForm *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QVERIFY(!dialog->parent());
            // Kept as a QPointer, so the checks below can tell whether each dialog was deleted
            // after its use.
            seen << dialog;
            typeSpinValue(dialog->form().spSQLStatInterval, spin);
            clickButtonOrBox(dialog->form().BitBtn1);
        });
    };
    answer(9);
    menuItem->trigger();
    // 9 typed gives 9000 in the global record; the second run gives 3000, and the settings keep
    // the last 3.
    QCOMPARE(query::Options.SQLStatInterval, 9000);
    answer(3);
    menuItem->trigger();
    QCOMPARE(query::Options.SQLStatInterval, 3000);
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].isNull() && seen[1].isNull()); // each use a dialog of its own, gone after it
    QCOMPARE(fixture->storedInt(QStringLiteral("SQLStatInterval")), 3);
}

QTEST_MAIN(TestOptionsDialog)
#include "test_options_dialog.moc"
