#pragma once
#include <QApplication>

namespace vandrel {

// The application object of the programs with an application-wide error handler: every
// exception that leaves the delivery of an event (and so every slot that an event runs)
// is caught here and handed to the installed handler (ApplicationErrors.h). The event
// counts as not handled and the program goes on; the failed action is abandoned.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vandrel
