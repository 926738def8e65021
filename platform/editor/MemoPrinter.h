#pragma once
#include "editor/EditorTypes.h"

#include <Qsci/qsciprinter.h>

#include <QString>
#include <functional>

namespace vandrel {

// A printer for the memo editor: long lines wrap, and every page carries a header with
// the document's title and the page number above a rule.
class MemoPrinter : public QsciPrinter {
public:
    explicit MemoPrinter(PrinterMode mode = ScreenResolution);

    void setTitle(const QString &title);
    QString title() const;
    // Pages drawn by the last printLines.
    int pagesPrinted() const;

    // Told before each page is drawn: its place among the pages to print (from 1) and
    // how many they are. Returning false stops the print before that page; the editor is
    // not touched after that, so a listener may return false when the editor has gone.
    using PageListener = std::function<bool(int page, int total)>;

    // Prints the lines from..to of the editor (counted from 0; a negative from is the
    // first line, a negative to the last), within the page range and in the page order
    // the printer was given. The pages are laid out first, so the total is known before
    // the first is drawn. What was drawn before a stop stays and goes to the printer.
    // Failed when there is nothing to print or the printer refuses.
    PrintOutcome printLines(QsciScintillaBase *editor, int from, int to, const PageListener &beforePage = {});

    void formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber) override;

private:
    QString m_title;
    int m_pages = 0;
};

} // namespace vandrel
