#pragma once
#include "ProgramProfile.h"

#include <QString>
#include <exception>

class QWidget;

// What a program's application error handler (HandleExcepts) shows and plays for a
// failure: a database error as "Oracle Error: " + its message, any other failure as
// "Non Oracle Error: " + its message, one error dialog with an OK button each. A program
// whose profile has the error sounds plays the help sound before a database error's
// dialog and the sigh sound before any other, while its sound effects are on.
//
// (A hardware fault such as an access violation is no exception in C++: it cannot be
// caught and reported like one, so the handler has no branch for it.)
namespace vandrel {

bool isDatabaseError(const std::exception &error);

class ErrorReporter {
public:
    explicit ErrorReporter(const ProgramProfile &profile) : m_sounds(profile.errorSounds) {}

    static QString text(const std::exception &error);
    // The sound for the failure; empty for a program that plays none.
    QString sound(const std::exception &error) const;

    // Plays the sound when soundEffects is set, then shows the dialog (owned by parent).
    void report(QWidget *parent, const std::exception &error, bool soundEffects = true) const;

private:
    bool m_sounds;
};

} // namespace vandrel
