// Feeds arbitrary bytes to the rich-text reader, both as a file's bytes and as text from
// the database, and lays the document out; stops on a crash or a sanitizer report, and
// when the same bytes with their unknown groups emptied read as another text.
#include "PromiseTally.h"
#include "RtfUnknownGroups.h"
#include "rtf/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Laying out text needs fonts, and fonts need an application on some platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vandrel::fuzzing::reached("inputs (read and laid out without a fault)");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    vrtf::readRtfFile(&document, bytes);
    document.setTextWidth(400);
    (void)document.size();
    vrtf::setDocumentText(&document, QString::fromUtf8(bytes));
    (void)document.size();

    if (const auto emptied = vrtf_fuzz::withUnknownGroupsEmptied(bytes)) {
        vandrel::fuzzing::reached("unknown groups emptied read as the same text");
        vrtf::readRtf(&document, QString::fromLatin1(bytes));
        const QString text = document.toRawText();
        vrtf::readRtf(&document, QString::fromLatin1(*emptied));
        if (document.toRawText() != text)
            std::abort();
    }
    return 0;
}
