#include "JoinForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(QStringLiteral("Join Vandrel"));

    join::TJoinForm joinForm;
    joinForm.show();
    return app.exec();
}
