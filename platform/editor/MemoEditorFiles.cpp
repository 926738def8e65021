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
#include <QStringEncoder>

#include <optional>

namespace vandrel {

namespace {

QString lineBreaksAsNewLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isUtf16(QStringConverter::Encoding encoding)
{
    return encoding == QStringConverter::Utf16 || encoding == QStringConverter::Utf16LE
           || encoding == QStringConverter::Utf16BE;
}

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

// The text of a file and the encoding it came in. A byte-order mark names UTF-16 (or
// UTF-8); a file without one is UTF-8 when it decodes as such, else Latin-1 (older
// files written in a single-byte code page). The editor's text ends at a NUL: a file
// holding one would come in cut short, and a save would write the cut text over it, so
// it is refused before the text is touched.
QString decodeFileText(const QString &path, const QByteArray &bytes, TextEncoding &encoding)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    QString text;
    if (marked && isUtf16(*marked)) {
        QStringDecoder decoder(*marked); // the mark itself is left out of the text
        text = decoder.decode(bytes);
        if (decoder.hasError())
            throw Error(QCoreApplication::translate("vandrel::MemoEditor",
                                                    "Cannot open file \"%1\": it is not a valid UTF-16 text.")
                            .arg(shownPath(path)));
        encoding = {*marked, true};
    } else if (marked && *marked != QStringConverter::Utf8) {
        throw Error(QCoreApplication::translate("vandrel::MemoEditor",
                                                "Cannot open file \"%1\": it is a UTF-32 text, which the editor does not read.")
                        .arg(shownPath(path)));
    } else {
        if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
            throw Error(QCoreApplication::translate(
                            "vandrel::MemoEditor",
                            "Cannot open file \"%1\": it is not a text file (it holds a NUL byte at offset %2).")
                            .arg(shownPath(path))
                            .arg(nul));
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(bytes);
        encoding = {QStringConverter::Utf8, marked.has_value()};
        if (utf8.hasError()) {
            text = QString::fromLatin1(bytes);
            encoding = {QStringConverter::Latin1, false};
        }
    }
    if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0)
        throw Error(QCoreApplication::translate(
                        "vandrel::MemoEditor", "Cannot open file \"%1\": it is not a text file (it holds a NUL character).")
                        .arg(shownPath(path)));
    return lineBreaksAsNewLines(text);
}

QString encodingName(const TextEncoding &encoding)
{
    return QString::fromLatin1(QStringConverter::nameForEncoding(encoding.encoding));
}

// The file's bytes in the text's encoding; a character it cannot hold (only Latin-1
// lacks any) is refused, naming the character and its line.
QByteArray encodeFileText(const QString &path, const QString &content, const TextEncoding &encoding)
{
    if (encoding.encoding == QStringConverter::Latin1) {
        for (qsizetype i = 0; i < content.size(); ++i) {
            if (content.at(i).unicode() <= 0xFF)
                continue;
            const qsizetype length = content.at(i).isHighSurrogate() && i + 1 < content.size() ? 2 : 1;
            const int line = int(content.left(i).count(QLatin1Char('\n'))) + 1;
            throw Error(QCoreApplication::translate(
                            "vandrel::MemoEditor",
                            "Cannot save file \"%1\": it was read as %2, which cannot hold the character \"%3\" "
                            "in line %4. Nothing was written.")
                            .arg(shownPath(path), encodingName(encoding), content.mid(i, length))
                            .arg(line));
        }
    }
    QStringEncoder encoder(encoding.encoding,
                           encoding.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(content);
    if (encoder.hasError())
        throw Error(QCoreApplication::translate("vandrel::MemoEditor",
                                                "Cannot save file \"%1\": the text cannot be written as %2. "
                                                "Nothing was written.")
                        .arg(shownPath(path), encodingName(encoding)));
    return bytes;
}

} // namespace

void MemoEditor::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(tr("Cannot open file \"%1\": %2").arg(shownPath(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(tr("Cannot read file \"%1\": %2").arg(shownPath(path), file.errorString()));
    TextEncoding encoding;
    const QString text = decodeFileText(path, bytes, encoding);
    setText(text);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setCursorPosition(0, 0);
    setModified(false);
    m_fileName = path;
    m_encoding = encoding;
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
    // Encoded first: a text the file's encoding cannot hold leaves the file (and its
    // backup) as they were.
    const QByteArray bytes = encodeFileText(path, content, m_encoding);
    if (m_backupOnSave && QFileInfo::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw Error(tr("Cannot write file \"%1\": %2").arg(shownPath(path), file.errorString()));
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
    if (path.isEmpty())
        m_encoding = TextEncoding(); // a new text: UTF-8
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
