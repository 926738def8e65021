/*
 * Drives the code template picker with keys typed into its filter field, then checks which entry
 * Enter picks, whether the dialog stays open, and that a current row stays selected while the
 * filter narrows. Templates is a fixed list in the editor's order, and templateIndex maps an
 * expected name back to its position so it can be compared with pickedIndex. press turns a step
 * such as "<Down>" into one key click and any other text into typed characters. The last test
 * opens the picker from MemoEditor with Ctrl+J. Because the picker is modal, a timer has to act on
 * it from inside the dialog's own event loop.
 */
#include "editor/CodeTemplatePicker.h"
#include "editor/MemoEditor.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTest>

using vandrel::CodeTemplate;
using vandrel::CodeTemplatePicker;

namespace {

// A few entries of the query editor's list, in its order: five begin with DROP.
const QList<CodeTemplate> Templates = {
    {"ABS", "Returns the absolute value of n.", "Abs(n)"},
    {"DECODE", "Compares expr to each search value.", "DECODE(expr, search, result [, search, result]... [, default])"},
    {"DROP CLUSTER", "Removes a cluster.", "DROP CLUSTER [schema.]cluster"},
    {"DROP DATABASE LINK", "Removes a database link.", "DROP [PUBLIC] DATABASE LINK dblink"},
    {"DROP FUNCTION", "Removes a stand-alone function.", "DROP FUNCTION [schema.]function"},
    {"DROP INDEX", "Removes an index.", "DROP INDEX [schema.]index"},
    {"DROP VIEW", "Removes a view.", "DROP VIEW [schema.]view"},
    {"DUMP", "Returns the internal representation of expr.", "DUMP(expr [, return_format])"},
    {"NVL", "Returns expr2 when expr1 is null.", "NVL(expr1, expr2)"},
};

// Returns the position of name in Templates, or -1 when no entry has that name; "" gives -1, the
// value expected when nothing is picked.
int templateIndex(const QString &name)
{
    for (int i = 0; i < Templates.size(); ++i)
        if (Templates[i].name == name)
            return i;
    return -1;
}

// A step typed into the filter field: text, or one key given by name.
void press(QLineEdit *filter, const QString &step)
{
    // A name in angle brackets that is missing from this table, such as "<Tab>", would be typed as
    // plain characters.
    static const QHash<QString, Qt::Key> keys = {
        {"<Up>", Qt::Key_Up},       {"<Down>", Qt::Key_Down},     {"<PageUp>", Qt::Key_PageUp},
        {"<PageDown>", Qt::Key_PageDown}, {"<Home>", Qt::Key_Home}, {"<End>", Qt::Key_End},
        {"<Enter>", Qt::Key_Return}, {"<Escape>", Qt::Key_Escape}, {"<Backspace>", Qt::Key_Backspace},
    };
    // Plain text goes through keyClicks, one click per character, so the filter passes through
    // each partial text ("R", "RO", "ROP").
    if (keys.contains(step))
        QTest::keyClick(filter, keys.value(step));
    else
        QTest::keyClicks(filter, step);
}

} // namespace

class TestCodeTemplatePicker : public QObject {
    Q_OBJECT
private slots:
    // Steps typed into the filter field, then what the list holds: the entry picked on
    // Enter ("" for none), and whether the list is still open.
    void keysInTheFilterField_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("open");
        // With the filter "DROP" the rows shown are the five DROP entries and the first of them is
        // current, so two Downs reach the third, DROP FUNCTION.
        QTest::newRow("down twice picks the third") << QStringList{"DROP", "<Down>", "<Down>", "<Enter>"}
                                                    << "DROP FUNCTION" << false;
        QTest::newRow("up at the top stays") << QStringList{"DROP", "<Up>", "<Enter>"} << "DROP CLUSTER" << false;
        QTest::newRow("down at the end stays")
            << QStringList{"DROP", "<End>", "<Down>", "<Enter>"} << "DROP VIEW" << false;
        QTest::newRow("end, then home") << QStringList{"DROP", "<End>", "<Home>", "<Enter>"} << "DROP CLUSTER" << false;
        // PageDown stops on DROP VIEW, the last DROP row, even though the full list has more
        // entries after it.
        QTest::newRow("page down stops at the last shown")
            << QStringList{"DROP", "<PageDown>", "<Enter>"} << "DROP VIEW" << false;
        QTest::newRow("page up from the last") << QStringList{"DROP", "<End>", "<PageUp>", "<Enter>"} << "DROP CLUSTER"
                                               << false;
        // With the filter "D", End lands on DUMP, not on NVL, which is the last entry of Templates
        // but is not shown.
        QTest::newRow("end goes to the last shown, not the last entry")
            << QStringList{"D", "<End>", "<Enter>"} << "DUMP" << false;
        QTest::newRow("up from there") << QStringList{"D", "<End>", "<Up>", "<Enter>"} << "DROP VIEW" << false;
        // "D", Down, Down moves from DECODE over DROP CLUSTER to DROP DATABASE LINK; typing ROP
        // keeps that row because it is still shown.
        QTest::newRow("narrowing keeps the current row when it stays shown")
            << QStringList{"D", "<Down>", "<Down>", "ROP", "<Enter>"} << "DROP DATABASE LINK" << false;
        // End makes DUMP current, and "DROP" then hides it, so the current row falls to the first
        // shown row, DROP CLUSTER.
        QTest::newRow("narrowing past the current row takes the first shown")
            << QStringList{"D", "<End>", "ROP", "<Enter>"} << "DROP CLUSTER" << false;
        // DROP and one Down make DROP DATABASE LINK current; three Backspaces leave "D", and the
        // wider list keeps that row current.
        QTest::newRow("widening keeps the current row")
            << QStringList{"DROP", "<Down>", "<Backspace>", "<Backspace>", "<Backspace>", "<Enter>"}
            << "DROP DATABASE LINK" << false;
        // "DROPX" shows no row, so Enter leaves the dialog open and pickedIndex still reads -1.
        QTest::newRow("enter on an empty list picks nothing") << QStringList{"DROPX", "<Enter>"} << "" << true;
        // One Backspace brings back "DROP", and Down then reaches the second row, so the first
        // shown row became current again after the list had been empty.
        QTest::newRow("the filter mended, enter picks again")
            << QStringList{"DROPX", "<Enter>", "<Backspace>", "<Down>", "<Enter>"} << "DROP DATABASE LINK" << false;
        // Escape closes the dialog without picking anything, so the expected index is -1.
        QTest::newRow("escape cancels") << QStringList{"DROP", "<Down>", "<Escape>"} << "" << false;
    }
    void keysInTheFilterField()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, picked);
        QFETCH(bool, open);
        CodeTemplatePicker picker(Templates, QString());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        auto *filter = picker.findChild<QLineEdit *>("filterEdit");
        QVERIFY(filter);
        // The focus may reach the filter only after pending events run, so this retries instead of
        // checking once.
        QTRY_VERIFY(filter->hasFocus());
        for (const QString &step : std::as_const(steps)) {
            press(filter, step);
            // Once Enter or Escape has closed the dialog, focus no longer has to be in the filter,
            // hence the visibility alternative.
            QVERIFY2(filter->hasFocus() || !picker.isVisible(), qPrintable(step)); // the focus stays in the filter
        }
        QCOMPARE(picker.isVisible(), open);
        // pickedIndex is compared only when the dialog closed as Accepted; a dialog closed by
        // Escape, or one still open, must match -1.
        const bool accepted = !open && picker.result() == QDialog::Accepted;
        QCOMPARE(accepted ? picker.pickedIndex() : -1, templateIndex(picked));
        if (open)
            QCOMPARE(picker.pickedIndex(), -1);
    }

    // While typing narrows the list, a row stays current whenever one is shown.
    void narrowingKeepsACurrentRow()
    {
        CodeTemplatePicker picker(Templates, QString());
        picker.show();
        auto *filter = picker.findChild<QLineEdit *>("filterEdit");
        auto *list = picker.findChild<QListWidget *>("templateList");
        QVERIFY(filter && list);
        // End on the still-empty filter makes the last entry, NVL, current, and the first typed
        // "D" hides it, so each later step checks that a shown row was made current.
        QTest::keyClick(filter, Qt::Key_End);
        for (const QChar c : QStringLiteral("DROP V")) {
            QTest::keyClicks(filter, QString(c));
            // After each character, including the blank in "DROP V", there must be a current row
            // that is shown.
            QVERIFY2(list->currentItem() && !list->currentItem()->isHidden(), qPrintable(filter->text()));
            QVERIFY(list->currentItem()->isSelected());
        }
        // A list row's text is the entry's name and description joined by ": ".
        QCOMPARE(list->currentItem()->text(), QStringLiteral("DROP VIEW: Removes a view."));
    }

    // Ctrl+J in the editor: the word before the caret filters the list; two Downs and
    // Enter put the third DROP entry's code in its place.
    void pickedFromTheEditorWithKeysOnly()
    {
        vandrel::MemoEditor editor;
        editor.setCodeTemplates(Templates);
        editor.setText("DROP");
        // The caret sits at column 4, right after "DROP", so DROP is the word before the caret.
        editor.setCursorPosition(0, 4);
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.setFocus();
        bool shown = false;
        // The timer polls every 10 ms until the modal picker appears.
        QTimer driver;
        driver.setInterval(10);
        connect(&driver, &QTimer::timeout, &driver, [&shown, &driver] {
            // Ticks that fire before the picker is active return without doing anything.
            auto *picker = qobject_cast<CodeTemplatePicker *>(QApplication::activeModalWidget());
            if (!picker)
                return;
            // Stopped at once, so the keys are sent only once.
            driver.stop();
            auto *filter = picker->findChild<QLineEdit *>("filterEdit");
            shown = filter && filter->text() == QLatin1String("DROP");
            if (!shown) {
                // Rejecting closes the dialog so that the Ctrl+J click returns and the test fails
                // on shown instead of hanging.
                picker->reject();
                return;
            }
            QTest::keyClick(filter, Qt::Key_Down);
            QTest::keyClick(filter, Qt::Key_Down);
            QTest::keyClick(filter, Qt::Key_Return);
        });
        driver.start();
        QTest::keyClick(&editor, Qt::Key_J, Qt::ControlModifier);
        QVERIFY(shown);
        // The word DROP is replaced by the template's code rather than kept in front of it.
        QCOMPARE(editor.text(), QStringLiteral("DROP FUNCTION [schema.]function"));
    }
};

QTEST_MAIN(TestCodeTemplatePicker)
#include "test_code_template_picker.moc"
