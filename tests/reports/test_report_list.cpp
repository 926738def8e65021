// The report list window through its widgets, on the demo database.
#include "ReportCatalog.h"
#include "ReportListForm.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "report/ReportPreview.h"
#include "shell/ProgramCommandLine.h"
#include "widgets/ShapeButton.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace reports;

namespace {

// The logon that every connecting test uses; the command-line rows with these same three values
// expect all eleven reports to be listed.
const vdb::LogonValues kApps{QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("demo")};

// Reads the first column of each top-level row, top to bottom, so callers can check the names and
// their order.
QStringList listed(const TForm1 &form)
{
    QStringList names;
    for (int row = 0; row < form.ListView1->topLevelItemCount(); ++row)
        names << form.ListView1->topLevelItem(row)->text(0);
    return names;
}

// Clicks the centre of the row's on-screen rectangle in the viewport, so the row is selected
// through mouse events as a user would select it. The form must be shown and the row must be in
// range.
void clickRow(TForm1 &form, int row)
{
    QTreeWidgetItem *item = form.ListView1->topLevelItem(row);
    const QRect rect = form.ListView1->visualItemRect(item);
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, rect.center());
}

// Gives the window titles of the form's open previews, in the order openPreviews() returns them.
QStringList previewTitles(const TForm1 &form)
{
    QStringList titles;
    for (QWidget *preview : form.openPreviews())
        titles << preview->windowTitle();
    return titles;
}

} // namespace

// Each test builds its own TForm1, so no connection or preview carries over from one test to the
// next; only the message recorder is shared, and it is reset in init().
class ReportListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandLines_data();
    void commandLines();
    void withoutLogonNothingConnects();
    void refusedLogonShowsItsErrorAndEnds();
    void listsTheElevenEnabledReportsInOrder();
    void positionPicksTheLayout_data();
    void positionPicksTheLayout();
    void doubleClickRunsAndBelowTheLastRowDoesNothing();
    void twoPreviewsCloseInEitherOrder();
    void closingTheListWhileAReportOpensShowsNothing();
    void cancelledBindDialogFailsAndTheListStaysUsable();
    void waitCursorWhileTheReportIsFetchedAndLaidOut();

private:
    // Records every error the form shows, so tests can count the errors and read their text
    // instead of seeing a dialog.
    vandrel::RecordingMessageService m_messages;
};

void ReportListTest::init()
{
    // Cleared before each test so that error counts start at zero, then installed as the service
    // the form reports through.
    m_messages = {};
    vandrel::setMessageService(&m_messages);
}

void ReportListTest::cleanup()
{
    // Takes the recorder out once the test ends.
    vandrel::setMessageService(nullptr);
}

void ReportListTest::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environmentPassword");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<int>("reportsListed");
    QTest::addColumn<int>("errorsShown");
    // With no arguments, or with only two, the form goes on but connects nothing, lists nothing
    // and shows no error.
    QTest::newRow("none") << QStringList{} << QByteArray() << true << 0 << 0;
    QTest::newRow("two") << QStringList{"APPS", "demo"} << QByteArray() << true << 0 << 0;
    // An empty password argument is filled from the environment variable; with the variable unset,
    // nothing connects.
    QTest::newRow("empty password from the environment")
        << QStringList{"APPS", "", "demo"} << QByteArray("apps") << true << 11 << 0;
    QTest::newRow("empty password, no variable") << QStringList{"APPS", "", "demo"} << QByteArray() << true << 0 << 0;
    // A fourth argument does not stop the logon: the eleven reports are still listed.
    QTest::newRow("a fourth argument") << QStringList{"APPS", "apps", "demo", "extra.sql"} << QByteArray() << true
                                       << 11 << 0;
    // A refused logon ends the program (goesOn false) after exactly one error.
    QTest::newRow("unknown user") << QStringList{"NOBODY", "x", "demo"} << QByteArray() << false << 0 << 1;
}

void ReportListTest::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environmentPassword);
    QFETCH(bool, goesOn);
    QFETCH(int, reportsListed);
    QFETCH(int, errorsShown);
    // The variable is set or cleared for every row, so a value from an earlier row cannot leak
    // into this one.
    if (environmentPassword.isEmpty())
        qunsetenv(vandrel::PasswordVariable);
    else
        qputenv(vandrel::PasswordVariable, environmentPassword);
    vandrel::ProgramCommandLine commandLine = vandrel::ProgramCommandLine::fromArguments(arguments);
    vandrel::takePasswordFromEnvironment(commandLine);
    // takePasswordFromEnvironment removes the variable as well as reading it.
    QVERIFY(qgetenv(vandrel::PasswordVariable).isEmpty()); // taken out of the environment

    TForm1 form;
    // FormCreate's result says whether the program goes on.
    QCOMPARE(form.FormCreate(logonOf(commandLine)), goesOn);
    QCOMPARE(form.ListView1->topLevelItemCount(), reportsListed);
    // The session is connected exactly when reports were listed, so listing comes only from a live
    // connection.
    QCOMPARE(form.session()->isConnected(), reportsListed > 0);
    QCOMPARE(m_messages.shown.size(), errorsShown);
}

void ReportListTest::withoutLogonNothingConnects()
{
    TForm1 form;
    // std::nullopt means no logon at all: the form still goes on, but empty and unconnected.
    QVERIFY(form.FormCreate(std::nullopt));
    QVERIFY(!form.session()->isConnected());
    QCOMPARE(form.ListView1->topLevelItemCount(), 0);
    // A user name without a password connects nothing either.
    QVERIFY(form.FormCreate(vdb::LogonValues{QStringLiteral("APPS"), QString(), QStringLiteral("demo")}));
    QVERIFY(!form.session()->isConnected());
    QVERIFY(m_messages.shown.isEmpty());
}

void ReportListTest::refusedLogonShowsItsErrorAndEnds()
{
    TForm1 form;
    QVERIFY(!form.FormCreate(vdb::LogonValues{QStringLiteral("NOBODY"), QStringLiteral("x"), QStringLiteral("demo")}));
    QCOMPARE(m_messages.shown.size(), 1);
    // The error must name the refused user; on failure, every recorded text is printed.
    QVERIFY2(m_messages.shown.first().text.contains(QLatin1String("NOBODY")), qPrintable(m_messages.texts().join('\n')));
    QCOMPARE(form.ListView1->topLevelItemCount(), 0);
}

void ReportListTest::listsTheElevenEnabledReportsInOrder()
{
    TForm1 form;
    QVERIFY(form.FormCreate(kApps));
    const QStringList names = listed(form);
    QCOMPARE(names.size(), kReportCount);
    QVERIFY(names.first().startsWith(QLatin1String("01 - ")));
    QVERIFY(names.last().startsWith(QLatin1String("11 - ")));
    // The twelfth catalog entry is disabled, so none of its name appears among the listed rows.
    QVERIFY(!names.join(QLatin1Char('|')).contains(QLatin1String("Aging"))); // the disabled twelfth
    QCOMPARE(form.ListView1->headerItem()->text(0), QStringLiteral("Report Name"));
}

void ReportListTest::positionPicksTheLayout_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("className");
    // The class expected at each position from 0 to 10; the slot number is the position, not the
    // row's text.
    const char *classes[] = {"TForm2",      "TrepActVendor", "TrepLogin",  "TrepPrinter", "TrepConcInstall", "TProfilesReport",
                             "TrepReqGrp",  "TrepTable",     "TrepSearch", "TUserResp",   "TrepVendorTax"};
    for (int position = 0; position < kReportCount; ++position)
        QTest::addRow("%d", position) << position << QString::fromLatin1(classes[position]);
    // Positions past the end or below zero give no entry, which is compared here as an empty class
    // name.
    QTest::newRow("11 runs nothing") << 11 << QString();
    QTest::newRow("-1 runs nothing") << -1 << QString();
}

void ReportListTest::positionPicksTheLayout()
{
    QFETCH(int, position);
    QFETCH(QString, className);
    const ReportEntry *entry = reportAtPosition(position);
    QCOMPARE(entry ? entry->className : QString(), className);
    // The entry's layout must carry the same class name as the entry itself.
    if (entry)
        QCOMPARE(entry->layout().className, className);
}

void ReportListTest::doubleClickRunsAndBelowTheLastRowDoesNothing()
{
    TForm1 form;
    // Shown before FormCreate so that visual rectangles and mouse clicks hit real geometry.
    form.show();
    QVERIFY(form.FormCreate(kApps));
    // With a name gone from the list, the rows after it run the layouts of their new positions.
    delete form.ListView1->takeTopLevelItem(0);
    clickRow(form, 0);
    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {},
                       form.ListView1->visualItemRect(form.ListView1->topLevelItem(0)).center());
    // QTRY waits, because the report is fetched in the background before its preview appears.
    QTRY_COMPARE(previewTitles(form), QStringList{QStringLiteral("Accounting Flexfield Structure")});

    // A point 3 pixels above the viewport's bottom edge, in the empty space below the ten
    // remaining rows.
    const QPoint belowLast(20, form.ListView1->viewport()->height() - 3);
    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, belowLast);
    QCOMPARE(form.openPreviews().size(), 1);
}

void ReportListTest::twoPreviewsCloseInEitherOrder()
{
    // Runs once closing the first preview first, and once closing the second first.
    for (const bool firstFirst : {true, false}) {
        TForm1 form;
        form.show();
        QVERIFY(form.FormCreate(kApps));
        // Row 9 is position 9, whose preview title is checked below.
        clickRow(form, 9);
        // Two clicks start two runs of the same report, which must give two separate preview
        // windows.
        QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
        QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
        QTRY_COMPARE(form.openPreviews().size(), 2);
        QList<QWidget *> previews = form.openPreviews();
        QCOMPARE(previews[0]->windowTitle(), QStringLiteral("User Responsibility Listing"));
        QVERIFY(previews[0] != previews[1]);
        // QPointer becomes null when its widget is deleted, which shows which preview was
        // destroyed.
        QPointer<QWidget> first = previews[0];
        QPointer<QWidget> second = previews[1];
        (firstFirst ? first : second)->close();
        QTest::qWait(0);
        // Deletions queued with deleteLater are carried out here, so the closed preview is really
        // gone before the count is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(form.openPreviews().size(), 1);
        QVERIFY(firstFirst ? (first.isNull() && !second.isNull()) : (second.isNull() && !first.isNull()));
        (firstFirst ? second : first)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.openPreviews().isEmpty());
        QVERIFY(m_messages.shown.isEmpty());
    }
}

void ReportListTest::closingTheListWhileAReportOpensShowsNothing()
{
    // Counts top-level windows named ReportPreview, because the form, and with it openPreviews(),
    // no longer exists when this runs.
    auto previewsShown = [] {
        int shown = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            shown += window->objectName() == QLatin1String("ReportPreview") ? 1 : 0;
        return shown;
    };
    {
        TForm1 form;
        form.show();
        QVERIFY(form.FormCreate(kApps));
        clickRow(form, 9);
        QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
        // The statement runs in the background under the hour-glass; no preview yet.
        const QCursor *cursor = QGuiApplication::overrideCursor();
        QVERIFY(cursor && cursor->shape() == Qt::WaitCursor);
        QVERIFY(form.openPreviews().isEmpty());
    } // the window goes while the statement runs: it is broken and waited for
    // Destroying the form while the statement ran gave the cursor back.
    QVERIFY(!QGuiApplication::overrideCursor());
    // Delivers anything still pending from the broken run; none of it may open a preview or show
    // an error.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(previewsShown(), 0);
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
}

void ReportListTest::cancelledBindDialogFailsAndTheListStaysUsable()
{
    TForm1 form;
    form.show();
    QVERIFY(form.FormCreate(kApps));
    clickRow(form, 4);
    bool cancelled = false;
    // A zero timer fires inside the modal dialog's own event loop, which the click below opens
    // (row 4 asks for a bind variable), and presses its button named BitBtn1. mouseClick returns
    // only once the dialog has closed.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("BitBtn1"));
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        cancelled = true;
    });
    QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
    QVERIFY(cancelled);
    // The statement runs without the variable; its refusal is reported when it returns.
    QTRY_COMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.first().text.contains(QLatin1String("CONC_PROG_NAME"), Qt::CaseInsensitive),
             qPrintable(m_messages.texts().join('\n')));
    QVERIFY(form.openPreviews().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor()); // the failed run gave the cursor back

    // Still usable: another report runs.
    clickRow(form, 8);
    QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
    // Row 8 then runs normally, so the failed run left the list usable.
    QTRY_COMPARE(previewTitles(form), QStringList{QStringLiteral("Reporting Vandrel Search Word Listing")});
}

void ReportListTest::waitCursorWhileTheReportIsFetchedAndLaidOut()
{
    TForm1 form;
    form.show();
    QVERIFY(form.FormCreate(kApps));
    // Gives the override cursor's shape as an int, or -1 when there is none.
    auto cursorNow = [] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? int(cursor->shape()) : -1;
    };
    int whileAsking = 0;
    QList<int> whileFetching;
    QList<int> whileLayingOut;
    // Replaces the dialog with code that sets CONC_PROG_NAME itself. It samples the cursor as the
    // asker is called, then at each afterOpen and each afterScroll of the main data set.
    form.runner().setBindVariablesAsker([&](vdb::DataSet &main) {
        whileAsking = cursorNow();
        main.deleteVariables();
        main.declareVariable(QStringLiteral("CONC_PROG_NAME"), vdb::VariableType::String);
        main.setVariable(QStringLiteral("CONC_PROG_NAME"), QStringLiteral("GLTRBAL"));
        connect(&main, &vdb::DataSet::afterOpen, this, [&] { whileFetching << cursorNow(); });
        connect(&main, &vdb::DataSet::afterScroll, this, [&] { whileLayingOut << cursorNow(); });
    });
    clickRow(form, 4);
    QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
    QTRY_COMPARE(previewTitles(form), QStringList{QStringLiteral("Concurrent Program Installation Document")});
    // No override cursor while the bind variables are asked for.
    QCOMPARE(whileAsking, -1); // the dialog is not under the hour-glass
    // afterOpen fires exactly once, under the wait cursor.
    QCOMPARE(whileFetching, QList<int>{int(Qt::WaitCursor)});
    QVERIFY(!whileLayingOut.isEmpty());
    for (int shape : std::as_const(whileLayingOut))
        QCOMPARE(shape, int(Qt::WaitCursor));
    // Once the preview shows, the override cursor is gone.
    QCOMPARE(cursorNow(), -1); // given back once the preview shows
    QVERIFY(m_messages.shown.isEmpty());
}

QTEST_MAIN(ReportListTest)
#include "test_report_list.moc"
