#pragma once
#include <QTextBrowser>

class QMenu;
class QPrinter;

namespace vrtf {

// A read-only view of rich text (a summary, a help text) with the pop-up menu of a rich
// editor whose editing items are present but disabled: copy, select all, find and find
// next, print, and "Edit Rich Text", which shows the same text in a larger window.
// A clicked link is not followed inside the view; the host opens it (linkActivated).
class RichTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit RichTextView(QWidget *parent = nullptr);

    // Shows rich text (or plain text that does not begin with "{\rtf"); empty clears.
    void setRichText(const QString &text);

    // Whether bare web and mail addresses in the text show as links (off by default).
    void setAddressesDetected(bool detected) { m_addressesDetected = detected; }
    bool addressesDetected() const { return m_addressesDetected; }

    // The name of the print job and the caption of the larger view.
    void setPrintJobName(const QString &name) { m_printJobName = name; }
    QString printJobName() const { return m_printJobName; }
    void setEditorCaption(const QString &caption) { m_editorCaption = caption; }
    QString editorCaption() const { return m_editorCaption; }

    // The pop-up menu as it shows at the moment; the caller owns it.
    QMenu *createPopupMenu();
    // A printer set up as print() uses it: the job name and one-inch margins.
    void setUpPrinter(QPrinter &printer) const;

    // Finds the text from the cursor on (wrapping once to the start); false when absent.
    bool findText(const QString &text);

public slots:
    void askAndFind();
    void findNext();
    void printWithDialog();
    void showLargerView();

signals:
    void linkActivated(const QUrl &url);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_printJobName;
    QString m_editorCaption = QStringLiteral("Edit Rich Text");
    QString m_lastFind;
    bool m_addressesDetected = false;
};

} // namespace vrtf
