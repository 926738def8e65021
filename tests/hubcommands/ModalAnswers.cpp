#include "ModalAnswers.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

ModalAnswers::ModalAnswers()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::poll);
    m_timer.start();
}

ModalAnswers::~ModalAnswers()
{
    m_timer.stop();
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
}

void ModalAnswers::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        m_last = nullptr; // a kept dialog shown again counts as a new one
        return;
    }
    if (modal == m_last)
        return;
    m_last = modal;
    // A kept dialog shown again (with no moment between in which none was modal) counts as
    // a new one once it has finished.
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        connect(dialog, &QDialog::finished, this, [this] { m_last = nullptr; });
    seen << QString::fromLatin1(modal->metaObject()->className());
    if (m_answers.isEmpty()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        return;
    }
    const Answer answer = m_answers.takeFirst();
    QPointer<QWidget> shown = modal;
    answer(modal);
    // An answer that failed a check leaves its dialog open: it is closed here.
    if (shown && QApplication::activeModalWidget() == shown)
        if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
            dialog->reject();
}
