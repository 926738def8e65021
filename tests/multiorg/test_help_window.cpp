// The help window: a rich-text file in a maximised window of its own, read-only in the
// query editor's use; a file that cannot be read raises and shows no window.
#include "help/HelpWindow.h"
#include "core/Errors.h"

#include <QApplication>
#include <QTextEdit>
#include <QTest>

using vandrel::HelpText;
using vandrel::TfrmHelp;

namespace {
QList<TfrmHelp *> openHelpWindows()
{
    QList<TfrmHelp *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<TfrmHelp *>(widget); help && help->isVisible())
            windows << help;
    return windows;
}
} // namespace

Q_DECLARE_METATYPE(HelpText)

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (TfrmHelp *window : openHelpWindows())
            delete window;
    }

    void helpTextsOpen_data();
    void helpTextsOpen();
    void designSizeAndTabs();
    void unreadableFileShowsNoWindow();
    void twoUsesOpenTwoWindows();
};

void TestHelpWindow::helpTextsOpen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<HelpText>("mode");
    QTest::newRow("explain") << "Rtf\\Explain.rtf" << "Explain Plan - Interpreting Execution Plans" << "execution plan"
                             << HelpText::ReadOnly;
    QTest::newRow("rules") << "Rtf\\Rules.rtf" << "Rule Optimizer Rankings" << "Rank" << HelpText::Editable;
    QTest::newRow("hints, any case") << "RTF\\hints.RTF" << "Optimizer Hints" << "hint" << HelpText::Editable;
}

void TestHelpWindow::helpTextsOpen()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, phrase);
    QFETCH(HelpText, mode);
    TfrmHelp *window = vandrel::showHelpWindow(caption, path, mode);
    QVERIFY(window->isVisible());
    QVERIFY(!window->parent());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY2(window->rchHelp->toPlainText().contains(phrase, Qt::CaseInsensitive), qPrintable(path));
    QVERIFY(!window->rchHelp->toPlainText().contains(QStringLiteral("\\rtf")));
    QCOMPARE(window->rchHelp->isReadOnly(), mode == HelpText::ReadOnly);
    QPointer<TfrmHelp> closed = window;
    window->close();
    QTRY_VERIFY(closed.isNull());
}

void TestHelpWindow::designSizeAndTabs()
{
    TfrmHelp window;
    QCOMPARE(window.size(), QSize(696, 480));
    QCOMPARE(window.rchHelp->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(window.rchHelp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    window.show();
    window.rchHelp->setFocus();
    QTest::keyClicks(window.rchHelp, QStringLiteral("a"));
    QTest::keyClick(window.rchHelp, Qt::Key_Tab);
    QTest::keyClicks(window.rchHelp, QStringLiteral("b"));
    QCOMPARE(window.rchHelp->toPlainText(), QStringLiteral("a\tb"));
}

void TestHelpWindow::unreadableFileShowsNoWindow()
{
    QVERIFY_THROWS_EXCEPTION(vandrel::Error,
                             vandrel::showHelpWindow(QStringLiteral("Missing"), QStringLiteral("Rtf\\NoSuch.rtf"),
                                                     HelpText::ReadOnly));
    try {
        vandrel::showHelpWindow(QStringLiteral("Missing"), QStringLiteral("Rtf\\NoSuch.rtf"), HelpText::Editable);
    } catch (const vandrel::Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("NoSuch.rtf")), qPrintable(error.message()));
    }
    QVERIFY(openHelpWindows().isEmpty());
}

void TestHelpWindow::twoUsesOpenTwoWindows()
{
    TfrmHelp *first = vandrel::showHelpWindow(QStringLiteral("Optimizer Hints"), QStringLiteral("Rtf\\Hints.rtf"),
                                               HelpText::ReadOnly);
    TfrmHelp *second = vandrel::showHelpWindow(QStringLiteral("Optimizer Hints"), QStringLiteral("Rtf\\Hints.rtf"),
                                                HelpText::ReadOnly);
    QVERIFY(first != second);
    QCOMPARE(openHelpWindows().size(), 2);
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
