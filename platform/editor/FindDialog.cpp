/*
 * Edits a FindOptions value through widgets and hands it to a MemoEditor's find. options and
 * setOptions convert between the widgets and FindOptions, and the constructor seeds the widgets
 * from the editor's last search. Find leaves the dialog open after each search; only Close rejects
 * it.
 */
#include "editor/FindDialog.h"

#include "editor/MemoEditor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vandrel {

FindDialog::FindDialog(MemoEditor *editor, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_text(new QLineEdit(this)),
      m_case(new QCheckBox(tr("&Case sensitive"), this)), m_wholeWord(new QCheckBox(tr("&Whole words only"), this)),
      m_forward(new QRadioButton(tr("F&orward"), this)), m_backward(new QRadioButton(tr("&Backward"), this))
{
    setWindowTitle(tr("Find Text"));
    m_text->setObjectName(QStringLiteral("findEdit"));
    m_case->setObjectName(QStringLiteral("caseCheck"));
    m_wholeWord->setObjectName(QStringLiteral("wholeWordCheck"));
    m_forward->setObjectName(QStringLiteral("forwardRadio"));
    m_backward->setObjectName(QStringLiteral("backwardRadio"));
    // Forward starts checked, so a dialog without an editor, or before setOptions, still has a
    // direction.
    m_forward->setChecked(true);

    auto *direction = new QGroupBox(tr("Direction"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_forward);
    directionLayout->addWidget(m_backward);

    auto *form = new QFormLayout;
    form->addRow(tr("&Text to find:"), m_text);
    form->addRow(QString(), m_case);
    form->addRow(QString(), m_wholeWord);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *find = buttons->addButton(tr("&Find"), QDialogButtonBox::ActionRole);
    find->setObjectName(QStringLiteral("findButton"));
    // As the default button, Find is what Enter in the text field triggers, so Enter searches
    // rather than closing the dialog.
    find->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    connect(find, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(direction);
    layout->addWidget(buttons);

    // With no editor the fields keep their defaults and findNext always returns false.
    if (editor) {
        // Start from the last search, or from the selected text when it is one line.
        FindOptions start = editor->lastSearch();
        const QString selected = editor->selectedText();
        // A selection with a line break is not taken, since the one-line field cannot hold it: a
        // selected "SELECT" becomes the text, while two selected lines keep the last search text.
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')))
            start.text = selected;
        setOptions(start);
    }
}

FindOptions FindDialog::options() const
{
    FindOptions result;
    result.text = m_text->text();
    result.caseSensitive = m_case->isChecked();
    result.wholeWord = m_wholeWord->isChecked();
    result.forward = m_forward->isChecked();
    return result;
}

void FindDialog::setOptions(const FindOptions &options)
{
    m_text->setText(options.text);
    // Selected so that typing replaces the offered text at once.
    m_text->selectAll();
    m_case->setChecked(options.caseSensitive);
    m_wholeWord->setChecked(options.wholeWord);
    (options.forward ? m_forward : m_backward)->setChecked(true);
}

bool FindDialog::findNext()
{
    // Empty text or no editor returns false without calling find.
    return m_editor && !m_text->text().isEmpty() && m_editor->find(options());
}

} // namespace vandrel

#include "moc_FindDialog.cpp"
