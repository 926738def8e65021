#pragma once
#include "report/PageModel.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

// The words a PDF shows, read back with pdftotext -bbox: each word with its page and its
// box in report units (1/96 inch from the top-left of the printable area, as the layouts
// place their printables), so a test checks what is printed and where.
struct PdfWord {
    int page = 0; // from 0
    QRectF box;
    QString text;
};

inline QList<PdfWord> pdfWords(const QString &pdf)
{
    QList<PdfWord> words;
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return words;
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Points (1/72 inch) from the sheet's corner to report units inside the margins.
    const double scale = vreport::PageGeometry::kDotsPerInch / 72.0;
    const double margin = vreport::PageGeometry::kMargin;
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        // Qt's PDF writer names a glyph by the lowest character the font draws with it: an
        // ideograph whose glyph is also that of a Kangxi radical ("子", U+5B50, and "⼦",
        // U+2F26) reads back as the radical. The compatibility form is the character printed.
        text = text.normalized(QString::NormalizationForm_KC);
        const QPointF topLeft(match.captured(1).toDouble() * scale - margin, match.captured(2).toDouble() * scale - margin);
        const QPointF bottomRight(match.captured(3).toDouble() * scale - margin,
                                  match.captured(4).toDouble() * scale - margin);
        words.append({page, QRectF(topLeft, bottomRight), text});
    }
    return words;
}

// A report written to a PDF file and read back: its words, and its pages rendered (with
// pdftoppm at 96 dots per inch, one pixel a report unit), so a test checks that a word is
// not only in the file but seen on the page. The PDF stays in the folder that
// VANDREL_KEEP_REPORT_PDFS names, when it is set, to look at.
class PrintedPdf {
public:
    PrintedPdf(const vreport::PageModel &pages, const QString &name)
    {
        const QString keep = qEnvironmentVariable("VANDREL_KEEP_REPORT_PDFS");
        m_path = keep.isEmpty() ? m_dir.filePath(QStringLiteral("report.pdf"))
                                : QDir(keep).filePath(name + QStringLiteral(".pdf"));
        vreport::writePdf(pages, m_path);
        words = pdfWords(m_path);
    }

    QList<PdfWord> words;

    // Whether the word shows on its page: ink inside its box, and no other word over it.
    bool visible(const PdfWord &word)
    {
        for (const PdfWord &other : std::as_const(words)) {
            if (&other != &word && other.page == word.page && other.box.intersected(word.box).height() > 1
                && other.box.intersected(word.box).width() > 1)
                return false;
        }
        const QImage &image = page(word.page);
        const double margin = vreport::PageGeometry::kMargin;
        const QRect box = word.box.translated(margin, margin).toAlignedRect() & image.rect();
        int inked = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                inked += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
        return inked >= 3;
    }

private:
    const QImage &page(int index)
    {
        if (!m_pages.contains(index)) {
            const QString prefix = m_dir.filePath(QStringLiteral("page%1").arg(index));
            QProcess render;
            render.start(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QString::number(index + 1),
                          QStringLiteral("-l"), QString::number(index + 1), QStringLiteral("-singlefile"),
                          QStringLiteral("-png"), m_path, prefix});
            render.waitForFinished(60000);
            m_pages.insert(index, QImage(prefix + QStringLiteral(".png")));
        }
        return m_pages[index];
    }

    QTemporaryDir m_dir;
    QString m_path;
    QHash<int, QImage> m_pages;
};

inline QList<PdfWord> printedWords(const vreport::PageModel &pages, const QString &name)
{
    return PrintedPdf(pages, name).words;
}

// The words inside a region of a page, in reading order (by line, then from the left).
inline QList<const PdfWord *> wordsIn(const QList<PdfWord> &words, int page, const QRectF &region)
{
    QList<const PdfWord *> inside;
    for (const PdfWord &word : words) {
        if (word.page == page && region.contains(word.box.center()))
            inside << &word;
    }
    std::stable_sort(inside.begin(), inside.end(), [](const PdfWord *a, const PdfWord *b) {
        if (std::abs(a->box.top() - b->box.top()) > a->box.height() / 2)
            return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });
    return inside;
}

// Those words joined by spaces.
inline QString wordsWithin(const QList<PdfWord> &words, int page, const QRectF &region)
{
    QStringList texts;
    for (const PdfWord *word : wordsIn(words, page, region))
        texts << word->text;
    return texts.join(QLatin1Char(' '));
}

// How many times a word is printed, over all pages.
inline int timesPrinted(const QList<PdfWord> &words, const QString &text)
{
    return int(std::count_if(words.begin(), words.end(), [&](const PdfWord &word) { return word.text == text; }));
}
