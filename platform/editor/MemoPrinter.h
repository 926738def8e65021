#pragma once
#include <Qsci/qsciprinter.h>

#include <QString>

namespace vandrel {

// A printer for the memo editor: long lines wrap, and every page carries a header with
// the document's title and the page number above a rule.
class MemoPrinter : public QsciPrinter {
public:
    explicit MemoPrinter(PrinterMode mode = ScreenResolution);

    void setTitle(const QString &title);
    QString title() const;
    // Pages whose header has been drawn by the last print.
    int pagesPrinted() const;

    void formatPage(QPainter &painter, bool drawing, QRect &area, int pageNumber) override;

private:
    QString m_title;
    int m_pages = 0;
};

} // namespace vandrel
