#pragma once
#include "editor/EditorTypes.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace vandrel {

// The template list: every template as "name: description", narrowed to the names that
// begin with the typed text; Enter or a double click picks one.
class CodeTemplatePicker : public QDialog {
    Q_OBJECT
public:
    CodeTemplatePicker(const QList<CodeTemplate> &templates, const QString &prefix, QWidget *parent = nullptr);

    // The picked template's position in the list given, -1 when none.
    int pickedIndex() const;

private:
    void narrow(const QString &prefix);

    QList<CodeTemplate> m_templates;
    QLineEdit *m_filter;
    QListWidget *m_list;
};

} // namespace vandrel
