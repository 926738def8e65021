#pragma once
#include "editor/EditorTypes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vandrel {

class MemoEditor;

// The replace dialog: text to find, its replacement, case and whole words. Replace
// replaces the found text and moves to the next; Replace All replaces every occurrence
// in one undo step and closes.
class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(MemoEditor *editor, QWidget *parent = nullptr);

    FindOptions options() const;
    QString replacement() const;
    void setOptions(const FindOptions &options, const QString &replacement);

    bool replaceNext();
    int replaceAll();

private:
    MemoEditor *m_editor;
    QLineEdit *m_text;
    QLineEdit *m_replacement;
    QCheckBox *m_case;
    QCheckBox *m_wholeWord;
};

} // namespace vandrel
