#pragma once
#include "editor/EditorTypes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vandrel {

class MemoEditor;

// The find dialog: text, case, whole words and direction. Find searches from the caret
// and leaves the dialog open; "not found" comes as a message.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(MemoEditor *editor, QWidget *parent = nullptr);

    FindOptions options() const;
    void setOptions(const FindOptions &options);
    // Runs the search the dialog describes; true when found.
    bool findNext();

private:
    MemoEditor *m_editor;
    QLineEdit *m_text;
    QCheckBox *m_case;
    QCheckBox *m_wholeWord;
    QRadioButton *m_forward;
    QRadioButton *m_backward;
};

} // namespace vandrel
