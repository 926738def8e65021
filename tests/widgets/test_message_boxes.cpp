// The message boxes the real message service shows: each kind with its icon, read off
// the box while it is open.
#include "widgets/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using vandrel::MessageService;

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void eachKindShowsItsIcon_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("plain message") << int(MessageService::Kind::Plain) << int(QMessageBox::NoIcon);
        QTest::newRow("information box") << int(MessageService::Kind::Information) << int(QMessageBox::Information);
        QTest::newRow("warning") << int(MessageService::Kind::Warning) << int(QMessageBox::Warning);
        QTest::newRow("error") << int(MessageService::Kind::Error) << int(QMessageBox::Critical);
        QTest::newRow("question") << int(MessageService::Kind::Confirmation) << int(QMessageBox::Question);
    }

    void eachKindShowsItsIcon()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        int shownIcon = -1;
        QString shownText;
        // The box is modal: it is read and closed from the event loop it runs.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownIcon = int(box->icon());
            shownText = box->text();
            box->done(QMessageBox::Ok);
        });
        vandrel::messages().show(nullptr, MessageService::Kind(kind), QString(), QStringLiteral("Said once."),
                                 QMessageBox::Ok, QMessageBox::Ok);
        QCOMPARE(shownText, QStringLiteral("Said once."));
        QCOMPARE(shownIcon, icon);
    }

    void commonFormsKeepTheirKinds()
    {
        vandrel::RecordingMessageService recorder;
        vandrel::setMessageService(&recorder);
        vandrel::showPlainMessage(nullptr, QStringLiteral("plain"));
        vandrel::showInformation(nullptr, QStringLiteral("information"));
        vandrel::showErrorMessage(nullptr, QStringLiteral("error"));
        vandrel::setMessageService(nullptr);
        QCOMPARE(recorder.shown.size(), 3);
        QCOMPARE(recorder.shown[0].kind, MessageService::Kind::Plain);
        QCOMPARE(recorder.shown[1].kind, MessageService::Kind::Information);
        QCOMPARE(recorder.shown[2].kind, MessageService::Kind::Error);
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
