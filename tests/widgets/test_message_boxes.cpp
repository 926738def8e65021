// The message boxes the real message service shows: each kind with its icon, read off
// the box while it is open.
#include "widgets/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using vandrel::MessageService;

class TestMessageBoxes : public QObject {
    Q_OBJECT

    struct BoxOwner {
        QWidget *owner = nullptr;
        bool onTop = false;
    };
    // Shows an error box for `parent` and reads, while it is open, whose it is.
    BoxOwner errorBoxOwner(QWidget *parent)
    {
        BoxOwner read;
        QTimer::singleShot(0, this, [&read] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            read = {box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
            box->done(QMessageBox::Ok);
        });
        vandrel::showErrorMessage(parent, QStringLiteral("Cannot save the query."));
        return read;
    }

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

    // A box opens above the window that is active: an error of the main window while a
    // stays-on-top dialog of the program is up belongs to that dialog and stays on top
    // with it (owned by the main window, it would open behind the dialog).
    void boxGoesAboveTheActiveWindow_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("stays-on-top dialog") << false;
        QTest::newRow("modal stays-on-top dialog") << true;
    }
    void boxGoesAboveTheActiveWindow()
    {
        QFETCH(bool, modal);
        QWidget main;
        main.setWindowTitle(QStringLiteral("main"));
        main.show();
        QDialog dialog(&main);
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        dialog.setModal(modal);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        const BoxOwner withDialog = errorBoxOwner(&main);
        QCOMPARE(withDialog.owner, &dialog);
        QVERIFY(withDialog.onTop);

        // With the main window active, the box is the main window's, as asked.
        dialog.hide();
        QApplication::setActiveWindow(&main);
        QTRY_COMPARE(QApplication::activeWindow(), &main);
        const BoxOwner alone = errorBoxOwner(&main);
        QCOMPARE(alone.owner, &main);
        QVERIFY(!alone.onTop);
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
