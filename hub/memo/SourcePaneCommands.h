#pragma once
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace Ui {
class TfrmMainForm;
}
namespace vandrel {
class MemoEditor;
}

namespace hub {

// The source pane's editor DCMemo1 and its commands: the editing commands of its popup
// menu, the Edit menu and the pane's toolbar, line numbers, the margin, printing, saving
// to a file, and the caret position that each key stroke writes into the status bar's
// function panel ("Line:3, Col:4": lines counted from 1, columns from 0).
class SourcePaneCommands : public QObject {
    Q_OBJECT
public:
    SourcePaneCommands(Ui::TfrmMainForm &form, QLabel *functionPanel, QWidget *window);

    // The window caption after saving the pane's text to a file.
    static QString savedCaption(const QString &fileName);

public slots:
    void Undo1Click();
    void Redo1Click();
    void Cut2Click();
    void Copy2Click();
    void Paste2Click();
    void Delete1Click();
    void SelectAll1Click();
    void GoToLineNumber1Click();
    void Find1Click();
    void SearchAgain1Click();
    void Replace1Click();

    void tbMemoToggleLineClick();
    void tbMemoMarginClick();
    void tbMemoPrintClick();
    void SaveAs1Click();

    // Key strokes in the editor: each writes the caret position; a typed character also
    // plays the key click when key clicks are on.
    void DCMemo1KeyDown();
    void DCMemo1KeyUp();
    void DCMemo1KeyPress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpEditor();
    void connectCommands();
    void showCaret();

    Ui::TfrmMainForm &m_form;
    vandrel::MemoEditor *m_memo;
    QPointer<QLabel> m_functionPanel;
    QPointer<QWidget> m_window;
};

} // namespace hub
