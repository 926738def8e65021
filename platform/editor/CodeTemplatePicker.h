#pragma once
#include "editor/EditorTypes.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace vandrel {

// The template list: every template as "name: description", narrowed to the names that
// begin with the typed text; Enter or a double click picks one. While the filter field has
// the focus, Up, Down, Page Up, Page Down, Home and End move the list's current row among
// the entries shown, so typing and choosing need no mouse; Enter on an empty list picks
// nothing and leaves the list open; Escape cancels.
class CodeTemplatePicker : public QDialog {
    Q_OBJECT
public:
    CodeTemplatePicker(const QList<CodeTemplate> &templates, const QString &prefix, QWidget *parent = nullptr);

    // The picked template's position in the list given, -1 when none.
    int pickedIndex() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void narrow(const QString &prefix);
    // Moves the current row for a navigation key; false for other keys.
    bool moveCurrentRow(int key);
    QList<int> shownRows() const;

    QList<CodeTemplate> m_templates;
    QLineEdit *m_filter;
    QListWidget *m_list;
};

} // namespace vandrel
