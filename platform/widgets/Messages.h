#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

namespace vandrel {

// Every message box of the programs goes through this interface, so that tests can
// answer and record them without a display.
class MessageService {
public:
    // Plain: a message without an icon; Information: the information icon.
    enum class Kind { Plain, Information, Warning, Error, Confirmation };
    virtual ~MessageService() = default;
    // Shows the text and returns the button the user chose.
    virtual QMessageBox::StandardButton show(QWidget *parent, Kind kind, const QString &title,
                                             const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton) = 0;
};

// The service in force: the real message boxes unless a test installed another.
MessageService &messages();
// Installs a service (not owned); nullptr restores the real message boxes.
void setMessageService(MessageService *service);

// The common forms: an error dialog with one OK button, a plain message (no icon) with
// OK, an information box (the information icon) with OK, a question.
void showErrorMessage(QWidget *parent, const QString &text);
void showPlainMessage(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);
QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A recorder for tests: keeps every text shown and answers with a queued reply
// (or the default button when none is queued).
class RecordingMessageService : public MessageService {
public:
    struct Shown {
        Kind kind;
        QString text;
    };
    QMessageBox::StandardButton show(QWidget *parent, Kind kind, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) override;
    QList<Shown> shown;
    QList<QMessageBox::StandardButton> replies;
    QStringList texts() const;
};

} // namespace vandrel
