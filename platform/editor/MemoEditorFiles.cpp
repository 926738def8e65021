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

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

// Windows-1252's characters for the bytes 0x80-0x9F; 0 where it has none (0x81, 0x8D,
// 0x8F, 0x90, 0x9D), which are read as the control character of the same number.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const char16_t high = code >= 0x80 && code <= 0x9F ? Windows1252High[code - 0x80] : 0;
        *out++ = QChar(high ? high : char16_t(code));
    }
    return text;
}

// The byte of a character in Windows-1252; -1 when it has none.
int windows1252Byte(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return character;
    for (int k = 0; k < 32; ++k)
        if (Windows1252High[k] == character || (Windows1252High[k] == 0 && character == 0x80 + k))
            return 0x80 + k;
    return -1;
}

// The text of a file and the encoding it came in. A byte-order mark names UTF-16 (or
// UTF-8); a file without one is UTF-8 when it decodes as such, else Windows-1252 (older
// files written in a single-byte code page). The editor's text ends at a NUL: a file
// holding one would come in cut short, and a save would write the cut text over it, so
// it is refused before the text is touched.
QString decodeFileText(const QString &path, const QByteArray &bytes, TextEncoding &encoding)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    QString text;
    if (marked && (*marked == QStringConverter::Utf16LE || *marked == QStringConverter::Utf16BE)) {
        QStringDecoder decoder(*marked); // the mark itself is left out of the text
        text = decoder.decode(bytes);
        if (decoder.hasError())
            throw Error(QCoreApplication::translate("vandrel::MemoEditor",
                                                    "Cannot open file \"%1\": it is not a valid UTF-16 text.")
                            .arg(shownPath(path)));
        encoding = {*marked == QStringConverter::Utf16LE ? TextEncoding::Utf16LE : TextEncoding::Utf16BE, true};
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
        encoding = {TextEncoding::Utf8, marked.has_value()};
        if (utf8.hasError()) {
            text = fromWindows1252(bytes);
            encoding = {TextEncoding::Windows1252, false};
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
    switch (encoding.codec) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Utf8: break;
    }
    return QStringLiteral("UTF-8");
}

// The first character of the text that the encoding cannot hold (only Windows-1252
// lacks any): where it starts, and how long it is (a character beyond the basic plane
// is two).
struct Unheld {
    qsizetype at = -1;
    qsizetype length = 0;
};

Unheld firstUnheld(const QString &content, const TextEncoding &encoding)
{
    if (encoding.codec != TextEncoding::Windows1252)
        return {};
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (windows1252Byte(content.at(i).unicode()) >= 0)
            continue;
        return {i, content.at(i).isHighSurrogate() && i + 1 < content.size() ? 2 : 1};
    }
    return {};
}

// The file's bytes in the encoding, which holds every character of the content.
QByteArray encodeFileText(const QString &path, const QString &content, const TextEncoding &encoding)
{
    if (encoding.codec == TextEncoding::Windows1252) {
        QByteArray bytes(content.size(), Qt::Uninitialized);
        char *out = bytes.data();
        for (const QChar character : content)
            *out++ = char(windows1252Byte(character.unicode()));
        return bytes;
    }
    const QStringConverter::Encoding converter = encoding.codec == TextEncoding::Utf16LE   ? QStringConverter::Utf16LE
                                                 : encoding.codec == TextEncoding::Utf16BE ? QStringConverter::Utf16BE
                                                                                           : QStringConverter::Utf8;
    QStringEncoder encoder(converter,
                           encoding.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(content);
    if (encoder.hasError())
        throw Error(QCoreApplication::translate("vandrel::MemoEditor",
                                                "Cannot save file \"%1\": the text cannot be written as %2. "
                                                "Nothing was written.")
                        .arg(shownPath(path), encodingName(encoding)));
    return bytes;
}

QString textOnDisk(QString content)
{
    content.remove(QLatin1Char('\r'));
    content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return content;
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

bool MemoEditor::saveToFile(const QString &path)
{
    const QString content = textOnDisk(text());
    TextEncoding encoding = m_encoding;
    if (const Unheld unheld = firstUnheld(content, encoding); unheld.at >= 0) {
        // The user chooses: the file in UTF-8, or nothing written (the text stays modified).
        const QString character = content.mid(unheld.at, unheld.length);
        const int line = int(content.left(unheld.at).count(QLatin1Char('\n'))) + 1;
        const QString question =
            path == m_fileName
                ? tr("The file \"%1\" was read as %2, which cannot hold the character \"%3\" in line %4.\n\n"
                     "Save it as UTF-8?")
                      .arg(shownPath(path), encodingName(encoding), character)
                      .arg(line)
                : tr("The text was read as %2, which cannot hold the character \"%3\" in line %4.\n\n"
                     "Save \"%1\" as UTF-8?")
                      .arg(shownPath(path), encodingName(encoding), character)
                      .arg(line);
        if (askQuestion(this, question) != QMessageBox::Yes)
            return false;
        encoding = TextEncoding();
    }
    writeFile(path, encodeFileText(path, content, encoding));
    m_fileName = path;
    m_encoding = encoding;
    setModified(false);
    return true;
}

void MemoEditor::writeAsUtf8(const QString &path)
{
    writeFile(path, encodeFileText(path, textOnDisk(text()), TextEncoding()));
    if (path == m_fileName)
        m_encoding = TextEncoding(); // the file is in UTF-8 now
}

void MemoEditor::writeFile(const QString &path, const QByteArray &bytes) const
{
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
    return saveToFile(path);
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
