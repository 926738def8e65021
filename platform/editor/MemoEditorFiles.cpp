// The memo editor's files (load, save, save as) and printing.
#include "editor/MemoEditor.h"

#include "editor/MemoPrinter.h"
#include "widgets/PrintProgressWindow.h"

#include "core/Errors.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QSaveFile>
#include <QStringDecoder>

namespace vandrel {

namespace {
QString decodeFileText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes); // older files written in a single-byte code page
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

void MemoEditor::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(tr("Cannot open file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(tr("Cannot read file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // The editor's text ends at a NUL byte: such a file would come in cut short, and a
    // save would write the cut text over it. It is refused before the text is touched.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        throw Error(tr("Cannot open file \"%1\": it is not a text file (it holds a NUL byte at offset %2).")
                        .arg(QDir::toNativeSeparators(path))
                        .arg(nul));
    setText(decodeFileText(bytes));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setCursorPosition(0, 0);
    setModified(false);
    m_fileName = path;
}

void MemoEditor::saveToFile(const QString &path)
{
    writeToFile(path);
    m_fileName = path;
    setModified(false);
}

void MemoEditor::writeToFile(const QString &path) const
{
    QString content = text();
    content.remove(QLatin1Char('\r'));
    content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (m_backupOnSave && QFileInfo::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
        throw Error(tr("Cannot write file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

bool MemoEditor::saveAs(QWidget *parent)
{
    QString path = m_chooser ? m_chooser(parent ? parent : this, m_fileName) : QString();
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".sql");
    saveToFile(path);
    return true;
}

void MemoEditor::setSaveFileChooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

QString MemoEditor::fileName() const
{
    return m_fileName;
}

void MemoEditor::setFileName(const QString &path)
{
    m_fileName = path;
}

void MemoEditor::setBackupOnSave(bool on)
{
    m_backupOnSave = on;
}

void MemoEditor::setDocumentName(const QString &name)
{
    m_documentName = name;
}

QString MemoEditor::documentName() const
{
    return m_documentName;
}

PrintOutcome MemoEditor::printPages(MemoPrinter &printer, const MemoPrinter::PageListener &beforePage)
{
    SendScintilla(SCI_SETPRINTCOLOURMODE, SC_PRINT_COLOURONWHITE);
    printer.setTitle(printTitle());
    int from = -1;
    int to = -1;
    if (hasSelectedText()) {
        int lineFrom = 0;
        int indexFrom = 0;
        int lineTo = 0;
        int indexTo = 0;
        getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        from = lineFrom;
        // A selection that ends at the start of a line does not take that line along.
        to = (indexTo == 0 && lineTo > lineFrom) ? lineTo - 1 : lineTo;
    }
    return printer.printLines(this, from, to, beforePage);
}

QString MemoEditor::printTitle() const
{
    if (!m_documentName.isEmpty())
        return m_documentName;
    return m_fileName.isEmpty() ? tr("Untitled") : QFileInfo(m_fileName).fileName();
}

bool MemoEditor::print(MemoPrinter &printer)
{
    return printPages(printer, {}) == PrintOutcome::Printed;
}

PrintOutcome MemoEditor::printWithProgress(MemoPrinter &printer, QWidget *parent)
{
    // The window takes events between pages, and it belongs to the host window: should
    // either that window or the editor go meanwhile, the print stops there.
    const QPointer<MemoEditor> alive(this);
    const QPointer<PrintProgressWindow> progress(new PrintProgressWindow(printTitle(), parent ? parent : window()));
    progress->show();
    QCoreApplication::processEvents(); // painted before the pages are laid out
    PrintOutcome outcome = PrintOutcome::Cancelled;
    if (alive && progress)
        outcome = printPages(printer, [&progress, &alive](int page, int total) {
            return alive && progress && progress->startPage(page, total);
        });
    delete progress.data();
    return outcome;
}

PrintOutcome MemoEditor::showPrintDialog(QWidget *parent)
{
    MemoPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent ? parent : this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelectedText());
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    const PrintOutcome outcome = printWithProgress(printer, parent);
    if (outcome == PrintOutcome::Failed)
        showErrorMessage(this, tr("The text could not be printed."));
    return outcome;
}

} // namespace vandrel
