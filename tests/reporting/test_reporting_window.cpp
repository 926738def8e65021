// The reporting browser's window: its components and menu, start-up with and without a
// command-line logon, Connect, the settings it keeps (never a password), the error
// handler's texts, the hover colours and the summary's pop-up.
#include "ReportingFixture.h"

#include "SearchController.h"
#include "StatusPanel.h"
#include "SummaryForm.h"
#include "widgets/ShapeButton.h"

#include "widgets/Colors.h"
#include "process/RecordingProcessLauncher.h"
#include "core/Errors.h"
#include "db/Session.h"
#include "db/Types.h"
#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"

#include <QClipboard>
#include <QLineEdit>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>

using namespace reporting;

// Each slot builds its own ReportingFixture and opens the window through it; the window is reached
// as TReportingVandrel and its widgets through the fixture's form().
class TestReportingWindow : public QObject {
    Q_OBJECT

private slots:
    // Checks each widget by object name, then the state before any connection: the hidden panel
    // and grid, the default captions, nine tabs, the initial status image and a hidden summary
    // form.
    void components()
    {
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        QCOMPARE(window.objectName(), "ReportingVandrel");
        QCOMPARE(window.windowTitle(), "Reporting Vandrel");
        // QVERIFY2 passes the name as the failure text, so a missing widget is reported by its
        // name.
        for (const char *name :
             {"PanelMenu", "ConnectBtn", "ComboFilter", "ComboSearchBy", "LookupSearchWord", "Panel1", "edSearchId",
              "edAppId", "edTableId", "edOwner", "edTableName", "PanelClient", "PanelClientTop", "wwDBNavigator1",
              "btnTreeView", "fcShapeBtn1", "GridSearch", "Splitter1", "PanelDetails", "PanelDetailsTop",
              "fcDetailsLabel", "wwDBNavigator2", "TabControl1", "wwDBRichEdit1", "wwDBGrid1", "fcStatusBar1"})
            QVERIFY2(window.findChild<QWidget *>(name), name);
        // isVisibleTo is used because the window is never shown in this test, so isVisible would
        // be false for every widget alike.
        QVERIFY(!f.form().Panel1->isVisibleTo(&window));
        QVERIFY(!f.form().wwDBGrid1->isVisibleTo(&window));
        QCOMPARE(f.form().Label3->text(), "Seach Word Results:");
        QCOMPARE(f.form().fcDetailsLabel->text(), "(None)");
        QCOMPARE(f.form().ConnectBtn->text(), "Connect");
        QCOMPARE(f.form().btnTreeView->text(), "Search Tree");
        QCOMPARE(f.form().fcShapeBtn1->text(), "Column List");
        QCOMPARE(f.form().ComboFilter->currentText(), "<None>");
        QCOMPARE(f.form().TabControl1->count(), 9);
        QCOMPARE(window.status().image(), StatusPanel::Initial);
        // The summary form exists from start-up but stays hidden until it is asked for.
        QVERIFY(window.SummaryForm && !window.SummaryForm->isVisible());
        QCOMPARE(window.SummaryForm->windowTitle(), "Summary List");
    }

    // One row per menu action: its object name, its caption with & before the mnemonic letter, and
    // its shortcut.
    void menu_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("connect") << "Connect1" << "&Connect" << QKeySequence("Ctrl+C");
        QTest::newRow("exit") << "Exit1" << "E&xit" << QKeySequence("Ctrl+X");
        QTest::newRow("help") << "HowtoUseHelp1" << "&Reporting Vandrel Help" << QKeySequence("F1");
    }

    // QTEST compares against the current row's column of that name, so each row checks one action.
    void menu()
    {
        QFETCH(QString, name);
        ReportingFixture f;
        auto *action = f.open().findChild<QAction *>(name);
        QVERIFY(action);
        QTEST(action->text(), "caption");
        QTEST(action->shortcut(), "shortcut");
    }

    // Opening with a logon line connects during start-up, so the title, the filled term list and
    // the Business Terms choice are already in place when open returns.
    void commandLineConnectsBeforeShowing()
    {
        ReportingFixture f;
        TReportingVandrel &window = f.open(ReportingFixture::logonLine("APPS", "secret", "demo"));
        QVERIFY(window.Session->isConnected());
        QCOMPARE(window.windowTitle(), "Reporting Vandrel - Connected to demo as APPS");
        QVERIFY(f.form().LookupSearchWord->count() > 0);
        QCOMPARE(f.form().ComboSearchBy->currentText(), "Business Terms");
        // Closing keeps the user and database, never the password.
        window.close();
        QCOMPARE(f.storedString("Username"), "APPS");
        QCOMPARE(f.storedString("Database"), "demo");
        // Reading the key directly lists every value name written, so a count of two rules out any
        // extra value, including a password under another spelling.
        QVERIFY(OpenSettingsKey(TReportingVandrel::SettingsKey));
        // Without a registry the list is empty and the count below fails instead of the test
        // crashing.
        const QStringList stored = SettingsRegistry() ? SettingsRegistry()->valueNames() : QStringList();
        // The key is closed before the checks, because a failing QCOMPARE returns from the slot
        // and would leave it open.
        CloseSettingsKey();
        QCOMPARE(stored.size(), 2);
        QVERIFY(!stored.contains("Password", Qt::CaseInsensitive));
    }

    // A stored user and database only prefill the session: with no password on hand the window
    // stays unconnected and the title has no connection suffix.
    void storedLogonPrefillsWithoutConnecting()
    {
        ReportingFixture f;
        // The values go into the same key that the window saves to on close, written between
        // opening and closing it.
        QVERIFY(OpenSettingsKey(TReportingVandrel::SettingsKey));
        WriteSetting("Username", "SCOTT");
        WriteSetting("Database", "demo");
        CloseSettingsKey();
        TReportingVandrel &window = f.open();
        QVERIFY(!window.Session->isConnected());
        QCOMPARE(window.Session->username(), "SCOTT");
        QCOMPARE(window.Session->database(), "demo");
        QVERIFY(window.Session->password().isEmpty());
        QCOMPARE(window.windowTitle(), "Reporting Vandrel");
    }

    // A second Connect under another user replaces the session rather than failing, and resets the
    // search mode to business terms with its statements and an empty term.
    void connectTwiceReconnects()
    {
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        QVERIFY(f.connect());
        // Switching away from Business Terms first makes the reset by the second connect
        // observable.
        f.choose(f.form().ComboSearchBy, "Column Name");
        QVERIFY(f.connect("KRV"));
        QCOMPARE(window.windowTitle(), "Reporting Vandrel - Connected to demo as KRV");
        // Connect shows business terms and its statements are those of business terms.
        QCOMPARE(f.form().ComboSearchBy->currentText(), "Business Terms");
        // The term list's SQL and the detail statement's SEARCH_ID variable are the business-terms
        // ones.
        QVERIFY(window.search().dbsetSearchWords->sql().join('\n').contains("Krv_Quickpicks"));
        QVERIFY(window.search().dbsetSearchDetails->hasVariable("SEARCH_ID"));
        QVERIFY(f.form().LookupSearchWord->currentText().isEmpty());
    }

    // A rejected logon leaves the title marked Not Connected and the term list unloaded.
    void failedLogon()
    {
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        QVERIFY(!f.connect("NOBODY"));
        QCOMPARE(window.windowTitle(), "Reporting Vandrel - Not Connected");
        QCOMPARE(f.form().LookupSearchWord->count(), 0);
    }

    // The prefix tells a database error from any other error; either way one Error-kind message is
    // shown.
    void errorTexts_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("text");
        QTest::newRow("database") << true << "Oracle Error: ORA-00942: table or view does not exist";
        QTest::newRow("other") << false << "Non Oracle Error: 'x' is not a valid integer value";
    }

    void errorTexts()
    {
        QFETCH(bool, database);
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        // HandleExcepts is called with the error object itself, so nothing has to be thrown to
        // drive it.
        if (database)
            window.HandleExcepts(vdb::DatabaseError("ORA-00942: table or view does not exist"));
        else
            window.HandleExcepts(vandrel::Error("'x' is not a valid integer value"));
        // f.messages records each message the window shows, so a size of one proves no second
        // message was raised.
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown.first().kind, vandrel::MessageService::Kind::Error);
        QTEST(f.messages.shown.first().text, "text");
    }

    // Asking for search details with no connection shows a single plain "Not Connected!" message.
    void termWithoutConnection()
    {
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        window.search().GetSearchDetails();
        QCOMPARE(f.messages.texts(), QStringList{"Not Connected!"});
        QCOMPARE(f.messages.shown.first().kind, vandrel::MessageService::Kind::Plain);
    }

    // Each row names a shape button, the face colour it takes under the mouse and the caption
    // colour it takes after the mouse leaves, both in the integer form bgrFromColor returns.
    void hoverColours_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<quint32>("face");
        QTest::addColumn<quint32>("leftCaption");
        QTest::newRow("connect") << "ConnectBtn" << quint32(0x0000FF) << quint32(0x000000);
        QTest::newRow("search tree") << "btnTreeView" << quint32(0xFF0000) << quint32(0x800000);
        QTest::newRow("column list") << "fcShapeBtn1" << quint32(0xFF0000) << quint32(0x800000);
    }

    // Enter and leave events are sent straight to the button, so no real mouse movement is needed.
    void hoverColours()
    {
        QFETCH(QString, button);
        QFETCH(quint32, face);
        QFETCH(quint32, leftCaption);
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        auto *shape = window.findChild<vandrel::ShapeButton *>(button);
        QVERIFY(shape);
        // The face is recorded before hovering to prove that leaving restores it exactly.
        const QColor restingFace = shape->color();
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(shape, &enter);
        QCOMPARE(vandrel::bgrFromColor(shape->color()), face);
        QCOMPARE(shape->captionColor(), QColor(Qt::white));
        QCOMPARE(vandrel::bgrFromColor(shape->captionShadeColor()), quint32(0x000080));
        QCOMPARE(vandrel::bgrFromColor(shape->captionHighlightColor()), quint32(0xA0A0FF));
        // Only the button under the mouse changes.
        for (auto *other : window.findChildren<vandrel::ShapeButton *>())
            if (other != shape)
                QCOMPARE(other->captionColor() == QColor(Qt::white), false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(shape, &leave);
        // On leave the face returns to the palette's Button colour, the caption takes the row's
        // colour and the shade takes the palette's Dark.
        QCOMPARE(shape->color(), QApplication::palette().color(QPalette::Button));
        QCOMPARE(shape->color(), restingFace);
        QCOMPARE(vandrel::bgrFromColor(shape->captionColor()), leftCaption);
        QCOMPARE(shape->captionShadeColor(), QApplication::palette().color(QPalette::Dark));
    }

    // Ctrl+C is "Connect" and Ctrl+X "Exit" in the File menu; in a text editor with the
    // focus they copy and cut, and elsewhere they connect and exit.
    void editingKeysStayWithTextEditors()
    {
        ReportingFixture f;
        TReportingVandrel &window = f.open();
        // The window is shown and activated so that key clicks go through real shortcut handling.
        window.show();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        window.activateWindow(); // the lists' drop-downs were windows of their own
        // Window shortcuts fire only while their window is active, so the test waits for
        // activation before pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int exits = 0;
        // Exit's link to the window is cut so Ctrl+X only counts instead of closing the window
        // mid-test; Connect keeps its own handler and also counts.
        disconnect(f.form().Exit1, nullptr, &window, nullptr);
        connect(f.form().Exit1, &QAction::triggered, this, [&] { ++exits; });
        int connects = 0;
        connect(f.form().Connect1, &QAction::triggered, this, [&] { ++connects; });
        // Clearing the clipboard first makes the copy checks depend only on this test's keys.
        QGuiApplication::clipboard()->clear();

        // The summary: select all and copy.
        vrtf::RichTextView *summary = f.form().wwDBRichEdit1;
        summary->setFocus();
        summary->selectAll();
        QTest::keyClick(summary, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().contains("Purchase orders"));
        QTest::keyClick(summary, Qt::Key_X, Qt::ControlModifier); // read-only: nothing to cut
        // Neither key reached the menu while the summary had the focus.
        QCOMPARE(connects, 0);
        QCOMPARE(exits, 0);

        // A combo's text: copy and cut.
        QLineEdit *term = f.form().LookupSearchWord->lineEdit();
        term->setFocus();
        term->selectAll();
        const QString text = term->text();
        QTest::keyClick(term, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        // Cut empties the field and leaves the copied text on the clipboard.
        QTest::keyClick(term, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(term->text().isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(connects, 0);
        QCOMPARE(exits, 0);

        // The search grid: the menu's commands.
        f.form().GridSearch->setFocus();
        // QTRY_COMPARE waits until the focus change has been delivered before any key is sent.
        QTRY_COMPARE(QApplication::focusWidget(), f.form().GridSearch);
        // The grid is no text editor, so both keys reach the menu: Exit counts once, and Connect
        // reconnects, which leaves the session connected.
        QTest::keyClick(f.form().GridSearch, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(exits, 1);
        QTest::keyClick(f.form().GridSearch, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(connects, 1);
        QVERIFY(window.Session->isConnected());
    }

    void helpOpensThePage()
    {
        ReportingFixture f;
        // Launches made while this scope lives are recorded in processes.launcher for the checks
        // below.
        vandrel::RecordingProcessScope processes;
        TReportingVandrel &window = f.open();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(f.form().GridSearch, Qt::Key_F1);
        QCOMPARE(processes.launcher.documents.size(), 1);
        QVERIFY2(processes.launcher.documents.first().endsWith("Html/Rep.htm"),
                 qPrintable(processes.launcher.documents.first()));
        QVERIFY(QFileInfo::exists(processes.launcher.documents.first()));
    }

    // Checks the read-only summary's context menu, its printer set-up and its text once a
    // purchase-order header summary is shown.
    void summaryPopup()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        vrtf::RichTextView *summary = f.form().wwDBRichEdit1;
        QVERIFY(summary->isReadOnly());
        std::unique_ptr<QMenu> menu(summary->createPopupMenu());
        QStringList enabled;
        QStringList disabled;
        for (QAction *action : menu->actions()) {
            // Separators are skipped and & mnemonics stripped so captions compare as plain words.
            if (!action->isSeparator())
                (action->isEnabled() ? enabled : disabled) << action->text().remove('&');
        }
        // Only reading actions are enabled on a read-only view, editing ones stay disabled, and
        // Insert Object is left out altogether.
        QCOMPARE(enabled, (QStringList{"Find...", "Select All", "Print...", "Edit Rich Text"}));
        QVERIFY(disabled.contains("Cut") && disabled.contains("Paste") && disabled.contains("Bold"));
        QVERIFY(disabled.contains("Copy")); // nothing selected yet
        QVERIFY(!disabled.contains("Insert Object") && !enabled.contains("Insert Object"));
        summary->selectAll();
        // A fresh menu is built to see its state with a selection; index 1 is taken to be Copy, so
        // this check depends on the menu's order.
        menu.reset(summary->createPopupMenu());
        QVERIFY(menu->actions().at(1)->isEnabled()); // Copy

        QPrinter printer;
        // setUpPrinter names the print job after the window and sets one-inch margins on every
        // side.
        summary->setUpPrinter(printer);
        QCOMPARE(printer.docName(), "Reporting Vandrel");
        const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Inch);
        QCOMPARE(margins, QMarginsF(1, 1, 1, 1));

        // findText selects its match, so the selection shows that the accented word was found
        // whole.
        QVERIFY(summary->findText(QStringLiteral("résumé")));
        QCOMPARE(summary->textCursor().selectedText(), QStringLiteral("résumé"));
        QVERIFY(summary->toPlainText().contains(QStringLiteral("€1,250.00")));
    }

    // The PO_LINES_ALL summary as a word processor saved it: its table shows as a table,
    // its bare web address as a link that opens through the launcher; a link to a file
    // is refused with a message.
    void summaryTablesAndLinks()
    {
        ReportingFixture f;
        vandrel::RecordingProcessScope processes;
        TReportingVandrel &window = f.open();
        // The window is sized and exposed so the summary has a viewport where clicks can land.
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(f.connect());
        f.choose(f.form().LookupSearchWord, "Purchase Order - PO");
        // Row 2 of the search grid is the PO_LINES_ALL table for this term, as the label check
        // confirms.
        f.clickSearchRow(2);
        QCOMPARE(f.form().fcDetailsLabel->text(), "PO_LINES_ALL");
        vrtf::RichTextView *summary = f.form().wwDBRichEdit1;
        QTRY_VERIFY(summary->isVisible());

        // currentTable on the found cursor gives the table holding that text, or null if the text
        // lies outside a table.
        QTextTable *table = summary->document()->find(QStringLiteral("Line type")).currentTable();
        QVERIFY(table);
        QCOMPARE(table->rows(), 4);
        QCOMPARE(table->columns(), 3);
        // Rows and columns count from 0, so this is the third row's third cell.
        QCOMPARE(table->cellAt(2, 2).firstCursorPosition().block().text(), "Work billed by amount");
        QVERIFY(!summary->toPlainText().contains("Vandrel demo catalogue")); // the page header
        QVERIFY(!summary->toPlainText().contains("Reviewed")); // hidden text

        // Puts the cursor two characters into the text and clicks the centre of its rectangle, so
        // the click lands inside the link rather than on its edge; ensureCursorVisible scrolls it
        // into view first.
        auto clickOn = [summary](const QString &text) {
            QTextCursor found = summary->document()->find(text);
            QVERIFY(!found.isNull());
            QTextCursor inside(summary->document());
            inside.setPosition(found.selectionStart() + 2);
            summary->setTextCursor(inside);
            summary->ensureCursorVisible();
            const QPoint point = summary->cursorRect(inside).center();
            QTest::mouseClick(summary->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        };
        clickOn(QStringLiteral("https://docs.example.com"));
        // The bare address opens through the launcher with its full path, and no message is shown.
        QCOMPARE(processes.launcher.addresses, QList<QUrl>{QUrl(QStringLiteral("https://docs.example.com/po/line-types"))});
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));

        // The summary is replaced by a small RTF with a file-scheme hyperlink field, whose result
        // text is what gets clicked.
        summary->setRichText(
            QStringLiteral("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt local file}} now}"));
        clickOn(QStringLiteral("local file"));
        // The launcher still holds only the first address, and the refusal reaches the user
        // through the error handler's non-database prefix.
        QCOMPARE(processes.launcher.addresses.size(), 1);
        QCOMPARE(f.messages.texts(),
                 QStringList{"Non Oracle Error: " + vandrel::refusedAddressText(QUrl(QStringLiteral("file:///etc/passwd")))});
    }
};

// QTEST_MAIN supplies main and runs every private slot, running each test once per row of its
// matching _data slot.
QTEST_MAIN(TestReportingWindow)
#include "test_reporting_window.moc"
