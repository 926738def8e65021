/*
 * A read-only QTextBrowser shows rich text read by setDocumentText and, when asked, makes its bare
 * addresses into links. A clicked link is not followed; anchorClicked is passed on as
 * linkActivated for the host. The pop-up menu copies a rich editor's menu, with its editing items
 * disabled. The menu, F3 and the find dialog share the last search in m_lastFind. The larger view
 * shows a clone of the document and passes its link clicks through this view's signal.
 */
#include "RichTextView.h"

#include "AddressLinks.h"
#include "RtfReader.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace vrtf {

namespace {

// Items of a rich editor's menu that change the text: shown, never enabled here.
const QStringList EditingItems{QStringLiteral("Cu&t"),       QStringLiteral("&Paste"),   QStringLiteral("&Bold"),
                               QStringLiteral("&Italic"),    QStringLiteral("&Underline"), QStringLiteral("&Font..."),
                               QStringLiteral("B&ullet"),    QStringLiteral("P&aragraph..."), QStringLiteral("&Tabs..."),
                               QStringLiteral("&Replace...")};

// Used for all four print margins, which are given in millimetres.
constexpr qreal OneInchMillimetres = 25.4;

} // namespace

RichTextView::RichTextView(QWidget *parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    // Without this the browser would load a clicked link in place of the shown text.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(this, &QTextBrowser::anchorClicked, this, &RichTextView::linkActivated);
}

void RichTextView::setRichText(const QString &text)
{
    setDocumentText(document(), text);
    // Runs on the finished document, so changing detection later leaves the text already shown as
    // it is.
    if (m_addressesDetected)
        linkAddresses(document());
    // The next search then starts from the beginning of the new text.
    moveCursor(QTextCursor::Start);
}

QMenu *RichTextView::createPopupMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("RichTextPopup"));
    auto disabled = [menu](const QString &caption) { menu->addAction(caption)->setEnabled(false); };

    // The indexes follow EditingItems' order: 0 is Cut, 1 Paste, 2 to 8 Bold through Tabs, 9
    // Replace.
    disabled(EditingItems.at(0));
    QAction *copy = menu->addAction(tr("&Copy"), this, &QTextEdit::copy);
    copy->setEnabled(textCursor().hasSelection());
    disabled(EditingItems.at(1));
    menu->addSeparator();
    for (int item = 2; item <= 8; ++item)
        disabled(EditingItems.at(item));
    menu->addSeparator();
    menu->addAction(tr("&Find..."), this, &RichTextView::askAndFind);
    menu->addAction(tr("Find &Next"), this, &RichTextView::findNext)->setEnabled(!m_lastFind.isEmpty());
    disabled(EditingItems.at(9));
    menu->addSeparator();
    menu->addAction(tr("Select &All"), this, &QTextEdit::selectAll);
    menu->addAction(tr("&Print..."), this, &RichTextView::printWithDialog);
    menu->addSeparator();
    menu->addAction(m_editorCaption, this, &RichTextView::showLargerView);
    return menu;
}

void RichTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createPopupMenu();
    // popup() does not wait for the menu, so it is freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void RichTextView::keyPressEvent(QKeyEvent *event)
{
    // Only a bare F3 repeats the search; F3 with any modifier goes to the browser.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        findNext();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool RichTextView::findText(const QString &text)
{
    // Stored even when empty, which disables Find Next until the next search.
    m_lastFind = text;
    if (text.isEmpty())
        return false;
    if (find(text))
        return true;
    // Wraps once: a search that fails from the cursor starts again at the start of the text.
    moveCursor(QTextCursor::Start);
    return find(text);
}

void RichTextView::askAndFind()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Find"), tr("Find what:"), QLineEdit::Normal, m_lastFind, &ok);
    // A cancelled dialog leaves the last search as it was.
    if (ok)
        findText(text);
}

void RichTextView::findNext()
{
    if (m_lastFind.isEmpty())
        askAndFind();
    else
        findText(m_lastFind);
}

void RichTextView::setUpPrinter(QPrinter &printer) const
{
    printer.setDocName(m_printJobName);
    printer.setPageMargins(QMarginsF(OneInchMillimetres, OneInchMillimetres, OneInchMillimetres, OneInchMillimetres),
                           QPageLayout::Millimeter);
}

void RichTextView::printWithDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    // Offers printing only the selection when there is one.
    if (textCursor().hasSelection())
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() == QDialog::Accepted)
        print(&printer);
}

void RichTextView::showLargerView()
{
    auto *dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("RichTextLargerView"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(m_editorCaption);
    auto *view = new RichTextView(dialog);
    view->setObjectName(QStringLiteral("RichTextLargerViewText"));
    view->setPrintJobName(m_printJobName);
    // The view owns the copy, so its selection and searches are its own.
    view->setDocument(document()->clone(view));
    connect(view, &RichTextView::linkActivated, this, &RichTextView::linkActivated);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(view);
    dialog->resize(760, 560);
    dialog->show();
}

} // namespace vrtf

#include "moc_RichTextView.cpp"
