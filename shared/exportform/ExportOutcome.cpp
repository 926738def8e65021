/*
 * Tells the user how an export ended: a failure gets a sound and then an error box, and a written
 * workbook gets an optional notice before the file is opened.
 */
#include "ExportOutcome.h"

#include "process/ProcessLauncher.h"
#include "sound/PlaySound.h"
#include "widgets/Messages.h"

#include <QDir>

namespace vandrel {

void showExportFailure(QWidget *parent, const ExportFailure &failure)
{
    PlaySoundAsync(failure.sound);
    showErrorMessage(parent, failure.message);
}

void openExportedWorkbook(QWidget *parent, const TExcelObject &excel)
{
    if (!excel.notice().isEmpty())
        showPlainMessage(parent, excel.notice());
    try {
        processLauncher().openDocument(excel.fileName());
    } catch (const std::exception &) {
        showPlainMessage(parent, QStringLiteral("No program opened the workbook. It is saved as %1")
                                     .arg(QDir::toNativeSeparators(excel.fileName())));
    }
}

} // namespace vandrel
