// The workbench's application error handler: its texts and sounds, that every exception
// leaving an event reaches it (and the program goes on), and that the menu's Ctrl+C and
// Ctrl+X leave copy and cut to a focused text editor.
#include "MainForm.h"
#include "WorkbenchFixture.h"
#include "apperror/ApplicationErrors.h"
#include "apperror/GuardedApplication.h"
#include "core/Errors.h"
#include "db/Types.h"
#include "options/OptionsRec.h"
#include "MainFormUi.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using hub::Options;
using hub::TfrmMainForm;

class TestWorkbenchErrors : public QObject {
    Q_OBJECT
private slots:
    // A fresh fixture for each test function and data row resets the options and the recorded
    // messages and sounds.
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void handleExceptsTexts_data();
    void handleExceptsTexts();
    void exceptionsLeavingEventsReachTheHandler_data();
    void exceptionsLeavingEventsReachTheHandler();
    void failingHandlerDoesNotEndTheProgram();
    void guardedCallsReportAndReturn();
    void cutInATextEditorDoesNotClose_data();
    void cutInATextEditorDoesNotClose();
    void menuShortcutsWorkOutsideEditors();

private:
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

void TestWorkbenchErrors::handleExceptsTexts_data()
{
    // kind picks what is thrown: 0 a database error, 1 the program's own error, and any other
    // value a standard library exception.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("soundEffects");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("sounds");
    const QString oracle = QStringLiteral("Oracle Error: ORA-00942: table or view does not exist");
    const QString other = QStringLiteral("Non Oracle Error: The file cannot be read.");
    // Database errors play Help.Wav and every other error plays Sigh.Wav, but only while sound
    // effects are on.
    QTest::newRow("database error, sounds on") << 0 << true << oracle << QStringList{QStringLiteral("Help.Wav")};
    QTest::newRow("database error, sounds off") << 0 << false << oracle << QStringList{};
    QTest::newRow("own error, sounds on") << 1 << true << other << QStringList{QStringLiteral("Sigh.Wav")};
    QTest::newRow("own error, sounds off") << 1 << false << other << QStringList{};
    // A standard library exception is worded exactly like the program's own error, with the same
    // prefix and sound.
    QTest::newRow("library error, sounds on")
        << 2 << true << QStringLiteral("Non Oracle Error: The file cannot be read.") << QStringList{QStringLiteral("Sigh.Wav")};
}

void TestWorkbenchErrors::handleExceptsTexts()
{
    QFETCH(int, kind);
    QFETCH(bool, soundEffects);
    QFETCH(QString, text);
    QFETCH(QStringList, sounds);
    TfrmMainForm window;
    Options.SoundEffects = soundEffects;
    m_fixture->sounds.clear();
    switch (kind) {
    // The database error keeps its message and code 942; the shown text uses only the message,
    // after the Oracle prefix.
    case 0: window.HandleExcepts(vdb::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist"), 942)); break;
    case 1: window.HandleExcepts(vandrel::Error(QStringLiteral("The file cannot be read."))); break;
    default: window.HandleExcepts(std::runtime_error("The file cannot be read.")); break;
    }
    // Each call shows exactly one message, always of the Error kind.
    QCOMPARE(m_fixture->messages.texts(), QStringList{text});
    QCOMPARE(m_fixture->messages.shown[0].kind, vandrel::MessageService::Kind::Error);
    QCOMPARE(m_fixture->soundNames(), sounds);
}

void TestWorkbenchErrors::exceptionsLeavingEventsReachTheHandler_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("a button's slot") << "click";
    QTest::newRow("a queued call") << "queued";
    QTest::newRow("a timer") << "timer";
    QTest::newRow("a key press") << "key";
}

namespace {
// A widget whose key handler fails, as a handler of the window may.
class FailingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Any key press throws, so the exception leaves the widget's own event handler.
    void keyPressEvent(QKeyEvent *) override { throw vandrel::Error(QStringLiteral("key handler failed")); }
};
} // namespace

void TestWorkbenchErrors::exceptionsLeavingEventsReachTheHandler()
{
    QFETCH(QString, route);
    TfrmMainForm window; // installs HandleExcepts
    Options.SoundEffects = true;
    m_fixture->sounds.clear();

    QPushButton button(QStringLiteral("Fail"));
    FailingEdit edit;
    // context is the receiver of the lambda connections, so each throw happens while an event is
    // being delivered to it.
    QObject context;
    // One database error is used for the first three routes; the key route throws the edit's own
    // error.
    const auto fail = [] { throw vdb::DatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel")); };
    if (route == QLatin1String("click")) {
        connect(&button, &QPushButton::clicked, &context, fail);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
    } else if (route == QLatin1String("queued")) {
        // The queued call runs only when processEvents delivers its event.
        QMetaObject::invokeMethod(&context, fail, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    } else if (route == QLatin1String("timer")) {
        QTimer::singleShot(0, &context, fail);
        // The timer may not fire in one pass, so the test waits until a message has been shown.
        QTRY_VERIFY(!m_fixture->messages.shown.isEmpty());
    } else {
        edit.show();
        QTest::keyClick(&edit, Qt::Key_A);
    }
    // Whatever the route, the exception reaches the handler exactly once.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    if (route == QLatin1String("key")) {
        // The key handler's own error is not a database error, so it shows the Non Oracle prefix
        // and plays Sigh.Wav.
        QCOMPARE(m_fixture->messages.texts(), QStringList{QStringLiteral("Non Oracle Error: key handler failed")});
        QCOMPARE(m_fixture->soundNames(), QStringList{QStringLiteral("Sigh.Wav")});
    } else {
        QCOMPARE(m_fixture->messages.texts(),
                 QStringList{QStringLiteral("Oracle Error: ORA-03113: end-of-file on communication channel")});
        QCOMPARE(m_fixture->soundNames(), QStringList{QStringLiteral("Help.Wav")});
    }
    // The program goes on: the next event is delivered as usual.
    bool delivered = false;
    // A new queued call after the failure must still run, showing that the event loop was not
    // ended.
    QMetaObject::invokeMethod(&context, [&] { delivered = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QVERIFY(delivered);
}

void TestWorkbenchErrors::failingHandlerDoesNotEndTheProgram()
{
    int calls = 0;
    // The handler counts its calls and then throws one exception of its own.
    vandrel::setApplicationErrorHandler([&](const std::exception &) {
        ++calls;
        throw std::runtime_error("the handler itself failed");
    });
    QObject context;
    QMetaObject::invokeMethod(&context, [] { throw std::logic_error("first"); }, Qt::QueuedConnection);
    // Qt Test fails the test if this expected warning never comes, so the handler's own failure
    // must be logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("error handler failed")));
    QCoreApplication::processEvents();
    // The handler's own exception is not handed back to it, so it runs exactly once.
    QCOMPARE(calls, 1);
    // The empty handler is restored so later tests do not count into a variable that no longer
    // exists.
    vandrel::setApplicationErrorHandler({});
}

void TestWorkbenchErrors::guardedCallsReportAndReturn()
{
    QStringList reported;
    vandrel::setApplicationErrorHandler([&](const std::exception &e) { reported << QString::fromLocal8Bit(e.what()); });
    // guarded wraps the lambda so that an exception from it is reported instead of passed on to
    // the caller.
    auto slot = vandrel::guarded([](int value) {
        if (value < 0)
            throw vandrel::Error(QStringLiteral("negative"));
    });
    slot(1);
    // Only the negative call throws, so exactly one report is expected.
    slot(-1);
    QCOMPARE(reported, QStringList{QStringLiteral("negative")});
    // A thrown int is not a std::exception: runGuarded returns 0 here and reports a generic text
    // instead.
    QCOMPARE(vandrel::runGuarded([]() -> int { throw 42; }), 0); // not a std::exception
    QCOMPARE(reported.size(), 2);
    QCOMPARE(reported.last(), QStringLiteral("An unknown error occurred."));
    vandrel::setApplicationErrorHandler({});
}

void TestWorkbenchErrors::cutInATextEditorDoesNotClose_data()
{
    QTest::addColumn<QString>("editor");
    // Each row names a child widget looked up by its object name, which gets the focus before both
    // keys are pressed.
    QTest::newRow("owner box") << "dbcbOwner";
    QTest::newRow("read-only error pane") << "DCMemoErrors";
    QTest::newRow("source editor") << "DCMemo1";
    // A tree and a grid have nothing to cut: the key does nothing there.
    QTest::newRow("schema tree") << "Browser";
    QTest::newRow("result grid") << "wwDBGrid1";
    // The object tabs take the grid's focus while a table loads: Cut was meant for it.
    QTest::newRow("object tabs") << "TabControl1";
}

void TestWorkbenchErrors::cutInATextEditorDoesNotClose()
{
    QFETCH(QString, editor);
    TfrmMainForm window;
    auto &form = window.form();
    // The memo panel is shown so that the editors inside it can be visible and take the focus.
    form.PanelMemoBack->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Both spies must stay at zero, because in these widgets Ctrl+C and Ctrl+X must not reach the
    // Connect and Exit actions.
    QSignalSpy exits(form.Exit1, &QAction::triggered);
    QSignalSpy connects(form.Connect1, &QAction::triggered);

    QWidget *target = window.findChild<QWidget *>(editor);
    QVERIFY(target);
    if (auto *combo = qobject_cast<QComboBox *>(target)) {
        combo->setEditText(QStringLiteral("SCOTT"));
        combo->lineEdit()->selectAll();
    } else if (auto *pane = qobject_cast<QPlainTextEdit *>(target)) {
        pane->setPlainText(QStringLiteral("ORA-00900: invalid SQL statement"));
        pane->selectAll();
    } else if (qobject_cast<QAbstractItemView *>(target) || qobject_cast<QTabBar *>(target)) {
        // Each hidden ancestor up to the window is shown, since a widget takes the focus only
        // while it is visible.
        for (QWidget *shown = target; shown && shown != &window; shown = shown->parentWidget())
            shown->show(); // the tree's panel and the grid wait for a logon
    } else {
        // An editor that is not a combo, plain-text pane, view or tab bar is filled and selected
        // by meta-object call, by method name.
        QMetaObject::invokeMethod(target, "setText", Q_ARG(QString, QStringLiteral("select * from dual")));
        QMetaObject::invokeMethod(target, "selectAll", Q_ARG(bool, true));
    }
    target->setFocus();
    // The focus is set asynchronously, so the test waits until the application reports the target
    // as focused.
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(exits.count(), 0);
    QCOMPARE(connects.count(), 0);
    QVERIFY(window.isVisible());
    if (editor == QLatin1String("dbcbOwner"))
        QCOMPARE(form.dbcbOwner->currentText(), QString()); // cut, not closed
}

void TestWorkbenchErrors::menuShortcutsWorkOutsideEditors()
{
    TfrmMainForm window;
    auto &form = window.form();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy exits(form.Exit1, &QAction::triggered);
    QSignalSpy connects(form.Connect1, &QAction::triggered);
    QWidget *button = form.BtnConnect; // a button has nothing to copy or cut
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);
    // With a button focused, the menu's shortcuts take the keys: Ctrl+C triggers Connect once,
    // Ctrl+X triggers Exit once and the window closes.
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(connects.count(), 1);
    QTest::keyClick(button, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(exits.count(), 1);
    QVERIFY(!window.isVisible());
}

int main(int argc, char *argv[])
{
    // A GuardedApplication takes the place of the one QTEST_MAIN would create, so exceptions
    // leaving events reach the installed handler.
    vandrel::GuardedApplication app(argc, argv);
    TestWorkbenchErrors test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_workbench_errors.moc"
