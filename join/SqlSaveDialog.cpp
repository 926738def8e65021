/*
 * Asks for the SQL file to save through a replaceable chooser and keeps the last name chosen. The
 * default chooser is a Qt save dialog that starts at that name and adds "sql" when no suffix is
 * typed.
 */
#include "SqlSaveDialog.h"

#include <QFileDialog>

namespace join {

namespace {
QString askForSqlFile(QWidget *parent, const QString &current)
{
    QFileDialog dialog(parent, QObject::tr("Save As"), current, QStringLiteral("SQL Files (*.sql)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    // The first selected file, or empty when the dialog is cancelled or returns no file.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}
} // namespace

SqlSaveDialog::SqlSaveDialog(QObject *parent) : QObject(parent), m_chooser(askForSqlFile)
{
    setObjectName(QStringLiteral("SaveDialog1"));
}

bool SqlSaveDialog::execute(QWidget *parent)
{
    // With no chooser set, execute acts as a cancel. On a cancel the name chosen before is kept.
    const QString chosen = m_chooser ? m_chooser(parent, m_fileName) : QString();
    if (chosen.isEmpty())
        return false;
    m_fileName = chosen;
    return true;
}

} // namespace join

#include "moc_SqlSaveDialog.cpp"
