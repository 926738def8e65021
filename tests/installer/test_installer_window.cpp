// The installer's window on the demo database, driven through its widgets: start-up and
// logon, the lists, the settings, the three steps (the demo refuses the account and
// grant statements with its own message), the notes, printing and the revoke at close.
#include "InstallerRig.h"
#include "RecordingStatements.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "settings/SettingsRoutines.h"
#include "shell/LogonController.h"
#include "support/DemoLogon.h"
#include "dbwidgets/LogonDialog.h"
#include "support/SettingsChecks.h"
#include "widgets/Colors.h"
#include "widgets/ShapeButton.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QTest>

using vandrel::MessageService;

namespace {

const QString StartMessage = QStringLiteral(
    "You must Login as SYS to run this database installation - DBA Priviledges are required for this install.\n\n"
    "Failure to Connect as SYS will HALT this installation program (Vandrel_Administrator.exe)");
const QString RefusedCreate =
    QStringLiteral("Error: CREATE USER cannot run on the demo database: it needs an Oracle database.");
const QString RefusedGrant = QStringLiteral("Error: GRANT cannot run on the demo database: it needs an Oracle database.");

QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int row = 0; row < combo->count(); ++row)
        list.append(combo->itemText(row));
    return list;
}

QString readLocalText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QStringLiteral("<missing>");
}

// Fills steps 1 and 2 as the user would for a complete install into KRV2.
void fillSteps(InstallerRig &rig)
{
    Ui::TfrmAdministrator &ui = rig.ui();
    typeInto(ui.cbArvenmoorUser, QStringLiteral("krv2"));
    chooseFromList(ui.cbDataTblSpace, QStringLiteral("KRVD"));
    chooseFromList(ui.cbIndxTblSpace, QStringLiteral("KRVX"));
    chooseFromList(ui.cbTempTblSpace, QStringLiteral("TEMP"));
    QTest::keyClicks(ui.edAppsPassword, QStringLiteral("apps"));
    QTest::keyClicks(ui.edImpExeFile, QStringLiteral("/opt/oracle/bin/imp"));
}

} // namespace

class TestInstallerWindow : public QObject {
    Q_OBJECT
private slots:
    // First run: the warning, the logon as SYS, the caption, the lists and the
    // defaults (the tablespaces stay empty: filling the controls chooses nothing).
    void startsWithTheLogonAndTheDefaults()
    {
        InstallerRig rig;
        QVERIFY(rig.window().started());
        QCOMPARE(rig.messages.shown.size(), 1);
        QCOMPARE(rig.messages.shown.first().kind, MessageService::Kind::Information);
        QCOMPARE(rig.messages.shown.first().text, StartMessage);
        QCOMPARE(rig.window().windowTitle(), QStringLiteral("Vandrel Administrator - Connected to demo as SYS"));
        Ui::TfrmAdministrator &ui = rig.ui();
        QCOMPARE(ui.PageControl1->currentIndex(), 0);
        QVERIFY(!ui.PageControl1->tabBar()->isVisible());
        for (QComboBox *users : {ui.cbArvenmoorUser, ui.cbAppsUser, ui.cbQueryUser})
            QVERIFY(items(users).contains(QStringLiteral("KRV")) && items(users).contains(QStringLiteral("SYS")));
        for (QComboBox *spaces : {ui.cbDataTblSpace, ui.cbIndxTblSpace, ui.cbTempTblSpace, ui.cbQueryDataTblSpace,
                                  ui.cbQueryTempTblSpace})
            QVERIFY(items(spaces).contains(QStringLiteral("KRVD")) && items(spaces).contains(QStringLiteral("TEMP")));
        QCOMPARE(ui.cbAppsUser->currentText(), QStringLiteral("APPS"));
        QCOMPARE(ui.cbArvenmoorUser->currentText(), QStringLiteral("KRV"));
        QCOMPARE(ui.cbQueryUser->currentText(), QStringLiteral("KRV_QUERY"));
        QCOMPARE(ui.edPassword->text(), QStringLiteral("WBZ"));
        QCOMPARE(ui.edQueryPassword->text(), QStringLiteral("TOVLE"));
        QVERIFY(ui.edAppsPassword->text().isEmpty());
        QVERIFY(ui.cbDataTblSpace->currentText().isEmpty() && ui.cbTempTblSpace->currentText().isEmpty());
        for (QLineEdit *secret : {ui.edPassword, ui.edAppsPassword, ui.edQueryPassword})
            QCOMPARE(secret->echoMode(), QLineEdit::Password);
        QCOMPARE(ui.cbArvenmoorUser->toolTip(), QStringLiteral("Arvenmoor Schema [Example: KRV]"));
        QCOMPARE(ui.cbIndxTblSpace->toolTip(), QStringLiteral("Index Tablespace (Needs < 25Meg)"));
    }

    // A cancelled logon: the terminate message, no window, nothing written.
    void cancelledLogonEndsTheProgram()
    {
        InstallerRig rig{QString()};
        QVERIFY(!rig.window().started());
        QCOMPARE(rig.messages.texts(),
                 (QStringList{StartMessage, "This program will now Terminate. Please have a DBA run "
                                            "\"Vandrel_Administrator.exe\" to complete the installation."}));
        QCOMPARE(rig.messages.shown.last().kind, MessageService::Kind::Error);
        rig.closeWindow();
        QCOMPARE(rig.storedString(QStringLiteral("Arvenmoor User")), QStringLiteral("<missing>"));
    }

    // Choosing an existing account fills its tablespaces; a typed unknown name and a
    // change of the Applications account change nothing else.
    void accountChoiceFillsItsTablespaces()
    {
        InstallerRig rig;
        Ui::TfrmAdministrator &ui = rig.ui();
        chooseFromList(ui.cbArvenmoorUser, QStringLiteral("SCOTT"));
        QCOMPARE(ui.cbDataTblSpace->currentText(), QStringLiteral("USERS"));
        QCOMPARE(ui.cbTempTblSpace->currentText(), QStringLiteral("TEMP"));
        QVERIFY(ui.cbIndxTblSpace->currentText().isEmpty());
        chooseFromList(ui.cbDataTblSpace, QStringLiteral("KRVD"));
        typeInto(ui.cbArvenmoorUser, QStringLiteral("NOBODY"));
        chooseFromList(ui.cbAppsUser, QStringLiteral("APPLSYS"));
        QCOMPARE(ui.cbDataTblSpace->currentText(), QStringLiteral("KRVD"));
        typeInto(ui.cbQueryUser, QStringLiteral("apps"));
        QCOMPARE(ui.cbQueryDataTblSpace->currentText(), QStringLiteral("APPS_TS"));
        QCOMPARE(ui.cbQueryTempTblSpace->currentText(), QStringLiteral("TEMP"));
    }

    // Step 1 on the demo: the engine refuses CREATE USER with its own message; the
    // caption stays at the stage reached. A bad name is refused by its field's label first.
    void stepOneIsRefusedByTheDemo()
    {
        InstallerRig rig;
        Ui::TfrmAdministrator &ui = rig.ui();
        clickButton(ui.btnCreateUser); // tablespaces empty: nothing at all
        QCOMPARE(rig.messages.shown.size(), 1);
        chooseFromList(ui.cbDataTblSpace, QStringLiteral("KRVD"));
        chooseFromList(ui.cbIndxTblSpace, QStringLiteral("KRVX"));
        typeInto(ui.cbTempTblSpace, QStringLiteral("TEMP SPACE"));
        clickButton(ui.btnCreateUser);
        QCOMPARE(rig.messages.shown.size(), 2);
        QVERIFY2(rig.messages.shown.last().text.startsWith(QStringLiteral("Error: Temporary TableSpace \"TEMP SPACE\"")),
                 qPrintable(rig.messages.shown.last().text));
        QCOMPARE(rig.window().windowTitle(), QStringLiteral("Vandrel Administrator - Connected to demo as SYS"));

        chooseFromList(ui.cbTempTblSpace, QStringLiteral("TEMP"));
        clickButton(ui.btnCreateUser);
        QCOMPARE(rig.messages.shown.last().text, RefusedCreate);
        QCOMPARE(rig.messages.shown.last().kind, MessageService::Kind::Error);
        QCOMPARE(rig.window().windowTitle(), QStringLiteral("Vandrel Administrator - Creating Schema KRV"));
    }

    // Step 2 on the demo: the batch file is written, the DBA grant is refused by the
    // engine, SQL*Plus is not started, nothing is revoked at close.
    void stepTwoWritesTheBatchFileAndIsRefusedByTheDemo()
    {
        InstallerRig rig;
        Ui::TfrmAdministrator &ui = rig.ui();
        clickButton(ui.RightButton1);
        QCOMPARE(ui.PageControl1->currentIndex(), 1);
        clickButton(ui.btnCreateObjects);
        QCOMPARE(rig.messages.shown.last().text, QStringLiteral("You must Specify an Executable for Oracle Import."));
        fillSteps(rig);
        const QString caption = rig.window().windowTitle();
        clickButton(ui.btnCreateObjects);
        QCOMPARE(rig.messages.shown.last().text, RefusedGrant);
        QCOMPARE(readLocalText(QDir(rig.sqlFolder()).filePath(QStringLiteral("import_krv.bat"))),
                 QStringLiteral("@Echo Off\r\n\"/opt/oracle/bin/imp\" UserId=krv2@demo Buffer=8192000 File=krv.dmp Grants=N "
                                "Indexes=N Log=import_log.wri Commit=Y FROMUSER=KRV TOUSER=krv2 IGNORE=Y\r\n\r\nPause\r\n"));
        QVERIFY(rig.processes.started.isEmpty());
        QCOMPARE(rig.window().windowTitle(), caption);
        QVERIFY(!rig.window().DbaGranted());
    }

    // Step 2's checks come before anything is written: the empty Applications password
    // and a path with a quote are refused by their fields.
    void stepTwoRefusesBadInputBeforeWriting_data()
    {
        QTest::addColumn<QString>("appsPassword");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty APPS password") << "" << "imp" << "Error: APPS Password is empty";
        QTest::newRow("quote in the path") << "apps" << "im\"p" << "Error: Import Executable \"im\"p\"";
    }
    void stepTwoRefusesBadInputBeforeWriting()
    {
        QFETCH(QString, appsPassword);
        QFETCH(QString, executable);
        QFETCH(QString, message);
        InstallerRig rig;
        Ui::TfrmAdministrator &ui = rig.ui();
        RecordingStatements road;
        rig.window().setStatementRunner(&road);
        chooseFromList(ui.cbDataTblSpace, QStringLiteral("KRVD"));
        chooseFromList(ui.cbIndxTblSpace, QStringLiteral("KRVX"));
        clickButton(ui.RightButton1);
        QTest::keyClicks(ui.edAppsPassword, appsPassword);
        QTest::keyClicks(ui.edImpExeFile, executable);
        clickButton(ui.btnCreateObjects);
        QVERIFY2(rig.messages.shown.last().text.startsWith(message), qPrintable(rig.messages.shown.last().text));
        QVERIFY(!QFile::exists(QDir(rig.sqlFolder()).filePath(QStringLiteral("import_krv.bat"))));
        QVERIFY(road.statements.isEmpty());
        QVERIFY(rig.processes.started.isEmpty());
    }

    // A log deep in the folders is wider than the step's field: the field shows the log's
    // file name on one line (step 3's wide field the caption too, the folders cut in the
    // middle), and its tool tip the whole path.
    void longLogPathStaysReadable()
    {
        InstallerRig rig(QStringLiteral("SYS"), true,
                         QStringLiteral("Program Files/Arvenmoor Consultants Inc/Vandrel Series/Release 11i/"
                                        "Administrator Installation of the Vandrel Series for Oracle Applications"));
        Ui::TfrmAdministrator &ui = rig.ui();
        RecordingStatements road;
        rig.window().setStatementRunner(&road);
        clickButton(ui.RightButton1);
        fillSteps(rig);
        clickButton(ui.btnCreateObjects);
        clickButton(ui.RightButton2);
        chooseFromList(ui.cbQueryDataTblSpace, QStringLiteral("USERS"));
        chooseFromList(ui.cbQueryTempTblSpace, QStringLiteral("TEMP"));
        clickButton(ui.fcShapeBtn1);
        QCOMPARE(rig.processes.started.size(), 2);
        const QList<QPair<QLabel *, QString>> fields{{ui.edScriptLog2, rig.processes.started.first().outputFile},
                                                     {ui.edScriptLog3, rig.processes.started.last().outputFile}};
        for (const auto &[field, log] : fields) {
            const QString whole = QStringLiteral("SQL*Plus log: ") + QDir::toNativeSeparators(log);
            QVERIFY(!field->isHidden());
            QCOMPARE(field->toolTip(), whole);
            const QString shown = field->text();
            QVERIFY2(shown != whole && shown.contains(QChar(0x2026)), qPrintable(shown)); // cut
            if (field == ui.edScriptLog3)
                QVERIFY2(shown.startsWith(QStringLiteral("SQL*Plus log: /")), qPrintable(shown));
            QVERIFY2(shown.endsWith(QStringLiteral("/Install/Sql/") + QFileInfo(log).fileName()), qPrintable(shown));
            // One line, whole in the field.
            QVERIFY(field->fontMetrics().horizontalAdvance(shown) <= field->contentsRect().width());
            QVERIFY(field->fontMetrics().height() <= field->contentsRect().height());
        }
    }

    // Steps 2 and 3 as a real database takes them (recorded): the grants, the caption,
    // the two SQL*Plus starts without a password in their arguments; at close the DBA
    // right of this run is revoked and the settings saved, without any password.
    void stepsTwoAndThreeStartSqlPlusAndCloseRevokes()
    {
        InstallerRig rig;
        Ui::TfrmAdministrator &ui = rig.ui();
        RecordingStatements road;
        rig.window().setStatementRunner(&road);
        clickButton(ui.RightButton1);
        fillSteps(rig);
        clickButton(ui.btnCreateObjects);
        QCOMPARE(road.statements, (QStringList{"Grant DBA To krv2", "Grant Select on sys.v_$sesstat \nTo   APPS"}));
        QCOMPARE(road.lookups, QStringList{"KRV2"});
        QCOMPARE(rig.processes.started.size(), 1);
        const vandrel::ProgramStart objects = rig.processes.started.first();
        // The step's page names the log SQL*Plus writes, since SQL*Plus shows nothing itself
        // (the fixed-size window's caption cut it).
        QCOMPARE(QFileInfo(objects.outputFile).fileName(), QStringLiteral("cr8_krv_objects.log"));
        QCOMPARE(QFileInfo(objects.outputFile).dir().canonicalPath(), QDir(rig.sqlFolder()).canonicalPath());
        QCOMPARE(rig.window().windowTitle(),
                 QStringLiteral("Vandrel Administrator - Creating Database Objects, Please WAIT before press NEXT"));
        QVERIFY(ui.edScriptLog2->isVisibleTo(ui.TabSheet2));
        QCOMPARE(ui.edScriptLog2->toolTip(),
                 QStringLiteral("SQL*Plus log: ") + QDir::toNativeSeparators(objects.outputFile));
        QCOMPARE(objects.program, QStringLiteral("sqlplus"));
        QCOMPARE(objects.arguments, (QStringList{"-s", "/nolog"}));
        QCOMPARE(QDir(objects.workingFolder).canonicalPath(), QDir(rig.sqlFolder()).canonicalPath());
        QCOMPARE(*objects.standardInput,
                 QStringLiteral("CONNECT krv2/WBZ@demo\n@cr8_krv_objects.sql KRV2 WBZ APPS apps KRVD KRVX DEMO\nEXIT\n"));

        clickButton(ui.RightButton2);
        QCOMPARE(ui.PageControl1->currentIndex(), 2);
        chooseFromList(ui.cbQueryDataTblSpace, QStringLiteral("USERS"));
        chooseFromList(ui.cbQueryTempTblSpace, QStringLiteral("TEMP"));
        clickButton(ui.fcShapeBtn1);
        QCOMPARE(rig.processes.started.size(), 2);
        QCOMPARE(QFileInfo(rig.processes.started.last().outputFile).fileName(), QStringLiteral("cr8_krv_role.log"));
        QCOMPARE(rig.window().windowTitle(),
                 QStringLiteral("Vandrel Administrator - Creating Database Objects, Please WAIT before press NEXT"));
        QVERIFY(ui.edScriptLog3->isVisibleTo(ui.TabSheet3));
        QCOMPARE(ui.edScriptLog3->toolTip(),
                 QStringLiteral("SQL*Plus log: ") + QDir::toNativeSeparators(rig.processes.started.last().outputFile));
        QCOMPARE(*rig.processes.started.last().standardInput,
                 QStringLiteral("CONNECT SYS/demo1@demo AS SYSDBA\n@cr8_krv_role.sql SYS demo1 KRV2 WBZ APPS apps "
                                "KRV_QUERY TOVLE USERS TEMP DEMO\nEXIT\n"));
        for (const vandrel::ProgramStart &start : rig.processes.started)
            QVERIFY(!start.arguments.join(u' ').contains(QStringLiteral("WBZ")));

        // The combo names another account by now: the revoke still goes to KRV2.
        typeInto(ui.cbArvenmoorUser, QStringLiteral("SCOTT"));
        road.statements.clear();
        rig.closeWindow();
        QCOMPARE(road.statements, QStringList{"Revoke DBA\nFrom KRV2"});
        QCOMPARE(rig.storedString(QStringLiteral("Arvenmoor User")), QStringLiteral("SCOTT"));
        QCOMPARE(rig.storedString(QStringLiteral("Query Data Tablespace")), QStringLiteral("USERS"));
        QCOMPARE(rig.storedString(QStringLiteral("Import Executable")), QStringLiteral("/opt/oracle/bin/imp"));
        QCOMPARE(rig.storedString(QStringLiteral("Username")), QStringLiteral("Sys"));
        const auto found = vandrel::testing::findStoredPasswordsInSettings({"WBZ1", "TOVLE", "demo1", "apps"});
        QVERIFY2(found.isEmpty(), qPrintable(vandrel::testing::describeFindings(found)));
    }

    // A batch file that cannot be written stops step 2 before any grant or start.
    void unwritableBatchFileStopsStepTwo()
    {
        InstallerRig rig;
        RecordingStatements road;
        rig.window().setStatementRunner(&road);
        QVERIFY(QDir(rig.sqlFolder()).mkdir(QStringLiteral("import_krv.bat"))); // a folder in its place
        clickButton(rig.ui().RightButton1);
        fillSteps(rig);
        clickButton(rig.ui().btnCreateObjects);
        QVERIFY2(rig.messages.shown.last().text.contains(QStringLiteral("import_krv.bat")),
                 qPrintable(rig.messages.shown.last().text));
        QVERIFY(road.statements.isEmpty());
        QVERIFY(rig.processes.started.isEmpty());
        QVERIFY(!rig.window().DbaGranted());
    }

    // A revoke refused at close is shown, and the settings are saved all the same.
    void refusedRevokeAtCloseStillSaves()
    {
        InstallerRig rig;
        RecordingStatements road;
        rig.window().setStatementRunner(&road);
        clickButton(rig.ui().RightButton1);
        fillSteps(rig);
        clickButton(rig.ui().btnCreateObjects);
        QVERIFY(rig.window().DbaGranted());
        road.refuse = road.statements.size() + 1;
        rig.closeWindow();
        QCOMPARE(road.statements.last(), QStringLiteral("Revoke DBA\nFrom KRV2"));
        QCOMPARE(rig.messages.shown.last().text, QStringLiteral("Error: ORA-01031: insufficient privileges"));
        QCOMPARE(rig.storedString(QStringLiteral("Arvenmoor User")), QStringLiteral("krv2"));
    }

    // The values come back at the next start, from the key of the database logged on to.
    void settingsComeBackPerDatabase()
    {
        InstallerRig rig;
        chooseFromList(rig.ui().cbIndxTblSpace, QStringLiteral("KRVX"));
        typeInto(rig.ui().cbAppsUser, QStringLiteral("APPS2"));
        rig.closeWindow();
        QCOMPARE(rig.storedString(QStringLiteral("Indx Tablespace")), QStringLiteral("KRVX"));

        vandrel::LogonController::setDefaultLogonPrompt([](vandrel::LogonDialog &dialog) {
            return vandrel::testing::answerLogon(dialog, QStringLiteral("SYS"));
        });
        installer::TfrmAdministrator again;
        vandrel::LogonController::setDefaultLogonPrompt({});
        QCOMPARE(again.form().cbIndxTblSpace->currentText(), QStringLiteral("KRVX"));
        QCOMPARE(again.form().cbAppsUser->currentText(), QStringLiteral("APPS2"));
        QVERIFY(again.form().cbDataTblSpace->currentText().isEmpty());
    }

    // SQL*Plus that cannot start is reported with the program's name.
    void sqlPlusThatCannotStartIsReported()
    {
        InstallerRig rig;
        rig.processes.failingPrograms = {QStringLiteral("sqlplus")};
        clickButton(rig.ui().RightButton1);
        clickButton(rig.ui().RightButton2);
        chooseFromList(rig.ui().cbQueryDataTblSpace, QStringLiteral("USERS"));
        chooseFromList(rig.ui().cbQueryTempTblSpace, QStringLiteral("TEMP"));
        QTest::keyClicks(rig.ui().edAppsPassword, QStringLiteral("apps"));
        clickButton(rig.ui().fcShapeBtn1);
        QCOMPARE(rig.messages.shown.last().kind, MessageService::Kind::Error);
        QVERIFY2(rig.messages.shown.last().text.contains(QStringLiteral("sqlplus")),
                 qPrintable(rig.messages.shown.last().text));
    }

    // The notes load on Next; without them step 1 stays, with the file's error.
    void notesLoadOnNext()
    {
        {
            InstallerRig rig;
            clickButton(rig.ui().RightButton1);
            QCOMPARE(rig.ui().PageControl1->currentIndex(), 1);
            QVERIFY(rig.ui().RichEdit1->toPlainText().contains(QStringLiteral("Vandrel Series Install Notes")));
            clickButton(rig.ui().LeftButton1);
            QCOMPARE(rig.ui().PageControl1->currentIndex(), 0);
        }
        InstallerRig bare(QStringLiteral("SYS"), false);
        clickButton(bare.ui().RightButton1);
        QCOMPARE(bare.ui().PageControl1->currentIndex(), 0);
        QVERIFY2(bare.messages.shown.last().text.contains(QStringLiteral("Install.rtf")),
                 qPrintable(bare.messages.shown.last().text));
    }

    // Print: the notes go to the chosen printer under the job title.
    void printsTheNotes()
    {
        InstallerRig rig;
        clickButton(rig.ui().RightButton1);
        const QString pdf = QDir(rig.folder()).filePath(QStringLiteral("notes.pdf"));
        QString jobName;
        rig.window().setPrinterChoice([&](QPrinter &printer) {
            jobName = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        clickButton(rig.ui().BtnPrint);
        QCOMPARE(jobName, QStringLiteral("Vandrel Series Install"));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(20000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Install Notes")));
    }

    // Information opens the help page.
    void informationOpensTheHelpPage()
    {
        InstallerRig rig;
        clickButton(rig.ui().btnInformation);
        QCOMPARE(rig.processes.documents.size(), 1);
        QVERIFY(rig.processes.documents.first().endsWith(QStringLiteral("Html/Administrator.htm")));
    }

    // The colours under the mouse and after it.
    // Every text fits its control at the window's font (measured, not in fixed pixels): a
    // one-line label is as wide as its text, a wrapped one as high as its lines, and a
    // label in a group box keeps its text inside the box's frame.
    void textsFitTheirControls()
    {
        InstallerRig rig;
        rig.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
        for (QLabel *label : rig.window().findChildren<QLabel *>()) {
            if (label->text().isEmpty() || label->objectName().startsWith(QStringLiteral("lblTitle")))
                continue;
            const QString name = label->objectName() + QStringLiteral(" \"") + label->text() + u'"';
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
            else
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
            if (auto *box = qobject_cast<QGroupBox *>(label->parentWidget())) {
                const int textLeft = label->alignment() & Qt::AlignRight
                    ? label->geometry().right() + 1 - label->sizeHint().width()
                    : label->geometry().left();
                QVERIFY2(textLeft > box->contentsRect().left(), qPrintable(name));
            }
        }
    }

    void hoverColours_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<quint32>("caption");
        QTest::addColumn<quint32>("captionAfter");
        QTest::newRow("arrow") << "RightButton1" << quint32(0xFFFFFF) << quint32(0x000000);
        QTest::newRow("information") << "btnInformation" << quint32(0x00FF00) << quint32(0x0000FF);
        QTest::newRow("action") << "btnCreateUser" << quint32(0x00FF00) << quint32(0x0000FF);
        QTest::newRow("print") << "BtnPrint" << quint32(0xFF0000) << quint32(0x000000);
    }
    void hoverColours()
    {
        QFETCH(QString, button);
        QFETCH(quint32, caption);
        QFETCH(quint32, captionAfter);
        InstallerRig rig;
        auto *shape = rig.window().findChild<vandrel::ShapeButton *>(button);
        QVERIFY(shape);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(shape, &enter);
        QCOMPARE(vandrel::bgrFromColor(shape->captionColor()), caption);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(shape, &leave);
        QCOMPARE(vandrel::bgrFromColor(shape->captionColor()), captionAfter);
    }
};

QTEST_MAIN(TestInstallerWindow)
#include "test_installer_window.moc"
