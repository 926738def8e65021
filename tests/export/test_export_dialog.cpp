// The export dialog over the demo's EMP table, driven through its list, edits and buttons:
// the column list, the checked columns and the row limit of a worksheet, the INSERT script
// in both hosts' forms, a closed or changed data set, and Cancel.
#include "SheetReader.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "process/RecordingProcessLauncher.h"
#include "sound/SoundPlayer.h"
#include "support/DemoLogon.h"
#include "exportform/ExportFormUi.h"
#include "widgets/Messages.h"
#include "widgets/ShapeButton.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QTest>

using namespace vandrel;

namespace {

const QString EmpQuery = QStringLiteral("select empno, ename, hiredate, sal, comm from emp order by empno");

} // namespace

class TestExportDialog : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    RecordingMessageService m_messages;
    RecordingSoundPlayer m_sounds;
    std::unique_ptr<RecordingProcessScope> m_processes;
    std::unique_ptr<vdb::Session> m_session;
    std::unique_ptr<vdb::DataSet> m_grid;
    std::unique_ptr<QPlainTextEdit> m_scratch;
    std::unique_ptr<MemoEditor> m_target;
    std::unique_ptr<QTimer> m_timer;
    QStringList m_errors;
    QStringList m_hostStatus;
    std::function<void(const QString &)> m_statusShown; // each status text, the host's or the dialog's
    int m_memoPaneShown = 0;
    int m_breaks = 0;
    std::unique_ptr<TfrmExport> m_dialog;

    QStringList documents() const { return m_processes->launcher.documents; }
    Ui::frmExport &ui() { return m_dialog->form(); }

    void openGrid(const QString &sql)
    {
        m_grid->close();
        m_grid->setSqlText(sql);
        m_grid->open();
    }

    void makeDialog(bool workbench)
    {
        auto errors = [this](const std::exception &error) { m_errors << QString::fromUtf8(error.what()); };
        auto controls = [](bool) {};
        ExportHost host = workbench
            ? workbenchExportHost(m_grid.get(), m_session.get(), m_timer.get(), m_scratch.get(), m_target.get(),
                                  [this] { ++m_memoPaneShown; }, [this] { ++m_breaks; }, controls, errors)
            : queryEditorExportHost(m_grid.get(), m_session.get(), m_timer.get(), m_scratch.get(), m_target.get(),
                                    [this](const QString &text) {
                                        m_hostStatus << text;
                                        if (m_statusShown)
                                            m_statusShown(text);
                                    },
                                    controls, errors);
        m_dialog = std::make_unique<TfrmExport>(std::move(host));
        connect(ui().fcStatusBar1, &QStatusBar::messageChanged, m_dialog.get(), [this](const QString &text) {
            if (m_statusShown)
                m_statusShown(text);
        });
        m_dialog->show();
        m_dialog->ExportSetup(m_grid.get(), nullptr, QStringLiteral("EMP"), true);
    }

    // Ticks or unticks a column's entry as the user does: the entry made current, then Space.
    void toggleColumn(const QString &name, Qt::CheckState after)
    {
        QTreeWidget *list = ui().ListView1;
        const QList<QTreeWidgetItem *> found = list->findItems(name, Qt::MatchExactly, 0);
        QVERIFY(found.size() == 1);
        list->setFocus();
        list->setCurrentItem(found.first());
        QTest::keyClick(list->viewport(), Qt::Key_Space);
        QCOMPARE(found.first()->checkState(0), after);
    }
    void checkColumn(const QString &name) { toggleColumn(name, Qt::Checked); }
    void uncheckColumn(const QString &name) { toggleColumn(name, Qt::Unchecked); }
    // A case of a table for each host: the query editor and the workbench.
    static void bothHosts()
    {
        QTest::addColumn<bool>("workbench");
        QTest::newRow("query editor") << false;
        QTest::newRow("workbench") << true;
    }
    void click(ShapeButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void setMaximum(const QString &text)
    {
        ui().edMaxRecords->clear();
        QTest::keyClicks(ui().edMaxRecords, text);
    }
    QStringList listed()
    {
        QStringList entries;
        for (int k = 0; k < ui().ListView1->topLevelItemCount(); ++k) {
            const QTreeWidgetItem *item = ui().ListView1->topLevelItem(k);
            entries << item->text(0) + u'=' + item->text(1) + (item->checkState(0) == Qt::Checked ? "+" : "");
        }
        return entries;
    }

private slots:
    void initTestCase()
    {
        // Workbooks go to "Vandrel Exports" in a documents folder of the test's own.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    }
    void init()
    {
        setMessageService(&m_messages);
        setSoundPlayer(&m_sounds);
        m_messages.shown.clear();
        m_sounds.clear();
        m_errors.clear();
        m_hostStatus.clear();
        m_statusShown = nullptr;
        m_memoPaneShown = m_breaks = 0;
        m_processes = std::make_unique<RecordingProcessScope>();
        m_session = std::make_unique<vdb::Session>();
        testing::connectToDemo(*m_session, QStringLiteral("SCOTT"));
        m_grid = std::make_unique<vdb::DataSet>();
        m_grid->setSession(m_session.get());
        m_grid->setFetchBuffer(4);
        m_scratch = std::make_unique<QPlainTextEdit>();
        m_target = std::make_unique<MemoEditor>();
        m_target->setText(QStringLiteral("select * from emp"));
        m_timer = std::make_unique<QTimer>();
        m_timer->start(100000);
        openGrid(EmpQuery);
    }
    void cleanup()
    {
        m_dialog.reset();
        m_grid.reset();
        m_session.reset();
        m_processes.reset();
        setMessageService(nullptr);
        setSoundPlayer(nullptr);
    }

    void designedDialog()
    {
        makeDialog(false);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Export Data"));
        QCOMPARE(ui().Label1->text(), QStringLiteral(" WorkSheet/Table Name:"));
        QCOMPARE(ui().Label3->text(), QStringLiteral("Maximum Records:"));
        QCOMPARE(ui().Label4->text(), QStringLiteral("Select All Columns:"));
        QCOMPARE(ui().ListView1->headerItem()->text(0), QStringLiteral("Column Name"));
        QCOMPARE(ui().ListView1->headerItem()->text(1), QStringLiteral("DataType"));
        QCOMPARE(ui().ListView1->columnWidth(0), 275);
        QCOMPARE((QStringList{ui().fcShapeBtn1->text(), ui().fcShapeBtn2->text(), ui().fcShapeBtn3->text()}),
                 (QStringList{"Excel", "SQL", "Cancel"}));
        QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
        QCOMPARE(ui().edTitle->text(), QStringLiteral("EMP"));
    }

    // One unchecked entry per field, in field order, its type by the field's.
    void listOfColumns()
    {
        openGrid(QStringLiteral("select empno, ename, hiredate, sal, rowid, ename || 'x' as tag from emp"));
        makeDialog(false);
        QCOMPARE(listed(), (QStringList{"EMPNO=Number", "ENAME=VarChar2", "HIREDATE=Date", "SAL=Number",
                                        "ROWID=VarChar2", "TAG=VarChar2"}));
        QVERIFY(!ui().ListView1->topLevelItem(0)->icon(0).isNull());
        // A title click sorts nothing.
        QTest::mouseClick(ui().ListView1->header()->viewport(), Qt::LeftButton, {},
                          QPoint(ui().ListView1->header()->sectionViewportPosition(0) + 20, 5));
        QCOMPARE(ui().ListView1->topLevelItem(0)->text(0), QStringLiteral("EMPNO"));
    }

    void selectAllColumns()
    {
        makeDialog(false);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        QCOMPARE(m_dialog->checkedColumns(), QList<bool>(5, true));
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        QCOMPARE(m_dialog->checkedColumns(), QList<bool>(5, false));
    }

    // The box is ticked exactly while every entry is, however the entries were ticked:
    // after two entries unticked by hand, a click on the box ticks them all again.
    void selectAllFollowsTheEntries()
    {
        makeDialog(false);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        uncheckColumn(QStringLiteral("ENAME"));
        QVERIFY(!ui().cbSelectAll->isChecked());
        uncheckColumn(QStringLiteral("SAL"));
        QVERIFY(!ui().cbSelectAll->isChecked());
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        QCOMPARE(m_dialog->checkedColumns(), QList<bool>(5, true));
        QVERIFY(ui().cbSelectAll->isChecked());

        // Every entry ticked one by one ticks the box.
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        for (const QString &name : m_grid->fieldNames()) {
            QVERIFY(!ui().cbSelectAll->isChecked());
            checkColumn(name);
        }
        QVERIFY(ui().cbSelectAll->isChecked());
    }

    // Two columns checked in reverse order export only those, in field order; the
    // workbook is opened, the clock stopped, the dialog names the file.
    void twoCheckedColumnsToAWorkbook()
    {
        makeDialog(false);
        checkColumn(QStringLiteral("SAL"));
        checkColumn(QStringLiteral("ENAME"));
        ui().edTitle->setText(QStringLiteral("Staff: pay"));
        click(ui().fcShapeBtn1);
        QVERIFY2(m_messages.shown.isEmpty() && m_errors.isEmpty(),
                 qPrintable((m_messages.texts() + m_errors).join('\n')));
        QCOMPARE(documents().size(), 1);
        const QString file = documents().first();
        QVERIFY2(file.startsWith(QDir(m_home.path()).filePath("Documents/Vandrel Exports/Staff_ pay ")), qPrintable(file));
        QVERIFY(ui().fcStatusBar1->currentMessage().contains(QFileInfo(file).fileName()));
        QVERIFY(!m_timer->isActive());
        const SheetReader sheet(file);
        QCOMPARE(sheet.sheetName(), QStringLiteral("Staff_ pay"));
        QCOMPARE(sheet.cells().value("A1").value, QStringLiteral("ENAME"));
        QCOMPARE(sheet.cells().value("B1").value, QStringLiteral("SAL"));
        QVERIFY(!sheet.cells().contains("C1"));
        QCOMPARE(sheet.cells().value("A2").value, QStringLiteral("SMITH"));
        QCOMPARE(sheet.cells().value("B2").value, QStringLiteral("800"));
        QCOMPARE(m_grid->recNo(), 0);
    }

    void rowLimitOfAWorkbook_data()
    {
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<int>("lastRow"); // the worksheet's last row with a name
        QTest::newRow("empty: every row") << "" << 15;
        QTest::newRow("three") << "3" << 4;
        QTest::newRow("zero: the header") << "0" << 1;
        QTest::newRow("blanks around") << " 2 " << 3;
        QTest::newRow("the largest maximum: every row") << "2147483647" << 15;
    }
    void rowLimitOfAWorkbook()
    {
        QFETCH(QString, maximum);
        QFETCH(int, lastRow);
        makeDialog(false);
        checkColumn(QStringLiteral("ENAME"));
        setMaximum(maximum);
        click(ui().fcShapeBtn1);
        QCOMPARE(documents().size(), 1);
        const auto cells = SheetReader(documents().first()).cells();
        QVERIFY(cells.contains(QStringLiteral("A%1").arg(lastRow)));
        QVERIFY(!cells.contains(QStringLiteral("A%1").arg(lastRow + 1)));
    }

    // A maximum that is no whole number goes to the host's handler; nothing is exported.
    void maximumThatIsNoNumber_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("Excel") << 1;
        QTest::newRow("SQL") << 2;
    }
    void maximumThatIsNoNumber()
    {
        QFETCH(int, button);
        makeDialog(false);
        setMaximum(QStringLiteral("12x"));
        click(button == 1 ? ui().fcShapeBtn1 : ui().fcShapeBtn2);
        QCOMPARE(m_errors, QStringList{"'12x' is not a valid integer value"});
        QVERIFY(documents().isEmpty());
        QCOMPARE(m_target->text(), QStringLiteral("select * from emp"));
        QVERIFY(m_timer->isActive());
    }

    void closedDataSet_data() { maximumThatIsNoNumber_data(); }
    void closedDataSet()
    {
        QFETCH(int, button);
        makeDialog(false);
        m_grid->close();
        click(button == 1 ? ui().fcShapeBtn1 : ui().fcShapeBtn2);
        QCOMPARE(m_messages.texts(), QStringList{"No Data to Export."});
        QCOMPARE(m_messages.shown.first().kind, MessageService::Kind::Plain);
        QVERIFY(documents().isEmpty());
        QCOMPARE(m_target->text(), QStringLiteral("select * from emp"));
    }

    // Nothing opens the workbook: the user is told where it is.
    void workbookThatNothingOpens()
    {
        m_processes->launcher.failOpening = true;
        makeDialog(false);
        checkColumn(QStringLiteral("ENAME"));
        click(ui().fcShapeBtn1);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.texts().first().contains("Vandrel Exports"), qPrintable(m_messages.texts().first()));
    }

    // A fetch that fails half-way: the database's message after its sound, the dialog
    // stays; the statements written so far reach the editor, a partial workbook is gone.
    void fetchErrorDuringAnExport_data() { maximumThatIsNoNumber_data(); }
    void fetchErrorDuringAnExport()
    {
        QFETCH(int, button);
        openGrid(QStringLiteral("select empno, to_number(decode(empno, 7900, 'x', '1')) as n from emp order by empno"));
        makeDialog(false);
        const QDir exports(m_home.filePath("Documents/Vandrel Exports"));
        const QStringList workbooks = exports.entryList(QDir::Files);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        click(button == 1 ? ui().fcShapeBtn1 : ui().fcShapeBtn2);
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().kind, MessageService::Kind::Error);
        QVERIFY2(m_messages.texts().first().startsWith(QStringLiteral("Oracle Error: ")),
                 qPrintable(m_messages.texts().first()));
        QCOMPARE(m_sounds.playedFileNames(), QStringList{"Help.Wav"});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(documents().isEmpty());
        if (button == 1) {
            QCOMPARE(exports.entryList(QDir::Files), workbooks);
        } else {
            const int statements = int(m_target->lines().count(QStringLiteral(");")));
            QVERIFY2(statements >= 4 && statements < 12, qPrintable(QString::number(statements)));
        }
    }

    // The query editor's script: a leading empty line, row comments, the dialog's row
    // limit, the edited name; appended below the editor's text.
    void scriptIntoTheQueryEditor()
    {
        makeDialog(false);
        ui().edTitle->setText(QStringLiteral("EMP_COPY"));
        setMaximum(QStringLiteral("2"));
        click(ui().fcShapeBtn2);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        const QStringList lines = m_target->lines();
        QCOMPARE(lines.mid(0, 4), (QStringList{"select * from emp", "", "-- Row 1", "Insert Into EMP_COPY"}));
        QCOMPARE(lines.filter(QRegularExpression("^-- Row ")).size(), 2);
        QVERIFY(lines.contains(QStringLiteral("'SMITH', -- ename")));
        // The statements are collected in a list: the hidden scratch pane holds no copy.
        QVERIFY(m_scratch->toPlainText().isEmpty());
        QVERIFY(m_hostStatus.last().startsWith(QStringLiteral("Processing: Rows=3, Columns=10, Elapsed Time: ")));
        QVERIFY(!m_timer->isActive());
    }

    // The workbench's script: every row, no row comments; the scratch pane emptied and the
    // memo pane shown; progress in the dialog's own status bar.
    void scriptIntoTheWorkbench()
    {
        makeDialog(true);
        setMaximum(QStringLiteral("2"));
        click(ui().fcShapeBtn2);
        const QStringList lines = m_target->lines();
        QCOMPARE(lines.mid(0, 2), (QStringList{"select * from emp", "Insert Into EMP"}));
        QCOMPARE(lines.filter(QStringLiteral("Insert Into EMP")).size(), 14);
        QVERIFY(lines.filter(QRegularExpression("^-- Row ")).isEmpty());
        QVERIFY(m_scratch->toPlainText().isEmpty());
        QCOMPARE(m_memoPaneShown, 1);
        QVERIFY(m_hostStatus.isEmpty());
        QVERIFY(ui().fcStatusBar1->currentMessage().startsWith(QStringLiteral("Processing: Rows=15, Columns=70")));
    }

    // Once the script is in, the editor tells its listeners once that its text and line
    // count changed, and goes on telling them of what the user types. One Undo (the
    // window's command or the editor's key) takes the whole script back: the text, its
    // modified mark and its undo history as they were before.
    void scriptIsToldOnceAndUndoneWhole_data()
    {
        QTest::addColumn<bool>("workbench");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("query editor, Undo command") << false << false;
        QTest::newRow("query editor, Ctrl+Z") << false << true;
        QTest::newRow("workbench, Undo command") << true << false;
        QTest::newRow("workbench, Ctrl+Z") << true << true;
    }
    void scriptIsToldOnceAndUndoneWhole()
    {
        QFETCH(bool, workbench);
        QFETCH(bool, byKey);
        makeDialog(workbench);
        m_target->insertAt(QStringLiteral(" -- Ωμέγα, 日本"), 0, 17); // an edit the user can undo
        const QString before = m_target->text();
        const bool modifiedBefore = m_target->isModified();
        QSignalSpy textChanged(m_target.get(), &QsciScintilla::textChanged);
        QSignalSpy linesChanged(m_target.get(), &QsciScintilla::linesChanged);
        click(ui().fcShapeBtn2);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QVERIFY(m_target->lines().size() > 10);
        QCOMPARE(textChanged.size(), 1);
        QCOMPARE(linesChanged.size(), 1);
        QVERIFY(m_target->isModified());

        m_target->setFocus();
        QTest::keyClick(m_target.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(m_target.get(), QStringLiteral("x"));
        QTRY_COMPARE(textChanged.size(), 2);
        const auto undo = [&] {
            if (byKey)
                QTest::keyClick(m_target.get(), Qt::Key_Z, Qt::ControlModifier);
            else
                m_target->undo();
        };
        undo(); // the typed letter
        QVERIFY(m_target->text().endsWith(QStringLiteral(");\n\n")));
        undo(); // the script
        QTRY_COMPARE(m_target->text(), before);
        QCOMPARE(m_target->isModified(), modifiedBefore);
        undo(); // the user's edit before the script
        QCOMPARE(m_target->text(), QStringLiteral("select * from emp"));

        click(ui().fcShapeBtn2); // a script again, after the undone one
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QCOMPARE(m_target->lines().filter(QStringLiteral("Insert Into EMP")).size(), 14);
    }

    // The script leaves the editor's colouring and settings as they were, the text
    // coloured as the editor's own.
    void scriptKeepsTheEditorsLook_data() { bothHosts(); }
    void scriptKeepsTheEditorsLook()
    {
        QFETCH(bool, workbench);
        QVERIFY(m_target->setLexerByName(QStringLiteral("SQL")));
        m_target->setTabWidth(3);
        const long lexer = m_target->SendScintilla(QsciScintillaBase::SCI_GETLEXER);
        makeDialog(workbench);
        click(ui().fcShapeBtn2);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QCOMPARE(m_target->SendScintilla(QsciScintillaBase::SCI_GETLEXER), lexer);
        QCOMPARE(m_target->lexerName(), QStringLiteral("SQL"));
        QCOMPARE(m_target->tabWidth(), 3);
        QVERIFY(!m_target->isReadOnly());
        const QByteArray text = m_target->text().toUtf8();
        m_target->recolor();
        const auto styleAt = [&](const char *word) {
            const long at = text.indexOf(word);
            return at < 0 ? -1 : m_target->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(at));
        };
        QVERIFY(styleAt("select") > 0); // a keyword, not plain text
        QCOMPARE(styleAt("Insert"), styleAt("select"));
    }

    // Cancel while the script goes into the editor leaves the editor as it was, and the
    // dialog says the export was cancelled.
    void cancelWhileTheScriptGoesIn_data() { bothHosts(); }
    void cancelWhileTheScriptGoesIn()
    {
        QFETCH(bool, workbench);
        makeDialog(workbench);
        // The last row's progress is the last text before the script goes in: the click
        // waits for the window's next turn, which the script's transfer gives.
        m_statusShown = [this](const QString &text) {
            if (text.startsWith(QStringLiteral("Processing: Rows=15, Columns=70")))
                QTimer::singleShot(0, ui().fcShapeBtn3, [this] { click(ui().fcShapeBtn3); });
        };
        click(ui().fcShapeBtn2);
        QTRY_COMPARE(ui().fcStatusBar1->currentMessage(), QStringLiteral("The export was cancelled."));
        QCOMPARE(m_target->text(), QStringLiteral("select * from emp"));
        QVERIFY(!m_target->isUndoAvailable());
        QVERIFY(!m_target->isReadOnly());
        QCOMPARE(m_memoPaneShown, 0);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(ui().fcShapeBtn2->isEnabled());
        m_statusShown = nullptr;
        click(ui().fcShapeBtn2); // and the next one goes in whole
        QCOMPARE(m_target->lines().filter(QStringLiteral("Insert Into EMP")).size(), 14);
    }

    // The window answers while the script goes in, and its own commands may replace the
    // editor's text meanwhile (a file opened, a saved query picked, the workbench's pane
    // cleared): the script gives way, the text is the one that
    // replaced it, and a save writes that text alone.
    void replacingTheTextStopsTheScript_data()
    {
        QTest::addColumn<bool>("workbench");
        QTest::addColumn<QString>("replacement");
        for (const bool workbench : {false, true}) {
            const char *host = workbench ? "workbench, " : "query editor, ";
            for (const char *way : {"file opened", "text set", "cleared"})
                QTest::newRow(qPrintable(host + QString::fromLatin1(way))) << workbench << QString::fromLatin1(way);
        }
    }
    void replacingTheTextStopsTheScript()
    {
        QFETCH(bool, workbench);
        QFETCH(QString, replacement);
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("opened.sql"));
        const QByteArray fileBytes = QStringLiteral("select '日本' from dual -- Ω\r\n").toUtf8();
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(fileBytes) == fileBytes.size());
        }
        makeDialog(workbench);
        QString expected;
        if (replacement == QLatin1String("file opened")) {
            expected = QStringLiteral("select '日本' from dual -- Ω\n");
        } else if (replacement == QLatin1String("text set")) {
            expected = QStringLiteral("select * from dept");
        }
        bool replaced = false;
        m_statusShown = [&](const QString &text) {
            if (!text.startsWith(QStringLiteral("Processing: Rows=15, Columns=70")))
                return;
            QTimer::singleShot(0, m_target.get(), [&] {
                QVERIFY(m_target->isReadOnly()); // the script is going in
                if (replacement == QLatin1String("file opened"))
                    m_target->loadFromFile(file);
                else if (replacement == QLatin1String("text set"))
                    m_target->setText(expected);
                else
                    m_target->clear();
                replaced = true;
            });
        };
        click(ui().fcShapeBtn2);
        QTRY_VERIFY(replaced);
        m_statusShown = nullptr;
        QCOMPARE(m_target->text(), expected);
        QCOMPARE(ui().fcStatusBar1->currentMessage(), QStringLiteral("The export was cancelled."));
        QVERIFY(!m_target->isReadOnly());
        QCOMPARE(m_memoPaneShown, 0);
        if (replacement == QLatin1String("file opened")) {
            QCOMPARE(m_target->fileName(), file);
            m_target->saveToFile(m_target->fileName());
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), fileBytes);
        }
        click(ui().fcShapeBtn2); // the next script goes in after the new text
        QVERIFY(m_target->text().startsWith(expected));
        QCOMPARE(m_target->lines().filter(QStringLiteral("Insert Into EMP")).size(), 14);
    }

    // Cancel while the workbook is written (its rows all read) leaves no file and opens
    // nothing, and the dialog says the export was cancelled.
    void cancelWhileTheWorkbookIsWritten_data() { bothHosts(); }
    void cancelWhileTheWorkbookIsWritten()
    {
        QFETCH(bool, workbench);
        makeDialog(workbench);
        const QDir exports(m_home.filePath("Documents/Vandrel Exports"));
        const QStringList workbooks = exports.entryList(QDir::Files);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        // The last row's progress is the last text before the workbook is written.
        m_statusShown = [this](const QString &text) {
            if (text.startsWith(QStringLiteral("Processing: Rows=16, Columns=70")))
                QTimer::singleShot(0, ui().fcShapeBtn3, [this] { click(ui().fcShapeBtn3); });
        };
        click(ui().fcShapeBtn1);
        QTRY_COMPARE(ui().fcStatusBar1->currentMessage(), QStringLiteral("The export was cancelled."));
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QVERIFY(documents().isEmpty());
        QCOMPARE(exports.entryList(QDir::Files | QDir::Hidden), workbooks);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(ui().fcShapeBtn1->isEnabled());
    }

    // A worksheet needs a column: with none checked, Excel says so and writes nothing.
    // (The script writes every column, checked or not.)
    void workbookOfNoColumnIsRefused()
    {
        makeDialog(true);
        const QDir exports(m_home.filePath("Documents/Vandrel Exports"));
        const QStringList workbooks = exports.entryList(QDir::Files);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        click(ui().fcShapeBtn1);
        QCOMPARE(m_messages.texts(), QStringList{"No column is checked: check the columns to export."});
        QVERIFY(documents().isEmpty());
        QCOMPARE(exports.entryList(QDir::Files), workbooks);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_timer->isActive());
        m_messages.shown.clear();
        click(ui().fcShapeBtn2);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QCOMPARE(m_target->lines().filter(QStringLiteral("Insert Into EMP")).size(), 14);
    }

    // The workbench opens its one dialog again for each export: what it shows then is the
    // new opening's (no ticks, an unticked box, no status of the last export), and an
    // export writes the columns it shows ticked.
    void reopenedDialogExportsWhatItShowsTicked()
    {
        makeDialog(true);
        QTest::mouseClick(ui().cbSelectAll, Qt::LeftButton);
        click(ui().fcShapeBtn1);
        QCOMPARE(documents().size(), 1);
        QVERIFY(!ui().fcStatusBar1->currentMessage().isEmpty());
        m_dialog->hide();

        m_dialog->ExportSetup(m_grid.get(), nullptr, QStringLiteral("EMP"), true);
        m_dialog->show();
        QCOMPARE(ui().cbSelectAll->isChecked(), false);
        QCOMPARE(m_dialog->checkedColumns(), QList<bool>(5, false));
        QCOMPARE(ui().fcStatusBar1->currentMessage(), QString());
        checkColumn(QStringLiteral("HIREDATE"));
        click(ui().fcShapeBtn1);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QCOMPARE(documents().size(), 2);
        const auto cells = SheetReader(documents().last()).cells();
        QCOMPARE(cells.value("A1").value, QStringLiteral("HIREDATE"));
        QVERIFY(!cells.contains("B1"));
        QVERIFY(cells.contains("A15"));
    }

    // A second script starts below the first one's end, after the empty line each
    // statement ends with.
    void secondScriptKeepsTheEmptyLine_data() { bothHosts(); }
    void secondScriptKeepsTheEmptyLine()
    {
        QFETCH(bool, workbench);
        makeDialog(workbench);
        setMaximum(QStringLiteral("1"));
        click(ui().fcShapeBtn2);
        click(ui().fcShapeBtn2);
        const QStringList lines = m_target->lines();
        QList<int> statementEnds;
        for (int k = 0; k < lines.size(); ++k)
            if (lines[k] == QLatin1String(");"))
                statementEnds << k;
        QVERIFY(statementEnds.size() >= 2);
        const int firstEnd = statementEnds.first();
        QCOMPARE(lines.value(firstEnd + 1), QString());
        const QString next = workbench ? QStringLiteral("Insert Into EMP") : QString();
        QCOMPARE(lines.value(firstEnd + 2), next);
    }

    // A data set reopened with other fields refills the list, unchecked; the same fields
    // keep the user's checks.
    void newStatementRefillsTheList()
    {
        makeDialog(false);
        checkColumn(QStringLiteral("ENAME"));
        openGrid(EmpQuery + QStringLiteral(" desc"));
        QCOMPARE(m_dialog->checkedColumns(), (QList<bool>{false, true, false, false, false}));
        openGrid(QStringLiteral("select deptno, dname from dept"));
        QCOMPARE(listed(), (QStringList{"DEPTNO=Number", "DNAME=VarChar2"}));
    }

    // While the host's statement runs, Excel and SQL cannot be pressed.
    void hostStatementRunning()
    {
        makeDialog(false);
        m_dialog->hostRunningChanged(true);
        QVERIFY(!ui().fcShapeBtn1->isEnabled());
        QVERIFY(!ui().fcShapeBtn2->isEnabled());
        QVERIFY(ui().fcShapeBtn3->isEnabled());
        m_dialog->hostRunningChanged(false);
        QVERIFY(ui().fcShapeBtn1->isEnabled() && ui().fcShapeBtn2->isEnabled());
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("workbench");
        QTest::addColumn<bool>("openTransaction");
        QTest::addColumn<int>("breaks");
        QTest::addColumn<bool>("keepsWorkbookExport");
        QTest::newRow("query editor") << false << true << 0 << true;
        QTest::newRow("workbench") << true << false << 0 << false;
        QTest::newRow("workbench, open transaction") << true << true << 1 << false;
    }
    // Cancel closes; the workbench's first breaks a statement with an open transaction
    // and forgets the last worksheet export, and a second Cancel does nothing further.
    void cancel()
    {
        QFETCH(bool, workbench);
        QFETCH(bool, openTransaction);
        QFETCH(int, breaks);
        QFETCH(bool, keepsWorkbookExport);
        makeDialog(workbench);
        checkColumn(QStringLiteral("ENAME"));
        click(ui().fcShapeBtn1);
        QVERIFY(m_dialog->ExcelObject());
        if (openTransaction)
            m_session->execute(QStringLiteral("update emp set sal = sal where empno = 7369"));
        click(ui().fcShapeBtn3);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_breaks, breaks);
        QCOMPARE(m_dialog->ExcelObject() != nullptr, keepsWorkbookExport);
        m_dialog->show();
        click(ui().fcShapeBtn3);
        QCOMPARE(m_breaks, breaks * 2);
        if (openTransaction)
            m_session->rollback();
    }
};

QTEST_MAIN(TestExportDialog)
#include "test_export_dialog.moc"
