#pragma once
#include <QString>
#include <exception>

class QWidget;

// What the query editor's application error handler (TSQLForm::HandleExcepts) shows and
// plays for a failure: a database error as "Oracle Error: " + its message after the help
// sound, any other failure as "Non Oracle Error: " + its message after the sigh sound;
// the sounds only when sound effects are on. One error dialog with an OK button each.
namespace query {

bool isDatabaseError(const std::exception &error);
QString errorReportText(const std::exception &error);
QString errorReportSound(const std::exception &error);

// Plays the sound when soundEffects is set, then shows the dialog (owned by parent).
void reportError(QWidget *parent, const std::exception &error, bool soundEffects);

} // namespace query
