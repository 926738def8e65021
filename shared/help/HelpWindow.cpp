/*
 * Shows a rich-text help file in a top-level window of its own. The constructor fills the window
 * with one unwrapped text view and centres it at the design size. loadFromFile fills the view from
 * a data path through the RTF reader. showHelpWindow loads before it shows, so a failed load
 * leaves no window behind.
 */
#include "HelpWindow.h"
#include "widgets/WindowPlacement.h"

#include "core/DataPaths.h"
#include "core/Errors.h"
#include "rtf/RtfReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace vandrel {

namespace {
// The size the window gets before placeWindow centres it; showHelpWindow then maximises it.
constexpr int DesignWidth = 696;
constexpr int DesignHeight = 480;
} // namespace

TfrmHelp::TfrmHelp(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    rchHelp = new QTextEdit(this);
    rchHelp->setObjectName(QStringLiteral("rchHelp"));
    rchHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rchHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rchHelp->setTabChangesFocus(false); // a tab is typed into the text
    rchHelp->setLineWrapMode(QTextEdit::NoWrap);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rchHelp);

    resize(DesignWidth, DesignHeight);
    vandrel::placeWindow(this); // centred on the screen
}

void TfrmHelp::loadFromFile(const QString &path)
{
    // Cleared first, so a file that cannot be opened leaves the view empty rather than holding the
    // previous text.
    rchHelp->clear();
    const QString resolved = resolveDataPath(path);
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(resolved, file.errorString()));
    vrtf::readRtfFile(rchHelp->document(), file.readAll());
    rchHelp->moveCursor(QTextCursor::Start);
}

TfrmHelp *showHelpWindow(const QString &caption, const QString &path, HelpText mode)
{
    // Held in a unique_ptr until shown: if loadFromFile throws, the window is destroyed here;
    // after release, WA_DeleteOnClose frees it when it closes.
    auto window = std::make_unique<TfrmHelp>();
    window->setWindowState(Qt::WindowMaximized);
    window->setWindowTitle(caption);
    window->loadFromFile(path); // raises before anything shows
    window->rchHelp->setReadOnly(mode == HelpText::ReadOnly);
    window->show();
    return window.release();
}

} // namespace vandrel

#include "moc_HelpWindow.cpp"
