/*
 * Lets the user pick one code template from a list filtered by a name prefix. Each list item
 * stores its template's index under Qt::UserRole, so narrow and pickedIndex map rows back to the
 * templates. The filter field keeps the focus: typed text narrows the list through textChanged,
 * and an event filter on the field turns navigation keys into moves among the shown rows. After
 * the dialog is accepted, pickedIndex tells which template was chosen.
 */
#include "editor/CodeTemplatePicker.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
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
        // The index into m_templates, read back by narrow and pickedIndex; hiding an item never
        // removes it, so rows and indexes stay fixed.
        item->setData(Qt::UserRole, i);
        item->setToolTip(entry.code);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(m_filter, &QLineEdit::textChanged, this, &CodeTemplatePicker::narrow);
    m_filter->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(460, 320);

    // setText fires textChanged only when the text actually changes, so an empty prefix would
    // never narrow; the explicit call covers that case and sets the first current row.
    m_filter->setText(prefix);
    narrow(prefix);
    m_filter->setFocus();
}

void CodeTemplatePicker::narrow(const QString &prefix)
{
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        // Case-insensitive prefix test on the name only, not the description; an empty prefix
        // shows every item.
        const bool shown = m_templates[item->data(Qt::UserRole).toInt()].name.startsWith(prefix, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // The current row stays while it is still shown; otherwise the first one shown.
    QListWidgetItem *current = m_list->currentItem();
    if (!current || current->isHidden())
        current = first;
    // With nothing shown, current is null here, so pickedIndex then returns -1.
    m_list->setCurrentItem(current);
    if (current)
        m_list->scrollToItem(current);
}

QList<int> CodeTemplatePicker::shownRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_list->count(); ++row)
        if (!m_list->item(row)->isHidden())
            rows.append(row);
    return rows;
}

bool CodeTemplatePicker::moveCurrentRow(int key)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown &&
        key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    // Positions from here on are indexes into rows, which holds the shown rows only, not list
    // rows.
    const QList<int> rows = shownRows();
    // The key is still consumed so that Home, End and the arrows do not move the caret in the
    // filter field.
    if (rows.isEmpty())
        return true;
    const QListWidgetItem *current = m_list->currentItem();
    // -1 when there is no current item: Down then gives 0, and Up gives -2, which is clamped to 0
    // below.
    const int at = current ? int(rows.indexOf(m_list->row(current))) : -1;
    // A page is as many rows as the list shows at once, less one, as the list's own keys do.
    const int rowHeight = qMax(1, m_list->sizeHintForRow(rows.first()));
    // Example: a 200 px viewport with 18 px rows gives 200 / 18 = 11, less one, a page of 10; a
    // tiny viewport still pages by 1.
    const int page = qMax(1, m_list->viewport()->height() / rowHeight - 1);
    int next = at;
    switch (key) {
    case Qt::Key_Up: next = at - 1; break;
    case Qt::Key_Down: next = at + 1; break;
    case Qt::Key_PageUp: next = at - page; break;
    case Qt::Key_PageDown: next = at + page; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = int(rows.size()) - 1; break;
    }
    // qBound keeps the move inside the shown rows: Page Down near the end stops at the last one.
    QListWidgetItem *item = m_list->item(rows[qBound(0, next, int(rows.size()) - 1)]);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    return true;
}

bool CodeTemplatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Any modifier other than the keypad flag (Shift, Ctrl, Alt) lets the key through
        // untouched, so Shift+Home still selects text in the field and shortcuts still work.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QDialog::eventFilter(watched, event);
        if (moveCurrentRow(key->key()))
            return true;
        // Enter with nothing shown: nothing to pick, the list stays for another filter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && pickedIndex() < 0)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

int CodeTemplatePicker::pickedIndex() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // A hidden current item counts as no pick, so Enter or OK with nothing shown chooses nothing.
    return item && !item->isHidden() ? item->data(Qt::UserRole).toInt() : -1;
}

} // namespace vandrel

#include "moc_CodeTemplatePicker.cpp"
