// A tab's request on its own: the click sound of the request's last step plays whether
// or not the query thread started (a failed start reports itself).
#include "sound/SoundPlayer.h"
#include "tabs/ObjectTabsController.h"
#include "tabs/ObjectTabStatements.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QTest>

using namespace hub;

// One test builds an ObjectTabsController over bare widgets and a host whose runGridQuery only
// counts its calls and returns the row's started flag, then checks which sounds one tab change
// plays through a recording player.
class TestObjectTabRequest : public QObject {
    Q_OBJECT

private slots:
    void tickPlaysWhetherTheThreadStarted_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("soundEffects");
        QTest::addColumn<QStringList>("sounds");
        // The tick plays after a request whether or not the query was taken as started; only a
        // host whose soundEffects returns false plays nothing.
        QTest::newRow("started") << true << true << QStringList{"Tick.Wav"};
        QTest::newRow("not started") << false << true << QStringList{"Tick.Wav"};
        QTest::newRow("sounds off") << false << false << QStringList{};
    }
    void tickPlaysWhetherTheThreadStarted()
    {
        QFETCH(bool, started);
        QFETCH(bool, soundEffects);
        vandrel::RecordingSoundPlayer player;
        // The player on the stack is installed before the controller exists and uninstalled before
        // the comparison, so it is not left installed once the test returns.
        vandrel::setSoundPlayer(&player);
        QWidget window;
        QTabBar tabs(&window);
        for (const QString &caption : objectTabCaptions())
            tabs.addTab(caption);
        QComboBox owner(&window), table(&window);
        owner.setEditable(true);
        table.setEditable(true);
        // The owner and table boxes hold names, so the tab change has something to build its
        // statement from.
        owner.setEditText(QStringLiteral("SCOTT"));
        table.setEditText(QStringLiteral("EMP"));
        QLineEdit type(QStringLiteral("TABLE"), &window);
        QLabel title(&window), function(&window);
        QTimer clock;
        QWidget memo(&window), grid(&window);
        int requests = 0;
        ObjectTabsHost host;
        host.TabControl1 = &tabs;
        host.dbcbOwner = &owner;
        host.dbcbTable = &table;
        host.wwDBEdit1 = &type;
        host.fcLabel2 = &title;
        host.FunctionPanel = &function;
        host.Timer1 = &clock;
        host.PanelMemoBack = &memo;
        host.wwDBGrid1 = &grid;
        // Each call counts as one request, and the returned flag stands for whether the query
        // thread started.
        host.runGridQuery = [&](const GridStatement &) {
            ++requests;
            return started;
        };
        host.HandleExcepts = [](const std::exception &error) { QFAIL(error.what()); };
        host.soundEffects = [soundEffects] { return soundEffects; };
        // The host is moved into the controller, so the widgets above must outlive it; the local
        // host is not used again.
        ObjectTabsController controller(std::move(host));

        tabs.setCurrentIndex(TableDefinitionTab);
        // Exactly one request follows the single tab change.
        QCOMPARE(requests, 1);
        vandrel::setSoundPlayer(nullptr);
        QTEST(player.playedFileNames(), "sounds");
    }
};

QTEST_MAIN(TestObjectTabRequest)
#include "test_object_tab_request.moc"
