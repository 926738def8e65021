#include "editor/CodeTemplatePicker.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace vandrel {

CodeTemplatePicker::CodeTemplatePicker(const QList<CodeTemplate> &templates, const QString &prefix, QWidget *parent)
    : QDialog(parent), m_templates(templates), m_filter(new QLineEdit(this)), m_list(new QListWidget(this))
{
    setWindowTitle(tr("Code Templates"));
    m_filter->setObjectName(QStringLiteral("filterEdit"));
    m_list->setObjectName(QStringLiteral("templateList"));
    for (int i = 0; i < templates.size(); ++i) {
        const CodeTemplate &entry = templates[i];
        const QString label =
            entry.description.isEmpty() ? entry.name : entry.name + QStringLiteral(": ") + entry.description;
        auto *item = new QListWidgetItem(label, m_list);
        item->setData(Qt::UserRole, i);
        item->setToolTip(entry.code);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(m_filter, &QLineEdit::textChanged, this, &CodeTemplatePicker::narrow);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(460, 320);

    m_filter->setText(prefix);
    narrow(prefix);
    m_filter->setFocus();
}

void CodeTemplatePicker::narrow(const QString &prefix)
{
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        const bool shown = m_templates[item->data(Qt::UserRole).toInt()].name.startsWith(prefix, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    m_list->setCurrentItem(first);
}

int CodeTemplatePicker::pickedIndex() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && !item->isHidden() ? item->data(Qt::UserRole).toInt() : -1;
}

} // namespace vandrel
