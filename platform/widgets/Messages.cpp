/*
 * Shows every message box through the service that messages() returns, which is the real
 * QMessageBox service unless a test installed another. The show helpers only fix the kind, the
 * buttons and the default. The real service picks the owner window with boxOwner and runs the box
 * modally until the user answers.
 */
#include "widgets/Messages.h"

#include <QApplication>

namespace vandrel {

namespace {

// The window a box belongs to: the one the user is at when it opens. A box owned by the
// main window while a stays-on-top dialog of the program is up (Save Query, a logon)
// would open behind that dialog.
QWidget *boxOwner(QWidget *parent)
{
    QWidget *active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    // The active window wins unless it is hidden or is already the parent's own window; with a
    // null parent and no visible active window the box gets no owner.
    if (active && active->isVisible() && (!parent || parent->window() != active))
        return active;
    return parent;
}

class DialogMessageService : public MessageService {
public:
    QMessageBox::StandardButton show(QWidget *parent, Kind kind, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (kind) {
        case Kind::Plain: icon = QMessageBox::NoIcon; break;
        case Kind::Information: icon = QMessageBox::Information; break;
        case Kind::Warning: icon = QMessageBox::Warning; break;
        case Kind::Error: icon = QMessageBox::Critical; break;
        case Kind::Confirmation: icon = QMessageBox::Question; break;
        }
        // An empty title, which every helper below passes, takes the application's display name.
        const QString caption = title.isEmpty() ? QApplication::applicationDisplayName() : title;
        QWidget *owner = boxOwner(parent);
        QMessageBox box(icon, caption, text, buttons, owner);
        // Above a stays-on-top owner, the box must stay on top as well to be seen.
        if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.setDefaultButton(defaultButton);
        // exec() blocks in a local event loop and returns the chosen button's value.
        return QMessageBox::StandardButton(box.exec());
    }
};

MessageService *g_service = nullptr;

} // namespace

MessageService &messages()
{
    // Built on the first call and used whenever no service is installed, including after nullptr
    // restores it.
    static DialogMessageService real;
    return g_service ? *g_service : real;
}

void setMessageService(MessageService *service) { g_service = service; }

void showErrorMessage(QWidget *parent, const QString &text)
{
    messages().show(parent, MessageService::Kind::Error, QString(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void showPlainMessage(QWidget *parent, const QString &text)
{
    messages().show(parent, MessageService::Kind::Plain, QString(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void showInformation(QWidget *parent, const QString &text)
{
    messages().show(parent, MessageService::Kind::Information, QString(), text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton askQuestion(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return messages().show(parent, MessageService::Kind::Confirmation, QString(), text, buttons, defaultButton);
}

QMessageBox::StandardButton RecordingMessageService::show(QWidget *, Kind kind, const QString &, const QString &text,
                                                          QMessageBox::StandardButtons,
                                                          QMessageBox::StandardButton defaultButton)
{
    // The title, parent and buttons are not recorded.
    shown.append({kind, text});
    // Queued replies are consumed oldest first, one per box.
    if (!replies.isEmpty())
        return replies.takeFirst();
    // With askQuestion's default NoButton and no queued reply, the answer is Ok, not Yes or No.
    return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
}

QStringList RecordingMessageService::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

} // namespace vandrel
