/*
 * Asks for a line number with a spin box limited to the document's lines and returns the value
 * through line(), which the caller reads once the dialog is accepted.
 */
#include "editor/GoToLineDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace vandrel {

GoToLineDialog::GoToLineDialog(int currentLine, int lineCount, QWidget *parent)
    : QDialog(parent), m_line(new QSpinBox(this))
{
    setWindowTitle(tr("Go To Line Number"));
    m_line->setObjectName(QStringLiteral("lineSpin"));
    // At least 1, so an empty document still has a valid range: lineCount 0 gives 1..1. A
    // currentLine outside the range is clamped by setValue.
    m_line->setRange(1, qMax(1, lineCount));
    m_line->setValue(currentLine);
    // Selected so that typing replaces the offered number.
    m_line->selectAll();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(tr("&Line number:"), m_line);
    layout->addRow(buttons);
}

int GoToLineDialog::line() const
{
    return m_line->value();
}

void GoToLineDialog::setLine(int line)
{
    m_line->setValue(line);
}

} // namespace vandrel

#include "moc_GoToLineDialog.cpp"
