// Pictures of the query editor at work, for review: started with the suite's command line
// "APPS "" demo file.sql" and the password in VANDREL_PASSWORD, a statement with two bind
// variables asked, run and asked again with the remembered values, a statement with an
// error, and the pages whose commands come later. Not a test: run it by hand with an output folder (the current folder by default):
//
//   QT_QPA_PLATFORM=offscreen build/shots/query_screenshots /tmp/shots
//
// It drives the program's own classes the way main() does; dialogs are answered by timers.
#include "DataModule.h"
#include "shell/ProgramCommandLine.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SQLFormUi.h"
#include "StatementRunner.h"
#include "apperror/GuardedApplication.h"
#include "bindvars/ParamEditor.h"
#include "editor/MemoEditor.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString g_folder;

void save(const QPixmap &picture, const QString &name)
{
    const QString path = QDir(g_folder).filePath(name);
    if (!picture.save(path))
        qFatal("cannot write %s", qPrintable(path));
    qInfo("%s", qPrintable(path));
}

// A widget's picture under a plain title bar with its caption (a grab has no frame).
QPixmap framed(QWidget &widget)
{
    constexpr int TitleHeight = 24;
    const QPixmap content = widget.grab();
    QPixmap picture(content.width() + 2, content.height() + TitleHeight + 1);
    picture.fill(QColor(0x3c, 0x4a, 0x5c));
    QPainter painter(&picture);
    painter.drawPixmap(1, TitleHeight, content);
    QFont font = widget.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, picture.width() - 16, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     widget.windowTitle());
    return picture;
}

// The window with a dialog drawn over its centre, as the screen shows them.
QPixmap withDialog(QWidget &window, QWidget &dialog)
{
    QPixmap picture = framed(window);
    const QPixmap over = framed(dialog);
    QPainter painter(&picture);
    const QPoint at((picture.width() - over.width()) / 2, (picture.height() - over.height()) / 3);
    painter.fillRect(QRect(at + QPoint(4, 4), over.size()), QColor(0, 0, 0, 60)); // a shadow
    painter.drawPixmap(at, over);
    return picture;
}

void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits for the statement started last to complete.
void waitForCompletion(query::TSQLForm &window)
{
    QSignalSpy running(&window.runner(), &query::StatementRunner::runningChanged);
    while (window.runner().isRunning())
        running.wait(100);
    settle();
}

// Answers the next error box: the picture first, then OK.
void answerNextMessageBox(query::TSQLForm &window, const QString &name)
{
    auto *timer = new QTimer(&window);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, &window, [timer, &window, name] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        settle();
        save(withDialog(window, *box), name);
        box->accept();
    });
    timer->start();
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Query Vandrel"));
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);

    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QFile file(QStringLiteral("file.sql"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write file.sql");
    file.write("select empno, ename, job, sal, hiredate\r\n"
               "  from scott.emp\r\n"
               " where deptno = :DEPT\r\n"
               "   and hiredate >= :HIRED\r\n"
               " order by hiredate\r\n");
    file.close();

    // As main() receives it: Query_Vandrel APPS "" demo file.sql, the password beside it.
    qputenv(vandrel::PasswordVariable, "demo-password");
    vandrel::ProgramCommandLine commandLine =
        vandrel::ProgramCommandLine::fromProgramArguments({QStringLiteral("APPS"), QString(), QStringLiteral("demo"),
                                                       QStringLiteral("file.sql")});
    vandrel::takePasswordFromEnvironment(commandLine);

    query::TdmMain dataModule;
    query::TSQLForm window(dataModule, commandLine);
    window.show();
    settle(300);
    save(framed(window), QStringLiteral("01-started-connected-file-loaded.png"));

    Ui::SQLForm &ui = window.form();
    querytest::BindDialogDriver ask([&window](TfrmParamEditor &dialog) {
        querytest::setBindRow(dialog, QStringLiteral("DEPT"), 1, QStringLiteral("30"));
        querytest::setBindRow(dialog, QStringLiteral("HIRED"), 2, QStringLiteral("05/01/1981"));
        settle();
        save(withDialog(window, dialog), QStringLiteral("02-bind-variables-asked.png"));
    });
    ui.ExecuteSQLBTn->click();
    waitForCompletion(window);
    ui.PageControl1->setCurrentIndex(1);
    settle();
    save(framed(window), QStringLiteral("03-grid-filled-elapsed-shown.png"));

    ui.PageControl1->setCurrentIndex(0);
    querytest::BindDialogDriver again([&window](TfrmParamEditor &dialog) {
        settle();
        save(withDialog(window, dialog), QStringLiteral("04-bind-variables-remembered.png"));
    });
    ui.ExecuteSQLBTn->click();
    waitForCompletion(window);

    // An UPDATE run by Execute survives the next Execute, which reconnects the session
    // (09-update-survives-execute.png); the demo's row is put back afterwards.
    const auto execute = [&](const QString &text) {
        ui.rtfSQL->setText(text);
        ui.rtfSQL->setModified(false);
        ui.ExecuteSQLBTn->click();
        waitForCompletion(window);
    };
    execute(QStringLiteral("update scott.emp set job = 'UPDATED' where empno = 7369\n"));
    execute(QStringLiteral("select empno, ename, job\n  from scott.emp\n where empno in (7369, 7499)\n"));
    ui.PageControl1->setCurrentIndex(1);
    settle();
    save(framed(window), QStringLiteral("09-update-survives-execute.png"));
    ui.PageControl1->setCurrentIndex(0);
    execute(QStringLiteral("update scott.emp set job = 'CLERK' where empno = 7369\n"));

    ui.rtfSQL->setText(QStringLiteral("select empno, ename, job\n"
                                      "  from scott.emp\n"
                                      " where deptno = 30 ordr by ename\n"));
    ui.rtfSQL->setModified(false);
    answerNextMessageBox(window, QStringLiteral("05-error-message.png"));
    ui.ExecuteSQLBTn->click();
    waitForCompletion(window);
    // The offscreen window gets the focus a real one has, and the caret stays lit for the
    // picture instead of blinking.
    QApplication::setActiveWindow(&window);
    ui.rtfSQL->setFocus();
    ui.rtfSQL->SendScintilla(QsciScintillaBase::SCI_SETCARETPERIOD, 0UL);
    ui.rtfSQL->SendScintilla(QsciScintillaBase::SCI_SETCARETWIDTH, 2UL);
    settle();
    save(framed(window), QStringLiteral("06-error-caret-on-the-fault.png"));

    // The pages whose commands come later: present, their commands disabled.
    ui.PageControl1->setCurrentIndex(4);
    settle();
    save(framed(window), QStringLiteral("07-explain-plan-page.png"));
    ui.PageControl1->setCurrentIndex(5);
    settle();
    save(framed(window), QStringLiteral("08-tkprof-page.png"));
    return 0;
}
