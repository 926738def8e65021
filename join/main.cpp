#include "JoinForm.h"

#include "apperror/GuardedApplication.h"

int main(int argc, char *argv[])
{
    // No error handler is installed: an exception that leaves a handler is shown in the
    // standard error box and the action stops there.
    vandrel::GuardedApplication app(argc, argv);
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(QStringLiteral("Join Vandrel"));

    join::TJoinForm JoinForm;
    JoinForm.show();
    return app.exec();
}
