/*
 * Drives the bind-variable dialog TfrmParamEditor and the EditBindVariables entry point through Qt
 * Test. Each test builds rows from a TDCParamEditItems list, then edits them through the dialog's
 * Combos and Edits and either confirms or cancels. Modal runs (Execute, EditBindVariables) block,
 * so a DialogDriver is created before the call: it polls for the active modal dialog and acts on
 * it. init installs a recording message service and deletes the settings file. Shown errors are
 * therefore read back from m_messages, and stored variables come only from what a test writes.
 * Variables are stored as "type;value" strings under bindvars::VariablesKeyPath.
 */
#include "bindvars/EditBindVariables.h"
#include "bindvars/ParamEditItems.h"
#include "bindvars/ParamEditor.h"
#include "widgets/Messages.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// One entry of an items list as the tests compare it: the name, the numeric data type and the
// value text.
struct Row {
    QString name;
    quint8 type;
    QString value;
};

void fill(TDCParamEditItems &items, const QList<Row> &rows)
{
    // Clearing first makes the list hold exactly the given rows, in the given order.
    items.Clear();
    for (const Row &row : rows) {
        // Add returns a reference to the new item, so type and value are set in place.
        TDCParamEditItem &item = items.Add(row.name);
        item.DataType = row.type;
        item.Value = row.value;
    }
}

QList<Row> rowsOf(const TDCParamEditItems &items)
{
    QList<Row> rows;
    // Reads back in index order, so comparing two Row lists also checks the order of the items.
    for (int i = 0; i < items.Count(); ++i)
        rows.append({items.Items(i).Name, items.Items(i).DataType, items.Items(i).Value});
    return rows;
}

// Needed for the QList<Row> equality checks. It sits in the same namespace as Row, so lookup finds
// it.
bool operator==(const Row &a, const Row &b) { return a.name == b.name && a.type == b.type && a.value == b.value; }

// Chooses a row's type by its number (0: none) and types its value.
void setRow(TfrmParamEditor &dialog, int row, int type, const QString &text)
{
    QComboBox *combo = dialog.Combos[row];
    // Index -1 leaves the row with no type, as a stored type of 0 does. findData matches the
    // combo's item data (Number=1, DateTime=2, String=3), and a number the combo lacks also gives
    // -1. The type is set before the text so that the DateTime input mask is already in place when
    // the value is typed.
    combo->setCurrentIndex(type == 0 ? -1 : combo->findData(type));
    dialog.Edits[row]->setText(text);
}

// Runs the action on the bind-variable dialog as soon as it is shown modally, then
// makes sure it closes, so a failing test never hangs on an open dialog.
class DialogDriver : public QObject {
public:
    // The action runs from the event loop of the modal dialog itself, so it can click and type
    // while Execute or EditBindVariables is blocked.
    explicit DialogDriver(std::function<void(TfrmParamEditor &)> action) : m_action(std::move(action))
    {
        // Polls every 10 ms until a modal dialog appears.
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
        m_timer.start();
    }
    bool ran() const { return m_ran; }

private:
    void poll()
    {
        // activeModalWidget is null while nothing modal is open, and the cast gives null for any
        // other kind of modal window. Either way the next tick tries again.
        auto *dialog = qobject_cast<TfrmParamEditor *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The timer is stopped before the action so that the action runs once, even if it opens a
        // nested event loop.
        m_timer.stop();
        m_ran = true;
        m_action(*dialog);
        // If the action left the dialog open (for example, a check failed inside it), rejecting it
        // lets the blocking call return.
        if (dialog->isVisible())
            dialog->reject();
    }
    std::function<void(TfrmParamEditor &)> m_action;
    QTimer m_timer;
    bool m_ran = false;
};

// The dialog's designed components, by their object names.
template <class T>
T *component(const QWidget &dialog, const char *name)
{
    // qFatal ends the whole test run, because later lookups could not work without the named
    // widget.
    T *found = dialog.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("the dialog has no component %s", name);
    return found;
}
QLabel *messageLabel(const QWidget &d) { return component<QLabel>(d, "MessageLabel"); }
QPushButton *okButton(const QWidget &d) { return component<QPushButton>(d, "btnOK"); }
QPushButton *cancelButton(const QWidget &d) { return component<QPushButton>(d, "BitBtn1"); }
QHeaderView *header(const QWidget &d) { return component<QHeaderView>(d, "Header"); }
QScrollArea *scrollBox(const QWidget &d) { return component<QScrollArea>(d, "ScrollBox"); }

std::optional<QString> storedValue(const QString &name)
{
    // ExistingOnly keeps a read from creating the store. When no store exists, the result is
    // nullopt.
    const auto store = vandrel::SettingsStore::open(bindvars::VariablesKeyPath,
                                                    vandrel::SettingsStore::OpenMode::ExistingOnly);
    return store ? store->readString(name) : std::nullopt;
}

void store(const QString &name, const QString &value)
{
    const auto store = vandrel::SettingsStore::open(bindvars::VariablesKeyPath);
    // On failure QVERIFY records the error and returns from this helper only, so the calling test
    // goes on.
    QVERIFY(store);
    store->writeString(name, value);
    // sync writes the value out, so the store that the dialog code opens later sees it.
    store->sync();
}

} // namespace

// Lets QList<int> serve as a column type in okCheck_data.
Q_DECLARE_METATYPE(QList<int>)

class TestParamEditor : public QObject {
    Q_OBJECT
    vandrel::RecordingMessageService m_messages;

private slots:
    void init()
    {
        // Errors the dialog shows are recorded in m_messages instead of being displayed, and the
        // list is emptied for each test.
        vandrel::setMessageService(&m_messages);
        m_messages.shown.clear();
        // The settings file named by VANDREL_SETTINGS_FILE is deleted, so every test starts with
        // no stored variables.
        QFile::remove(qEnvironmentVariable("VANDREL_SETTINGS_FILE"));
    }
    void cleanup() { vandrel::setMessageService(nullptr); }

    void designedForm()
    {
        TfrmParamEditor dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("frmParamEditor"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Parameters Editor"));
        QCOMPARE(dialog.size(), QSize(462, 280));
        QCOMPARE(messageLabel(dialog)->text(), QStringLiteral("(Specify Parameter Data Types and Values)"));
        QCOMPARE(okButton(dialog)->text(), QStringLiteral("Ok"));
        QVERIFY(okButton(dialog)->isDefault());
        QCOMPARE(cancelButton(dialog)->text(), QStringLiteral("Cancel"));
        QCOMPARE(component<QFrame>(dialog, "Panel1")->maximumHeight(), 35);
        QCOMPARE(component<QFrame>(dialog, "Panel2")->maximumWidth(), 160);
        // This header height is the offset of the first row. headerResizeMovesRows relies on it.
        QCOMPARE(header(dialog)->height(), 17);
        QStringList sections;
        for (int i = 0; i < header(dialog)->count(); ++i) {
            sections << header(dialog)->model()->headerData(i, Qt::Horizontal).toString();
            // Every column starts at 150 pixels wide. headerResizeMovesRows derives its expected
            // positions from this width.
            QCOMPARE(header(dialog)->sectionSize(i), 150);
        }
        QCOMPARE(sections, (QStringList{"Name", "Data Type", "Value"}));
        QVERIFY(scrollBox(dialog)->widget()->isAncestorOf(header(dialog))); // the header scrolls with the rows
    }

    void rowsShowLoadedItems()
    {
        TDCParamEditItems items;
        // The four rows cover a known date type, a type of 0, a type number the dialog does not
        // offer (9) and a number.
        fill(items, {{"HIRED", 2, "12/31/2024"}, {"NEVER", 0, ""}, {"ODD", 9, "x"}, {"DEPT", 1, "10"}});
        TfrmParamEditor dialog;
        dialog.Items = &items;
        dialog.BuildRows();
        QCOMPARE(dialog.Combos.size(), 4);
        QStringList choices;
        for (int i = 0; i < dialog.Combos[0]->count(); ++i)
            choices << dialog.Combos[0]->itemText(i) + "=" + dialog.Combos[0]->itemData(i).toString();
        QCOMPARE(choices, (QStringList{"Number=1", "DateTime=2", "String=3"}));
        QCOMPARE(dialog.Labels[0]->text(), QStringLiteral("HIRED"));
        QVERIFY(dialog.Labels[0]->alignment() & Qt::AlignRight);
        QCOMPARE(dialog.Combos[0]->currentText(), QStringLiteral("DateTime"));
        // A DateTime row gets the date input mask. The Number row below gets none.
        QCOMPARE(dialog.Edits[0]->inputMask(), TfrmParamEditor::DateMask);
        QCOMPARE(dialog.Edits[0]->text(), QStringLiteral("12/31/2024"));
        QCOMPARE(dialog.Combos[1]->currentIndex(), -1); // never stored: no type chosen
        QCOMPARE(dialog.Combos[2]->currentIndex(), -1); // a type the dialog does not know
        QCOMPARE(dialog.Edits[2]->text(), QStringLiteral("x"));
        QCOMPARE(dialog.Combos[3]->currentText(), QStringLiteral("Number"));
        QVERIFY(dialog.Edits[3]->inputMask().isEmpty());
    }

    void typeChangeKeepsText()
    {
        TDCParamEditItems items;
        fill(items, {{"D", 2, "01/02/2024"}, {"E", 0, ""}});
        TfrmParamEditor dialog;
        dialog.Items = &items;
        dialog.BuildRows();
        // The row switches from DateTime to Number while its text is kept. The mask is removed,
        // but the date text stays as typed.
        setRow(dialog, 0, 1, dialog.Edits[0]->text());
        QVERIFY(dialog.Edits[0]->inputMask().isEmpty());
        QCOMPARE(dialog.Edits[0]->text(), QStringLiteral("01/02/2024"));
        // An empty row switched to DateTime and back keeps no mask separators behind.
        dialog.Combos[1]->setCurrentIndex(dialog.Combos[1]->findData(2));
        QCOMPARE(dialog.Edits[1]->inputMask(), TfrmParamEditor::DateMask);
        // valueText reads the edit without the mask's separators, so an empty masked field counts
        // as empty.
        QCOMPARE(TfrmParamEditor::valueText(dialog.Edits[1]), QString());
        dialog.Combos[1]->setCurrentIndex(dialog.Combos[1]->findData(3));
        QCOMPARE(dialog.Edits[1]->text(), QString());
    }

    void okCheck_data()
    {
        // Each row gives per-row types (0 means none) and texts, the single expected error (empty
        // when the dialog accepts), the index of the row expected to fail (-1 when none does) and
        // whether focus should land on that row's combo or on its edit.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<int>("failingRow");
        QTest::addColumn<bool>("focusOnCombo");

        QTest::newRow("no type") << QList<int>{0} << QStringList{"x"} << "Data type is not specified" << 0 << true;
        QTest::newRow("no type before an empty value")
            << QList<int>{0} << QStringList{""} << "Data type is not specified" << 0 << true;
        QTest::newRow("empty string") << QList<int>{3} << QStringList{""} << "Please enter value" << 0 << false;
        QTest::newRow("empty date under its mask")
            << QList<int>{2} << QStringList{""} << "Please enter value" << 0 << false;
        QTest::newRow("number abc") << QList<int>{1} << QStringList{"abc"}
                                    << "'abc' is not a valid floating point value" << 0 << false;
        // A comma as decimal separator is rejected: "1,5" is not a number here.
        QTest::newRow("number with a decimal comma") << QList<int>{1} << QStringList{"1,5"}
                                                     << "'1,5' is not a valid floating point value" << 0 << false;
        QTest::newRow("impossible date") << QList<int>{2} << QStringList{"13/45/2024"}
                                         << "'13/45/2024' is not a valid date and time" << 0 << false;
        QTest::newRow("string abc passes") << QList<int>{3} << QStringList{"abc"} << "" << -1 << false;
        // Row 0 passes and row 1 has no type. Row 2's "abc" would also fail as a Number, but only
        // the first failing row is reported, so exactly one message is expected.
        QTest::newRow("first failing row only")
            << QList<int>{3, 0, 1} << QStringList{"a", "b", "abc"} << "Data type is not specified" << 1 << true;
        QTest::newRow("every type good")
            << QList<int>{1, 2, 3} << QStringList{"10.5", "12/31/2024", "x;y"} << "" << -1 << false;
    }
    void okCheck()
    {
        QFETCH(QList<int>, types);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(int, failingRow);
        QFETCH(bool, focusOnCombo);

        TDCParamEditItems items;
        QList<Row> loaded;
        // Every row starts with no type and no value under the names V0, V1, and so on. Whatever
        // the dialog confirms therefore comes from setRow.
        for (int i = 0; i < types.size(); ++i)
            loaded.append({QStringLiteral("V%1").arg(i), 0, QString()});
        fill(items, loaded);
        TfrmParamEditor dialog;
        dialog.Items = &items;
        dialog.BuildRows();
        // The dialog must be shown and exposed before the focus check at the end can pass.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int i = 0; i < types.size(); ++i)
            setRow(dialog, i, types[i], texts[i]);

        okButton(dialog)->click();

        // The label reads "Binding Variables to Query..." after OK whether or not the check
        // passes.
        QCOMPARE(messageLabel(dialog)->text(), QStringLiteral("Binding Variables to Query..."));
        if (message.isEmpty()) {
            QVERIFY(m_messages.shown.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QList<Row> confirmed;
            // When accepted, each item takes the chosen type and the typed text, and the names are
            // unchanged.
            for (int i = 0; i < types.size(); ++i)
                confirmed.append({loaded[i].name, quint8(types[i]), texts[i]});
            QVERIFY(rowsOf(items) == confirmed);
            return;
        }
        // Exactly one message is expected, of kind Error.
        QCOMPARE(m_messages.texts(), QStringList{message});
        QCOMPARE(m_messages.shown[0].kind, vandrel::MessageService::Kind::Error);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
        QVERIFY(rowsOf(items) == loaded); // nothing written before every row passed
        // The row that failed gets the focus. That is its combo when the type is missing, and
        // otherwise its edit.
        QWidget *expectedFocus = focusOnCombo ? static_cast<QWidget *>(dialog.Combos[failingRow])
                                              : static_cast<QWidget *>(dialog.Edits[failingRow]);
        QCOMPARE(dialog.focusWidget(), expectedFocus);
    }

    void hostReportsTheFailure()
    {
        TDCParamEditItems items;
        fill(items, {{"N", 1, "abc"}});
        TfrmParamEditor dialog;
        QStringList reported;
        // Once a failure reporter is set, the error goes to it instead of to the message service,
        // which then records nothing.
        dialog.setFailureReporter([&](QWidget *, const QString &text) { reported << "Non Oracle Error: " + text; });
        dialog.Items = &items;
        dialog.BuildRows();
        // Calling BitBtn1Click checks the row and hands the invalid number to the reporter.
        dialog.BitBtn1Click();
        QCOMPARE(reported, QStringList{"Non Oracle Error: 'abc' is not a valid floating point value"});
        QVERIFY(m_messages.shown.isEmpty());
    }

    void headerResizeMovesRows()
    {
        TDCParamEditItems items;
        fill(items, {{"A", 3, "x"}, {"B", 1, "1"}});
        TfrmParamEditor dialog;
        dialog.Items = &items;
        dialog.BuildRows();
        // Column 0 spans 0 to 150, so the combo starts at 150 and the edit at 300. Each label sits
        // 5 pixels in and is 140 wide, leaving 5 pixels on each side of its 150-pixel section.
        const int comboLeft = dialog.Combos[1]->x();
        const int editLeft = dialog.Edits[1]->x();
        QCOMPARE(comboLeft, 150);
        QCOMPARE(editLeft, 300);
        QCOMPARE(dialog.Labels[1]->geometry().left(), 5);
        QCOMPARE(dialog.Labels[1]->width(), 140);
        // Row 1 starts one row height below row 0, which itself starts below the 17-pixel header.
        QCOMPARE(dialog.Combos[1]->y(), dialog.Combos[0]->height() + 17);

        // Widening section 0 from 150 to 200 moves both later columns right by 50 in every row.
        // The labels grow to 200 - 10 = 190.
        header(dialog)->resizeSection(0, 200);
        for (int n = 0; n < 2; ++n) {
            QCOMPARE(dialog.Combos[n]->x(), comboLeft + 50);
            QCOMPARE(dialog.Edits[n]->x(), editLeft + 50);
            QCOMPARE(dialog.Labels[n]->width(), 190);
        }
        // The value edits take the width of section 2.
        header(dialog)->resizeSection(2, 80);
        QCOMPARE(dialog.Edits[0]->width(), 80);
    }

    void manyRowsScroll()
    {
        TDCParamEditItems items;
        QList<Row> rows;
        // Thirty rows are more than the 280-pixel dialog can show, so the scroll area gets a
        // vertical range.
        for (int i = 0; i < 30; ++i)
            rows.append({QStringLiteral("P%1").arg(i), 3, QStringLiteral("v%1").arg(i)});
        fill(items, rows);
        TfrmParamEditor dialog;
        dialog.Items = &items;
        dialog.BuildRows();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QScrollBar *bar = scrollBox(dialog)->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Scrolling the last edit into view moves the bar away from its top.
        scrollBox(dialog)->ensureWidgetVisible(dialog.Edits.last());
        QVERIFY(bar->value() > 0);
    }

    void cancelLeavesItems()
    {
        TDCParamEditItems items;
        fill(items, {{"A", 3, "keep"}, {"B", 0, ""}});
        const QList<Row> loaded = rowsOf(items);
        TfrmParamEditor dialog;
        // The rows are changed and then the dialog is left with Escape, which cancels it. Execute
        // then returns false, and the items keep their loaded values.
        DialogDriver driver([](TfrmParamEditor &d) {
            setRow(d, 0, 1, "5");
            setRow(d, 1, 3, "new");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QVERIFY(!dialog.Execute(items));
        QVERIFY(driver.ran());
        QVERIFY(rowsOf(items) == loaded);
    }

    void enterConfirms()
    {
        TDCParamEditItems items;
        fill(items, {{"A", 3, "x"}});
        TfrmParamEditor dialog;
        DialogDriver driver([](TfrmParamEditor &d) {
            d.Edits[0]->setFocus();
            // Return in an edit triggers the OK button, which is the default button. The single
            // String row with "x" passes the check, so Execute returns true.
            QTest::keyClick(d.Edits[0], Qt::Key_Return);
        });
        QVERIFY(dialog.Execute(items));
        QVERIFY(driver.ran());
    }

    // EditBindVariables with the store.

    void noVariablesNoDialogNoStore()
    {
        TDCParamEditItems items;
        // The only markers are inside a string literal and after a comment, so no variable is
        // found. No dialog opens (with no driver this call would block), and no store is created.
        EditBindVariables("select ':x' from dual -- :y", items);
        QCOMPARE(items.Count(), 0);
        QVERIFY(!vandrel::SettingsStore::open(bindvars::VariablesKeyPath,
                                              vandrel::SettingsStore::OpenMode::ExistingOnly));
    }

    void confirmedValuesReachTheOtherHost()
    {
        {
            TDCParamEditItems items;
            DialogDriver driver([](TfrmParamEditor &d) {
                // Nothing is stored yet, so the first row starts with no type.
                QCOMPARE(d.Combos[0]->currentIndex(), -1);
                setRow(d, 0, 3, "abc;def");
                setRow(d, 1, 2, "12/31/2024");
                okButton(d)->click();
            });
            EditBindVariables("select * from t where a = :p1 and b = :when", items);
            QVERIFY(driver.ran());
            // Names come back in upper case ("p1" becomes "P1", "when" becomes "WHEN") in the
            // order they appear in the statement.
            QVERIFY(rowsOf(items) == (QList<Row>{{"P1", 3, "abc;def"}, {"WHEN", 2, "12/31/2024"}}));
        }
        // The stored form is the type number, a semicolon, then the value. The value's own
        // semicolon is kept whole.
        QCOMPARE(storedValue("P1"), std::optional<QString>("3;abc;def"));
        QCOMPARE(storedValue("WHEN"), std::optional<QString>("2;12/31/2024"));

        // The other host's statement names the variable in lower case with "&".
        TDCParamEditItems items;
        DialogDriver driver([](TfrmParamEditor &d) {
            // The second run finds the stored values for "&P1" and ":when" and preloads them into
            // the rows.
            QCOMPARE(d.Combos[0]->currentText(), QStringLiteral("String"));
            QCOMPARE(d.Edits[0]->text(), QStringLiteral("abc;def"));
            QCOMPARE(d.Edits[1]->inputMask(), TfrmParamEditor::DateMask);
            QCOMPARE(d.Edits[1]->text(), QStringLiteral("12/31/2024"));
            d.reject();
        });
        EditBindVariables("select &P1, :when from dual", items);
        QVERIFY(driver.ran());
        // Cancelled: the host binds what was loaded.
        QVERIFY(rowsOf(items) == (QList<Row>{{"P1", 3, "abc;def"}, {"WHEN", 2, "12/31/2024"}}));
    }

    void cancelLeavesStoreUntouched()
    {
        // DEPT loads as Number with "10". OTHER is not in the statement and must stay as written.
        store("DEPT", "1;10");
        store("OTHER", "3;untouched");
        TDCParamEditItems items;
        DialogDriver driver([](TfrmParamEditor &d) {
            // The edit to "changed" is dropped when the dialog is cancelled.
            setRow(d, 0, 3, "changed");
            cancelButton(d)->click();
        });
        EditBindVariables("select * from emp where dept = :dept", items);
        QVERIFY(driver.ran());
        QVERIFY(rowsOf(items) == (QList<Row>{{"DEPT", 1, "10"}}));
        // Cancelling writes nothing, so the store still holds what was there before.
        QCOMPARE(storedValue("DEPT"), std::optional<QString>("1;10"));
        QCOMPARE(storedValue("OTHER"), std::optional<QString>("3;untouched"));
    }

    void malformedStoredValuesCountAsAbsent()
    {
        // Each of these is unusable as "type;value": it has no semicolon, a type number the dialog
        // does not know, a type that is not a number, or an empty string. Together with ANINT,
        // which is stored as an integer, none of them loads.
        store("NOSEMI", "abc");
        store("BADTYPE", "7;x");
        store("NOTNUM", "x;y");
        store("EMPTY", "");
        // Splitting happens at the first semicolon only, so "3;a;b" loads as String with value
        // "a;b".
        store("GOOD", "3;a;b");
        {
            const auto s = vandrel::SettingsStore::open(bindvars::VariablesKeyPath);
            s->writeInt("ANINT", 5);
            s->sync();
        }
        TDCParamEditItems items;
        fill(items, {{"NOSEMI", 0, ""}, {"BADTYPE", 0, ""}, {"NOTNUM", 0, ""}, {"EMPTY", 0, ""}, {"ANINT", 0, ""},
                     {"GOOD", 0, ""}, {"MISSING", 0, ""}});
        // Items whose stored value is unusable or missing keep type 0 and an empty value.
        items.LoadFromRegistry(bindvars::VariablesKeyPath);
        QVERIFY(rowsOf(items) == (QList<Row>{{"NOSEMI", 0, ""}, {"BADTYPE", 0, ""}, {"NOTNUM", 0, ""},
                                            {"EMPTY", 0, ""}, {"ANINT", 0, ""}, {"GOOD", 3, "a;b"},
                                            {"MISSING", 0, ""}}));

        // Confirming rewrites the damaged names in the right form.
        items.Items(0).DataType = 3;
        items.Items(0).Value = "fixed";
        // Saving writes the item in the "type;value" form over the unusable string.
        items.SaveToRegistry(bindvars::VariablesKeyPath);
        QCOMPARE(storedValue("NOSEMI"), std::optional<QString>("3;fixed"));
    }
};

// QTEST_MAIN supplies main and the application object that widgets and activeModalWidget need. The
// moc include provides the meta-object code for the test class.
QTEST_MAIN(TestParamEditor)
#include "test_param_editor.moc"
