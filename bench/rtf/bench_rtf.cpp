// rtf_read_1mb: about 1 MB of rich text as a word processor writes it (the body of the
//   LibreOffice summary in tests/rtf/fixtures, its tables, nested table, breaks, hidden
//   text, footnote and Unicode text, repeated, then one table of 2,000 rows) read into a
//   QTextDocument, against Qt's own rich-text import of the same document: setHtml of the
//   HTML the read document gives.
#include "../grid/BenchRatio.h"
#include "rtf/RtfReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

namespace {

// The file's header up to its first paragraph of the body, the body, and the closing brace.
struct Parts {
    QByteArray header;
    QByteArray body;
};

Parts split(const QByteArray &file)
{
    int depth = 0;
    for (qsizetype i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (c == '\\' && file.mid(i, 5) == "\\pard" && depth == 1) {
            const qsizetype end = file.lastIndexOf('}');
            return {file.left(i), file.mid(i, end - i)};
        }
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
    }
    return {};
}

// One long table as word processors write it: each row with its definition, a code, a
// name in Japanese and a number beyond a double.
QByteArray longTable(int rows)
{
    QByteArray table;
    for (int row = 0; row < rows; ++row) {
        table += "\\trowd\\trgaph108\\cellx2000\\cellx5000\\cellx9000\\pard\\plain\\intbl\\ql MA-";
        table += QByteArray::number(row);
        table += "\\cell \\u21517\\'3f\\u21069\\'3f \\'c4pfel\\cell 9007199254740993\\cell\\row\n";
    }
    return table + "\\pard\\plain After the long table.\\par\n";
}

template <typename Work> double seconds(Work work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QFile file(QStringLiteral(RTF_WORD_PROCESSOR_FILE));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_rtf: cannot read %s\n", RTF_WORD_PROCESSOR_FILE);
        return 1;
    }
    const Parts parts = split(file.readAll());
    if (parts.body.isEmpty()) {
        std::fprintf(stderr, "bench_rtf: no body in %s\n", RTF_WORD_PROCESSOR_FILE);
        return 1;
    }
    QByteArray rtf = parts.header;
    const QByteArray table = longTable(2000);
    while (rtf.size() + table.size() < 1024 * 1024)
        rtf += parts.body;
    rtf += table;
    rtf += '}';

    QTextDocument document;
    vrtf::readRtfFile(&document, rtf); // fonts and caches warm
    const QString html = document.toHtml();
    QList<double> ratios;
    double readSeconds = 0;
    for (int run = 0; run < 5; ++run) {
        QTextDocument read;
        readSeconds = seconds([&] { vrtf::readRtfFile(&read, rtf); });
        QTextDocument imported;
        const double importSeconds = seconds([&] { imported.setHtml(html); });
        ratios << readSeconds / importSeconds;
    }
    printRatio("rtf_read_1mb", median(ratios), 1.5);
    std::printf("rtf_read_1mb read %.0f KB in %.3f s (%d blocks)\n", rtf.size() / 1024.0, readSeconds,
                document.blockCount());
    std::fflush(stdout);
    return 0;
}
