// The filter dialog, driven through its widgets on the offscreen platform while
// Execute runs; message boxes are answered by a recorder.
#include "widgets/Messages.h"
#include "filter/FilterDialog.h"
#include "filter/OperationTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace vfilter;

namespace {

// Creates one field descriptor, and the constructor adds it to the given list. Each field gets the
// same table by default and no alias, so a list built only with the defaults is single-table;
// listsSearchableFieldsWithCaptions expects SingleTable to report true for such a list.
TDCFieldDesc *addDialogField(TDCFieldDescs &fields, const QString &name, FilterFieldType type,
                       const QString &table = QStringLiteral("SCOTT.EMP"), const QString &alias = QString())
{
    auto *field = new TDCFieldDesc(&fields);
    field->FieldName = name;
    field->DataType = type;
    field->TableName = table;
    field->TableAlias = alias;
    return field;
}

// The columns of one table, in the order the database describes them.
void addEmpFields(TDCFieldDescs &fields)
{
    // Later tests depend on this exact order. Row 4 is DEPTNO, and sorting alphabetically puts
    // COMM first. Seven of the eight fields reach the dialog's list.
    addDialogField(fields, "EMPNO", FilterFieldType::Integer);
    addDialogField(fields, "ENAME", FilterFieldType::String);
    addDialogField(fields, "SAL", FilterFieldType::Float);
    addDialogField(fields, "HIREDATE", FilterFieldType::Date);
    addDialogField(fields, "DEPTNO", FilterFieldType::Integer);
    addDialogField(fields, "JOB", FilterFieldType::String);
    addDialogField(fields, "NOTES", FilterFieldType::Other); // not searchable
    addDialogField(fields, "COMM", FilterFieldType::Float);
}

// Goes through the validating setters, so if the field's type refuses the operation or the value,
// the call raises here instead of building an invalid criterion.
TDCFilterDesc *addCriterion(TDCFilterDescs &criteria, TDCFieldDesc *field, int operation, const QString &start)
{
    auto *criterion = new TDCFilterDesc(&criteria, field);
    criterion->SetOperation(operation);
    criterion->SetStartValue(start);
    return criterion;
}

// Access to the dialog's components by their names.
struct Form {
    // Holds only a reference, so a Form must not outlive the dialog it was made for.
    TfrmFilterDialog &dialog;
    template <typename T>
    T *get(const char *name) const
    {
        // findChild searches all descendants by objectName. qFatal aborts the whole test process
        // rather than failing one check, so a renamed component stops the run at once.
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no component %s", name);
        return widget;
    }
    QListWidget *fields() const { return get<QListWidget>("lstFields"); }
    QComboBox *searchType() const { return get<QComboBox>("cbxSearchType"); }
    QLineEdit *startValue() const { return get<QLineEdit>("txtStartValue"); }
    QLineEdit *endValue() const { return get<QLineEdit>("txtEndValue"); }
    QCheckBox *caseSensitive() const { return get<QCheckBox>("chkCaseSensitive"); }
    QTabBar *tabs() const { return get<QTabBar>("tsFieldsType"); }

    // Reads the list's rows as they are shown now, so the result follows the current tab and the
    // alphabetic or logical order.
    QStringList captions() const
    {
        QStringList out;
        for (int row = 0; row < fields()->count(); ++row)
            out << fields()->item(row)->text();
        return out;
    }
    void selectField(const QString &caption) const
    {
        // Needs exactly one exact-text match, and a missing or duplicate caption aborts. With
        // several tables the caption carries the alias or table prefix, as in "E.ENAME".
        const QList<QListWidgetItem *> found = fields()->findItems(caption, Qt::MatchExactly);
        if (found.size() != 1)
            qFatal("no single entry %s", qPrintable(caption));
        fields()->setCurrentItem(found.first()); // as a click does
    }
    void chooseOperation(const QString &name) const
    {
        // findText matches display names such as "between" or "<None>". Asking for a row that the
        // current field's type leaves out, such as a like row on a number, aborts.
        const int index = searchType()->findText(name);
        if (index < 0)
            qFatal("no search type %s", qPrintable(name));
        searchType()->setCurrentIndex(index);
    }
    // QAbstractButton::click emits clicked synchronously, so the dialog has handled the button by
    // the time this returns.
    void click(const char *button) const { get<QPushButton>(button)->click(); }
    // "View Summary", reading and closing the summary window when one opens.
    QStringList viewSummary(QString *caption = nullptr) const
    {
        QStringList rows;
        // The timer is queued before the click because the summary window is modal and blocks
        // inside click. The timer then fires from that window's event loop, reads the grid and
        // presses Close so that click can return. If the active modal widget is not the summary
        // window, the lambda does nothing and the result stays empty. It reads columns 1 to 3, for
        // example "ENAME | starts with | K".
        QTimer::singleShot(0, &dialog, [&rows, caption] {
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!window || window->objectName() != QLatin1String("SearchSummary"))
                return;
            if (caption)
                *caption = window->windowTitle();
            auto *grid = window->findChild<QTableWidget *>("grdSummary");
            for (int row = 0; grid && row < grid->rowCount(); ++row)
                rows << grid->item(row, 1)->text() + " | " + grid->item(row, 2)->text() + " | "
                            + grid->item(row, 3)->text();
            window->findChild<QPushButton *>("btnClose")->click();
        });
        click("btnSummary");
        return rows;
    }
};

// Runs Execute; once the dialog shows, the steps run, and whatever they leave open is
// cancelled, so a failing check cannot hang the test.
bool runDialog(TfrmFilterDialog &dialog, TDCFieldDescs &fields, TDCFilterDescs &criteria,
               const std::function<void(const Form &)> &steps)
{
    // Queued before Execute, so it fires from inside the dialog's modal loop once the dialog is
    // shown. Capturing by reference holds because Execute blocks until the dialog closes. A
    // failing QVERIFY only returns from the steps lambda, so the check below still closes the
    // dialog, and QtTest reports the failure after Execute returns.
    QTimer::singleShot(0, &dialog, [&] {
        steps(Form{dialog});
        if (dialog.isVisible())
            dialog.reject();
    });
    // Returns Execute's result, which the tests read as true after OK and false after Cancel or
    // the reject above.
    return dialog.Execute(fields, criteria);
}

// "FIELD op value[..end]" per criterion.
QString render(const TDCFilterDescs &criteria)
{
    // Shows the start value only if it is not empty, and joins the end value with "..", so between
    // 1000 and 2000 gives "SAL between 1000..2000". Criteria are joined with "; ", and an empty
    // list gives an empty string.
    QStringList out;
    for (int i = 0; i < criteria.Count(); ++i) {
        const TDCFilterDesc &c = *criteria.Items(i);
        QString text = c.FieldDesc()->FieldName + u' ' + operationDisplayName(c.Operation());
        if (!c.StartValue().isEmpty())
            text += u' ' + c.StartValue();
        if (!c.EndValue().isEmpty())
            text += ".." + c.EndValue();
        out << text;
    }
    return out.join("; ");
}

} // namespace

class TestFilterDialog : public QObject {
    Q_OBJECT
    vandrel::RecordingMessageService m_messages;

private slots:
    void init()
    {
        // Replaces the recorder before every test function, so messages from an earlier function
        // never appear in shown. Installing it sends the dialog's message boxes to the recorder
        // instead of to the screen.
        m_messages = vandrel::RecordingMessageService();
        vandrel::setMessageService(&m_messages);
    }
    // Uninstalls the recorder so that nothing keeps the member's address after the test function
    // ends.
    void cleanup() { vandrel::setMessageService(nullptr); }

    void components_data()
    {
        // Each row gives an objectName and the text that component must show; "&" marks the
        // mnemonic letter.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1" << "&Fields:";
        QTest::newRow("gbxFieldOrder") << "gbxFieldOrder" << "Field &Order";
        QTest::newRow("rbAlphabetic") << "rbAlphabetic" << "Alpha&betic";
        QTest::newRow("rbLogical") << "rbLogical" << "Lo&gical";
        QTest::newRow("gbxFilterData") << "gbxFilterData" << "Field Name";
        QTest::newRow("lblAnd") << "lblAnd" << "AND";
        QTest::newRow("lblEndValue") << "lblEndValue" << "Value:";
        QTest::newRow("chkCaseSensitive") << "chkCaseSensitive" << "Case Sensi&tive";
        QTest::newRow("btnOk") << "btnOk" << "OK";
        QTest::newRow("btnCancel") << "btnCancel" << "Cancel";
        QTest::newRow("btnSummary") << "btnSummary" << "View Su&mmary";
        QTest::newRow("Button2") << "Button2" << "&New Seacrh";
    }
    void components()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        TfrmFilterDialog dialog;
        QObject *component = dialog.findChild<QObject *>(name);
        QVERIFY2(component, qPrintable(name));
        QString shown;
        // The text source depends on the widget kind. Any other kind leaves shown empty, so the
        // comparison fails.
        if (auto *button = qobject_cast<QAbstractButton *>(component))
            shown = button->text();
        else if (auto *label = qobject_cast<QLabel *>(component))
            shown = label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(component))
            shown = group->title();
        QCOMPARE(shown, text);
    }

    void formLayout()
    {
        TfrmFilterDialog dialog;
        Form form{dialog};
        QCOMPARE(dialog.windowTitle(), QString("Filter Dialog"));
        const QRect order = form.get<QGroupBox>("gbxFieldOrder")->geometry();
        // The dialog ends 5 pixels below the Field Order group box; for example, a box at y 300
        // with height 60 gives a height of 365.
        QCOMPARE(dialog.height(), order.y() + order.height() + 5);
        QCOMPARE(form.tabs()->count(), 2);
        QCOMPARE(form.tabs()->tabText(0), QString(" &All "));
        QCOMPARE(form.tabs()->tabText(1), QString(" &Searched "));
        QVERIFY(form.get<QRadioButton>("rbLogical")->isChecked());
        QVERIFY(form.get<QPushButton>("btnOk")->isDefault());
        // Thirteen visible items, so every operation row fits without scrolling.
        QCOMPARE(form.searchType()->maxVisibleItems(), 13);
    }

    void listsSearchableFieldsWithCaptions()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        TfrmFilterDialog dialog;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            QVERIFY(dialog.SingleTable());
            QCOMPARE(form.captions(),
                     QStringList({"EMPNO", "ENAME", "SAL", "HIREDATE", "DEPTNO", "JOB", "COMM"}));
            // On opening, the first listed field is selected and its name becomes the data group's
            // title.
            QCOMPARE(form.fields()->currentRow(), 0);
            QCOMPARE(dialog.CurrentIndex(), 0);
            QCOMPARE(form.get<QGroupBox>("gbxFilterData")->title(), QString("EMPNO"));
            // A number field gets 13 rows minus the three like rows (starts with, includes, ends
            // with).
            QCOMPARE(form.searchType()->count(), 10); // no like rows for a number
            form.selectField("ENAME");
            QCOMPARE(form.searchType()->count(), 13);
            QCOMPARE(form.searchType()->itemText(12), QString("ends with"));
        });

        TDCFieldDescs twoTables;
        addDialogField(twoTables, "ENAME", FilterFieldType::String, "EMP", "E");
        addDialogField(twoTables, "DNAME", FilterFieldType::String, "DEPT");
        TfrmFilterDialog second;
        // The same criteria list is reused here; it is still empty. With two tables, each caption
        // is prefixed with the alias when one is set ("E") and otherwise with the table name
        // ("DEPT").
        runDialog(second, twoTables, criteria, [&](const Form &form) {
            QVERIFY(!second.SingleTable());
            QCOMPARE(form.captions(), QStringList({"E.ENAME", "DEPT.DNAME"}));
        });

        // One table joined to itself: the captions tell its two aliases apart.
        TDCFieldDescs selfJoin;
        addDialogField(selfJoin, "LOC", FilterFieldType::String, "DEPT", "D1");
        addDialogField(selfJoin, "LOC", FilterFieldType::String, "DEPT", "D2");
        TfrmFilterDialog third;
        runDialog(third, selfJoin, criteria, [&](const Form &form) {
            QVERIFY(!third.SingleTable());
            QCOMPARE(form.captions(), QStringList({"D1.LOC", "D2.LOC"}));
        });
    }

    void betweenWithOneValue_data()
    {
        // A between with only one value is stored as >= or <=, and a value of blanks counts as
        // missing. In the last row, the Float field's start value is also stored without its
        // blanks.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("stored");
        QTest::newRow("first value only") << "1000" << "" << "SAL >= 1000";
        QTest::newRow("second value only") << "" << "2000" << "SAL <= 2000";
        QTest::newRow("both values") << "1000" << "2000" << "SAL between 1000..2000";
        QTest::newRow("blanks count as empty") << " 1000 " << "   " << "SAL >= 1000";
    }
    void betweenWithOneValue()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, stored);
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        TfrmFilterDialog dialog;
        const bool confirmed = runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.selectField("SAL");
            form.chooseOperation("between");
            // The end value and the AND label become visible only for the two-value between row.
            QVERIFY(form.endValue()->isVisible());
            QVERIFY(form.get<QLabel>("lblAnd")->isVisible());
            form.startValue()->setText(start);
            form.endValue()->setText(end);
            form.click("btnOk");
        });
        QVERIFY(confirmed);
        QCOMPARE(render(criteria), stored);
        // A valid entry raises no message box.
        QVERIFY(m_messages.shown.isEmpty());
    }

    // The criterion that already exists is loaded into the editors when its field is selected.
    // Choosing <None> clears the value, disables it and hides the case switch, and since ENAME is
    // left at <None> it is dropped on OK. The is null row takes no value, so the start editor
    // stays disabled.
    void isNullAndNone()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        addCriterion(criteria, fields.FindByName("ENAME"), OpEqual, "KING");
        TfrmFilterDialog dialog;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.selectField("ENAME");
            QCOMPARE(form.searchType()->currentText(), QString("="));
            QCOMPARE(form.startValue()->text(), QString("KING"));
            QVERIFY(form.caseSensitive()->isVisible());
            form.chooseOperation("<None>");
            QVERIFY(form.startValue()->text().isEmpty());
            QVERIFY(!form.startValue()->isEnabled());
            QVERIFY(!form.caseSensitive()->isVisible());
            form.selectField("COMM");
            form.chooseOperation("is null");
            QVERIFY(!form.startValue()->isEnabled());
            form.click("btnOk");
        });
        QCOMPARE(render(criteria), QString("COMM is null"));
    }

    // A value the field's type refuses, for example "5 or 1=1" on a Float, shows a message when
    // the user leaves the field. The selection returns to SAL and the working copy stays
    // unchanged. OK with the same value shows a second message and keeps the dialog open; a valid
    // value then confirms.
    void refusedValueKeepsTheFieldAndTheDialog()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        addCriterion(criteria, fields.FindByName("SAL"), OpEqual, "5");
        TfrmFilterDialog dialog;
        bool stayedOpen = false;
        const bool confirmed = runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.selectField("SAL");
            form.startValue()->setText("5 or 1=1");
            form.selectField("JOB");
            QCOMPARE(m_messages.texts(),
                     QStringList("Non Oracle Error: '5 or 1=1' is not a valid floating point value"));
            QCOMPARE(form.fields()->currentItem()->text(), QString("SAL"));
            QCOMPARE(render(*dialog.Filters()), QString("SAL = 5")); // the working copy is unchanged
            form.click("btnOk");
            // Captured inside the steps because the dialog is closed by the time Execute returns.
            stayedOpen = dialog.isVisible();
            QCOMPARE(m_messages.shown.size(), 2);
            form.startValue()->setText("7.5");
            form.click("btnOk");
        });
        QVERIFY(stayedOpen);
        QVERIFY(confirmed);
        QCOMPARE(render(criteria), QString("SAL = 7.5"));
    }

    // A String field offers the like rows and shows the case switch. The value is stored exactly
    // as typed, with no trimming.
    void caseSwitchAndLikeRows()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        TfrmFilterDialog dialog;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.selectField("JOB");
            form.chooseOperation("includes");
            QVERIFY(form.caseSensitive()->isVisible());
            form.startValue()->setText("  Clerk ");
            form.caseSensitive()->setChecked(true);
            form.click("btnOk");
        });
        QCOMPARE(criteria.Count(), 1);
        QCOMPARE(criteria.Items(0)->Operation(), int(OpIncludes));
        QCOMPARE(criteria.Items(0)->StartValue(), QString("  Clerk ")); // text kept as typed
        QVERIFY(criteria.Items(0)->CaseSensitive());
    }

    void dateMask()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        TfrmFilterDialog untouched;
        runDialog(untouched, fields, criteria, [&](const Form &form) {
            form.selectField("HIREDATE");
            // The mask "00/00/0000;_" needs digits in month/day/year slots and shows "_" in empty
            // slots.
            QCOMPARE(form.startValue()->inputMask(), QString("00/00/0000;_"));
            QCOMPARE(form.endValue()->inputMask(), QString("00/00/0000;_"));
            form.chooseOperation(">=");
            form.click("btnOk");
        });
        // The criteria list is reused for the second run below and is still empty here.
        QCOMPARE(criteria.Count(), 0); // an untouched mask stores nothing

        TfrmFilterDialog typed;
        runDialog(typed, fields, criteria, [&](const Form &form) {
            form.selectField("HIREDATE");
            form.chooseOperation(">=");
            // Focus and cursor at 0 make the typed digits fill the mask from its first slot, so
            // "01022020" becomes 01/02/2020.
            form.startValue()->setFocus();
            form.startValue()->setCursorPosition(0);
            QTest::keyClicks(form.startValue(), "01022020");
            // Leaving HIREDATE stores its criterion, and the String field that is selected next
            // gets no mask.
            form.selectField("ENAME");
            QVERIFY(form.startValue()->inputMask().isEmpty());
            form.click("btnOk");
        });
        QCOMPARE(render(criteria), QString("HIREDATE >= 01/02/2020"));
    }

    void alphabeticSwitchKeepsTheCriterionOnItsField()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        TfrmFilterDialog dialog;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            // Selects by row, not by caption; row 4 is DEPTNO in the logical order.
            form.fields()->setCurrentRow(4); // the fifth field, DEPTNO
            form.chooseOperation("=");
            form.startValue()->setText("10");
            // Sorting selects row 0 (COMM) with <None>. The pending DEPTNO = 10 is not lost; it
            // comes back when DEPTNO is selected again.
            form.get<QRadioButton>("rbAlphabetic")->click();
            QVERIFY(dialog.Alphabetic());
            QCOMPARE(form.captions(),
                     QStringList({"COMM", "DEPTNO", "EMPNO", "ENAME", "HIREDATE", "JOB", "SAL"}));
            QCOMPARE(dialog.CurrentIndex(), 0);
            QCOMPARE(form.get<QGroupBox>("gbxFilterData")->title(), QString("COMM"));
            QCOMPARE(form.searchType()->currentText(), QString("<None>"));
            form.selectField("DEPTNO");
            QCOMPARE(form.startValue()->text(), QString("10"));
            form.get<QRadioButton>("rbLogical")->click();
            QCOMPARE(form.captions().first(), QString("EMPNO"));
            form.click("btnOk");
        });
        QCOMPARE(render(criteria), QString("DEPTNO = 10"));
    }

    void searchedTabAndNewSearch()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        addCriterion(criteria, fields.FindByName("ENAME"), OpEqual, "KING");
        addCriterion(criteria, fields.FindByName("SAL"), OpGreater, "100");
        TfrmFilterDialog dialog;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            // The Searched tab lists only fields that have a criterion, in the criteria's order,
            // and selects the first one, so KING is shown.
            form.tabs()->setCurrentIndex(1);
            QCOMPARE(form.captions(), QStringList({"ENAME", "SAL"}));
            QCOMPARE(form.startValue()->text(), QString("KING"));
            // New Search removes every criterion, which empties the Searched tab, sets the index
            // to -1 and disables the editors. The All tab still lists all seven searchable fields.
            form.click("Button2");
            QCOMPARE(form.fields()->count(), 0);
            QCOMPARE(dialog.CurrentIndex(), -1);
            QVERIFY(!form.searchType()->isEnabled());
            QVERIFY(!form.startValue()->isEnabled());
            QVERIFY(!form.endValue()->isEnabled());
            form.tabs()->setCurrentIndex(0);
            QCOMPARE(form.fields()->count(), 7);
            QVERIFY(form.searchType()->isEnabled());
            form.click("btnOk");
        });
        // Confirming after New Search leaves the caller's list empty.
        QCOMPARE(criteria.Count(), 0);
    }

    void removingOnTheSearchedTabLeavesTheOthers()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        addCriterion(criteria, fields.FindByName("ENAME"), OpEqual, "KING");
        addCriterion(criteria, fields.FindByName("SAL"), OpGreater, "100");
        TfrmFilterDialog dialog;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.tabs()->setCurrentIndex(1);
            // Opening the summary stores the current editors first, so ENAME's <None> removes it
            // from the Searched tab and SAL becomes current with its value.
            form.chooseOperation("<None>"); // on ENAME
            form.viewSummary(); // stores: ENAME leaves the list
            QCOMPARE(form.captions(), QStringList("SAL"));
            QCOMPARE(form.startValue()->text(), QString("100"));
            form.click("btnOk");
        });
        QCOMPARE(render(criteria), QString("SAL > 100"));
    }

    void cancelLeavesTheCriteriaUntouched()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        // The pointer is kept so the test can check below that the caller's criterion object
        // itself is still there.
        TDCFilterDesc *original = addCriterion(criteria, fields.FindByName("ENAME"), OpEqual, "KING");
        TfrmFilterDialog dialog;
        const bool confirmed = runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.selectField("ENAME");
            form.startValue()->setText("SCOTT");
            form.selectField("SAL");
            form.chooseOperation(">");
            form.startValue()->setText("5");
            form.click("Button2");
            form.click("btnCancel");
        });
        // Cancel discards the edits, the added SAL criterion and the New Search. The caller's list
        // keeps the same object with its old value.
        QVERIFY(!confirmed);
        QCOMPARE(criteria.Count(), 1);
        QCOMPARE(criteria.Items(0), original);
        QCOMPARE(render(criteria), QString("ENAME = KING"));
    }

    void summary()
    {
        TDCFieldDescs fields;
        addEmpFields(fields);
        TDCFilterDescs criteria;
        TfrmFilterDialog empty;
        // With no criteria, the summary button shows a message instead of a window, so viewSummary
        // returns no rows.
        runDialog(empty, fields, criteria, [&](const Form &form) { form.viewSummary(); });
        // The recorder is reset only in init, so this holds the one message from the empty run.
        QCOMPARE(m_messages.texts(), QStringList("Non Oracle Error: You have not selected any search criteria"));

        addCriterion(criteria, fields.FindByName("ENAME"), OpStartsWith, "K");
        TfrmFilterDialog dialog;
        QStringList rows;
        QString caption;
        runDialog(dialog, fields, criteria, [&](const Form &form) {
            form.selectField("SAL");
            form.chooseOperation("between");
            form.startValue()->setText("1");
            form.endValue()->setText("2");
            // The unsaved SAL editors appear in the summary after the existing ENAME criterion,
            // and between shows its two values as "1 and 2".
            rows = form.viewSummary(&caption);
        });
        QCOMPARE(caption, QString("Show Search Summary"));
        QCOMPARE(rows, QStringList({"ENAME | starts with | K", "SAL | between | 1 and 2"}));
    }

    // A list whose only field is unsearchable gives an empty list with index -1 and disabled
    // editors, yet OK still confirms and stores nothing.
    void emptyFieldList()
    {
        TDCFieldDescs fields;
        addDialogField(fields, "NOTES", FilterFieldType::Other);
        TDCFilterDescs criteria;
        TfrmFilterDialog dialog;
        const bool confirmed = runDialog(dialog, fields, criteria, [&](const Form &form) {
            QCOMPARE(form.fields()->count(), 0);
            QCOMPARE(dialog.CurrentIndex(), -1);
            QVERIFY(!form.searchType()->isEnabled());
            QVERIFY(!form.caseSensitive()->isEnabled());
            form.click("btnOk");
        });
        QVERIFY(confirmed);
        QCOMPARE(criteria.Count(), 0);
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets need. The moc include is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFilterDialog)
#include "test_filter_dialog.moc"
