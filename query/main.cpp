#include "SQLForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(QStringLiteral("Query Vandrel"));

    query::TSQLForm sqlForm;
    sqlForm.show();
    return app.exec();
}
