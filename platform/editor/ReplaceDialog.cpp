/*
 * Builds the replace dialog for a MemoEditor and prefills it from the editor's last search and
 * replacement, or from a single-line selection. Each button click reads the fields afresh into
 * forward-only options and passes them to the editor's replaceNext or replaceAll. Replace keeps
 * the dialog open; Replace All closes it only when something was replaced, so a search with no
 * match leaves it open after the editor's message. Without an editor the fields stay empty and
 * both actions do nothing.
 */
#include "editor/ReplaceDialog.h"

#include "editor/MemoEditor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vandrel {

ReplaceDialog::ReplaceDialog(MemoEditor *editor, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_text(new QLineEdit(this)), m_replacement(new QLineEdit(this)),
      m_case(new QCheckBox(tr("&Case sensitive"), this)), m_wholeWord(new QCheckBox(tr("&Whole words only"), this))
{
    setWindowTitle(tr("Replace Text"));
    m_text->setObjectName(QStringLiteral("findEdit"));
    m_replacement->setObjectName(QStringLiteral("replaceEdit"));
    m_case->setObjectName(QStringLiteral("caseCheck"));
    m_wholeWord->setObjectName(QStringLiteral("wholeWordCheck"));

    auto *form = new QFormLayout;
    form->addRow(tr("&Text to find:"), m_text);
    form->addRow(tr("Replace &with:"), m_replacement);
    form->addRow(QString(), m_case);
    form->addRow(QString(), m_wholeWord);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *replace = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    QPushButton *all = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
    replace->setObjectName(QStringLiteral("replaceButton"));
    all->setObjectName(QStringLiteral("replaceAllButton"));
    // Making Replace the default button lets Enter replace and move on.
    replace->setDefault(true);
    buttons->addButton(QDialogButtonBox::Close);
    connect(replace, &QPushButton::clicked, this, &ReplaceDialog::replaceNext);
    connect(all, &QPushButton::clicked, this, [this] {
        if (replaceAll() > 0)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    if (editor) {
        FindOptions start = editor->lastSearch();
        const QString selected = editor->selectedText();
        // A selection spanning lines is not used, since the find field holds one line.
        if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')))
            start.text = selected;
        setOptions(start, editor->lastReplacement());
    }
}

FindOptions ReplaceDialog::options() const
{
    FindOptions result;
    result.text = m_text->text();
    result.caseSensitive = m_case->isChecked();
    result.wholeWord = m_wholeWord->isChecked();
    // Replacing always runs forward, whatever direction the last search had.
    result.forward = true;
    return result;
}

QString ReplaceDialog::replacement() const
{
    return m_replacement->text();
}

void ReplaceDialog::setOptions(const FindOptions &options, const QString &replacement)
{
    m_text->setText(options.text);
    m_replacement->setText(replacement);
    m_case->setChecked(options.caseSensitive);
    m_wholeWord->setChecked(options.wholeWord);
}

bool ReplaceDialog::replaceNext()
{
    // An empty find text returns false without calling the editor, so no not-found message
    // appears.
    return m_editor && !m_text->text().isEmpty() && m_editor->replaceNext(options(), replacement());
}

int ReplaceDialog::replaceAll()
{
    return m_editor && !m_text->text().isEmpty() ? m_editor->replaceAll(options(), replacement()) : 0;
}

} // namespace vandrel

#include "moc_ReplaceDialog.cpp"
