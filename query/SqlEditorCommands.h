#pragma once
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QMenu;

namespace Ui {
class SQLForm;
}
namespace vandrel {
class MemoEditor;
}

namespace query {

// The page "SQL Statement": the SQL editor rtfSQL and its commands. The file commands
// (New, Open, Save, Save As, Print) with the window captions they set, the edit and search
// commands of the Edit and Search menus and of the editor's pop-up menu, the font, the
// background colour and the line numbers, the key-click sound and the caret panel.
//
// The file, font and colour dialogs are the window's own components (OpenDialog1,
// SaveDialog1, FontDialog1, ColorDialog1), shown modally; every question goes through the
// message service. A failure (a file that cannot be read or written) goes to the
// window's error handler and changes nothing that was not done yet.
class SqlEditorCommands : public QObject {
    Q_OBJECT
public:
    using ErrorHandler = std::function<void(const std::exception &)>;
    SqlEditorCommands(Ui::SQLForm &form, QWidget *window, ErrorHandler handleError);

    QFileDialog *OpenDialog1;
    QFileDialog *SaveDialog1;
    QFontDialog *FontDialog1;
    QColorDialog *ColorDialog1;
    QMenu *MemoPopupMenu;

    // The window captions of the file commands.
    static QString openedCaption(const QString &fileName);
    static QString savedCaption(const QString &fileName);
    static QString notSavedCaption(const QString &fileName);
    static QString clearedCaption();

    // New's question over a modified text: Yes saves (an unnamed text through Save As),
    // No lets the text go, Cancel keeps it. True when the caller may replace the text:
    // after No, or after Yes when the text was saved.
    bool askToSaveBeforeReplacing();

public slots:
    void New1Click();
    void Open1Click();
    void Save1Click();
    // False when the dialog was cancelled.
    bool SaveAs1Click();
    void Print1Click();

    void Undo1Click();
    void Redo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void SelectAll1Click();
    void Find1Click();
    void Replace1Click();
    void SearchAgain1Click();
    void Gotolinenumber1Click();

    void Font1Click();
    void ChangeFont1Click();
    void ChangeColor1Click();
    void ToolButton3Click();

    // A character key typed in the editor (after the editor took it): the key click,
    // then the caption of a modified named text and the caret panel.
    void rtfSQLKeyPress(const QString &key);
    // Every key down and key up, and a click: the caret panel.
    void rtfSQLKeyUp();
    void rtfSQLClick();

signals:
    // The editor's text was replaced or cleared by New or Open: the saved-query combo
    // forgets its query.
    void savedQueryCleared();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpDialogs(QWidget *window);
    void setUpPopupMenu(QWidget *window);
    void connectCommands();
    void clearEditorText(bool clearSavedQuery);
    bool saveNamed(); // false when the user declines the offer of UTF-8
    void showCaret();
    void setCaption(const QString &caption);
    template <typename F>
    bool handled(F &&body);

    Ui::SQLForm &m_form;
    vandrel::MemoEditor *m_memo;
    // The editor's viewport, watched for clicks; kept here because it still sends events
    // while the editor is torn down, when the editor can no longer be asked for it.
    QObject *m_memoViewport;
    QPointer<QWidget> m_window;
    ErrorHandler m_handleError;
};

} // namespace query
