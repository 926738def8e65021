#include "ReportListForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The report runner sets no title of its own: the program name stands for it.

    reports::TForm1 form1;
    if (!form1.FormCreate(std::nullopt))
        return 1;
    form1.show();
    return app.exec();
}
