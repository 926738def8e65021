#include "FileDialogChoice.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>

namespace vandrel::testing {

void chooseFile(QDialog &fileDialog, const QString &path)
{
    auto *name = fileDialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        qWarning("the file dialog has no file name field");
        return;
    }
    if (auto *files = qobject_cast<QFileDialog *>(&fileDialog))
        files->setDirectory(QFileInfo(path).absolutePath());
    name->setText(QFileInfo(path).fileName());
    // The name field's completion list would take the Enter key for itself, and a file
    // still selected in the dialog's views (as their model loads) would win over the name.
    if (QCompleter *completer = name->completer())
        completer->popup()->hide();
    for (auto *view : fileDialog.findChildren<QAbstractItemView *>())
        if (view->selectionModel())
            view->selectionModel()->clear();
    QTest::keyClick(name, Qt::Key_Return);
}

} // namespace vandrel::testing
