#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vandrel {

// The window shown while a text or a report prints: "Printing page n of N" with a bar, and a Cancel
// button that stops the print after the page being printed. It is modal, so nothing else
// of the program takes input while the pages go out; the printing loop lets it take its
// events between pages (startPage).
//
// Components by objectName: the window "PrintProgress", the label "pageLabel", the bar
// "pageBar", the button "cancelButton".
class PrintProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintProgressWindow(const QString &documentTitle, QWidget *parent = nullptr);

    // Shows that page (from 1) of total is printing and lets the window take its events;
    // false once Cancel was pressed, so the print stops before that page.
    bool startPage(int page, int total);
    bool cancelled() const { return m_cancelled; }

signals:
    // The window shows a new page; emitted before it takes its events.
    void pageShown(int page, int total);

protected:
    void reject() override; // Escape and the close box cancel too

private:
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    bool m_cancelled = false;
};

} // namespace vandrel
