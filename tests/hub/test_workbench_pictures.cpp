// The workbench window's pictures: every button of its tool bars, shape buttons and bars
// shows its role's picture, as do the object tabs; the window has its icon.
#include "MainForm.h"
#include "MainFormUi.h"
#include "PictureChecks.h"
#include "WorkbenchFixture.h"

#include <QTabBar>
#include <QToolButton>
#include <QTest>

class TestWorkbenchPictures : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void everyButtonShowsAPicture();

private:
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

void TestWorkbenchPictures::everyButtonShowsAPicture()
{
    hub::TfrmMainForm window;
    const QStringList missing = buttonsWithoutPicture(window);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QVERIFY(!window.windowIcon().isNull());
    // The tool buttons show their picture alone; their caption stays their text.
    QToolButton *connect = window.form().sbConnect;
    QCOMPARE(connect->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(connect->text(), QStringLiteral("Con"));
    QTabBar *tabs = window.form().TabControl1;
    for (int tab = 0; tab < tabs->count(); ++tab)
        QVERIFY2(!tabs->tabIcon(tab).isNull(), qPrintable(tabs->tabText(tab)));
}

QTEST_MAIN(TestWorkbenchPictures)
#include "test_workbench_pictures.moc"
