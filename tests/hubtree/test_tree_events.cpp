// The schema tree's own events: sounds and their gates, the status glyph, the table
// name handed to the window, the state picture, the source pane and the tree bar.

#include "TreeFixture.h"

#include "SchemaTree.h"
#include "TreePictures.h"
#include "TreeRoles.h"

#include "widgets/Messages.h"
#include "sound/SoundPlayer.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QTest>

using namespace hub;

namespace {

QStringList soundNames(const vandrel::RecordingSoundPlayer &player)
{
    QStringList names;
    // Reduces each played file to its lowercase base name, so "/x/Whoosh.wav" compares as
    // "whoosh".
    for (const QString &path : player.played())
        names.append(QFileInfo(path).baseName().toLower());
    return names;
}

// Both sides are converted to ARGB32 so that the comparison is on pixels, not on the format each
// pixmap happens to hold.
QImage glyphImage(const QLabel &glyph) { return glyph.pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
QImage imageOf(const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

void select(TreeRig &rig, SchemaNode *node)
{
    rig.tree->setCurrentNode(node);
    // A failed QVERIFY here only returns from this helper; the calling test goes on.
    QVERIFY(rig.tree->selectedNode() == node);
}

void loseFocus(TreeRig &rig, Qt::FocusReason reason = Qt::OtherFocusReason)
{
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    // The event goes straight to the view with the chosen reason; real keyboard focus does not
    // move.
    QCoreApplication::sendEvent(&rig.browser, &focusOut);
}

} // namespace

class TestTreeEvents : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sounds_data();
    void sounds();
    void expansionShowsGlyphAndTableName_data();
    void expansionShowsGlyphAndTableName();
    void glyphFollowsImageListOfStatusBar();
    void collapseClearsStateAndHidesSourcePane();
    void focusLossClearsInvalidMark();
    void onlyLeavingForAnotherControlIsAnExit_data();
    void onlyLeavingForAnotherControlIsAnExit();
    void collapseAllRunsTheCollapseHandlers();
    void treeBarButtons();

private:
    // Installed as the global sound player around each test, so every sound the tree plays is
    // recorded here.
    vandrel::RecordingSoundPlayer m_player;
};

void TestTreeEvents::init()
{
    // Cleared first so that each test sees only its own sounds.
    m_player.clear();
    vandrel::setSoundPlayer(&m_player);
}

// Unset so that the global does not point at this recorder between tests.
void TestTreeEvents::cleanup() { vandrel::setSoundPlayer(nullptr); }

void TestTreeEvents::sounds_data()
{
    QTest::addColumn<bool>("soundEffects");
    QTest::addColumn<bool>("keyClick");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("sounds");

    // An expansion, or a collapse with a node selected, is expected to play the sound twice; a
    // collapse with nothing selected plays it once.
    const QStringList two{"whoosh", "whoosh"};
    QTest::newRow("expand") << true << false << "expand" << two;
    // Sound effects off and key clicks on give no whoosh, so key clicks do not gate the expansion
    // sound.
    QTest::newRow("expand, sounds off") << false << true << "expand" << QStringList{};
    QTest::newRow("expand loaded folder") << true << false << "expand again" << two;
    QTest::newRow("collapse, a node selected") << true << false << "collapse selected" << two;
    QTest::newRow("collapse, nothing selected") << true << false << "collapse" << QStringList{"whoosh"};
    QTest::newRow("expand button") << true << false << "expand button" << QStringList{"whoosh", "whoosh", "whoosh"};
    QTest::newRow("collapse all button") << true << false << "collapse all button" << QStringList{"whoosh"};
    // The reverse: key clicks alone give two ticks for a single key press.
    QTest::newRow("key ticks twice") << false << true << "key" << QStringList{"tick", "tick"};
    QTest::newRow("key, clicks off") << true << false << "key" << QStringList{};
    // With an empty owner, the expansion still makes the same two sounds.
    QTest::newRow("missing owner: the node still opens") << true << false << "expand without owner" << two;
}

void TestTreeEvents::sounds()
{
    QFETCH(bool, soundEffects);
    QFETCH(bool, keyClick);
    QFETCH(QString, action);

    vandrel::RecordingMessageService messages;
    vandrel::setMessageService(&messages);
    TreeRig rig(QStringLiteral("SCOTT"));
    // Options change after the tree exists; the expected sounds rely on the tree reading them when
    // each event happens.
    rig.options.SoundEffects = soundEffects;
    rig.options.KeyClick = keyClick;
    SchemaNode *tables = rig.root("Tables");

    // Loads the folder with sounds on, collapses it with sounds off and clears the recorder. This
    // action then falls to the final branch, which expands the loaded folder again and must give
    // the same two sounds.
    if (action == QLatin1String("expand again")) {
        rig.tree->setExpanded(tables, true);
        rig.options.SoundEffects = false;
        rig.tree->setExpanded(tables, false);
        rig.options.SoundEffects = soundEffects;
        m_player.clear();
    }
    if (action == QLatin1String("collapse selected") || action == QLatin1String("collapse")) {
        rig.tree->setExpanded(tables, true);
        if (action == QLatin1String("collapse selected"))
            select(rig, tables);
        m_player.clear();
        rig.tree->setExpanded(tables, false);
    } else if (action.startsWith(QLatin1String("expand button"))) {
        // The button acts on the selected node, and the recorder is cleared after selecting so
        // that only the button's sounds count.
        select(rig, tables);
        m_player.clear();
        rig.tree->sbExpandClick();
    } else if (action == QLatin1String("collapse all button")) {
        // Nothing is expanded or selected beforehand, so the single expected whoosh comes from the
        // button alone.
        rig.tree->sbCollapseAllClick();
    } else if (action == QLatin1String("key")) {
        // A bare Shift press changes nothing in the tree but is enough to trigger the key sound.
        QTest::keyClick(&rig.browser, Qt::Key_Shift);
    } else if (action == QLatin1String("expand without owner")) {
        // host.owner reads this field at call time, so clearing it affects the expansion below.
        rig.owner.clear();
        rig.tree->setExpanded(tables, true);
    } else {
        rig.tree->setExpanded(tables, true);
    }
    // Removed before the comparison, because messages is a local that ends with this function.
    vandrel::setMessageService(nullptr);
    QTEST(soundNames(m_player), "sounds");
}

void TestTreeEvents::expansionShowsGlyphAndTableName_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("tableNames");

    QTest::newRow("table") << "SCOTT" << "Tables" << "EMP" << QStringList{"EMP"};
    QTest::newRow("view") << "SCOTT" << "Views" << "EMP_DEPT_V" << QStringList{"EMP_DEPT_V"};
    QTest::newRow("snapshot") << "APPS" << "Snapshots" << "XX_VENDOR_BALANCES_MV" << QStringList{"XX_VENDOR_BALANCES_MV"};
    QTest::newRow("function") << "SCOTT" << "Functions" << "DEPT_TOTAL_SAL" << QStringList{};
}

void TestTreeEvents::expansionShowsGlyphAndTableName()
{
    QFETCH(QString, user);
    QFETCH(QString, folder);
    QFETCH(QString, object);

    TreeRig rig(user);
    // open expands the folder, which fills it with the objects the name is looked up in.
    SchemaNode *node = TreeRig::child(rig.open({folder}), object);
    QVERIFY(node);
    QVERIFY(rig.tableNames.isEmpty()); // nothing was selected while the folder opened
    select(rig, node);
    // Expanding the selected object is what hands its name to the window; in these rows only
    // tables, views and snapshots hand one on, and a function does not.
    rig.tree->setExpanded(node, true);
    QTEST(rig.tableNames, "tableNames");
    // Until the user clicks into the tree, the glyph comes from the status bar's own pictures.
    QCOMPARE(glyphImage(rig.glyph), imageOf(TreeRig::statusImage(SchemaTree::imageIndex(node))));
}

void TestTreeEvents::glyphFollowsImageListOfStatusBar()
{
    TreeRig rig(QStringLiteral("SCOTT"));
    SchemaNode *emp = TreeRig::child(rig.open({"Tables"}), "EMP");
    // With no node selected, a key press leaves the glyph without a pixmap.
    QTest::keyClick(&rig.browser, Qt::Key_Shift); // nothing selected: the glyph stays empty
    QVERIFY(rig.glyph.pixmap().isNull());

    select(rig, emp);
    QTest::mousePress(rig.browser.viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::keyClick(&rig.browser, Qt::Key_Shift);
    // After the click and key press, the glyph is drawn through treePixmap rather than from the
    // status squares.
    QCOMPARE(glyphImage(rig.glyph), imageOf(treePixmap(3)));

    // Losing focus switches the glyph back to the status bar's squares: index 0 at once, then the
    // selected node's index 3 after the next key press.
    loseFocus(rig);
    QCOMPARE(glyphImage(rig.glyph), imageOf(TreeRig::statusImage(0)));
    QTest::keyClick(&rig.browser, Qt::Key_Shift);
    QCOMPARE(glyphImage(rig.glyph), imageOf(TreeRig::statusImage(3)));
}

void TestTreeEvents::collapseClearsStateAndHidesSourcePane()
{
    TreeRig rig(QStringLiteral("APPS"));
    SchemaNode *function = TreeRig::child(rig.open({"Functions"}), "XX_VENDOR_RISK_SCORE");
    QVERIFY(function);
    // The invalid function carries the invalid state image once its folder is loaded.
    QCOMPARE(SchemaTree::stateIndex(function), InvalidStateImage);
    rig.tree->setExpanded(function, true);
    // Expanding a node does not hide the source pane.
    QCOMPARE(rig.sourcePaneHides, 0);

    select(rig, function);
    // Collapsing the selected node clears its mark to -1 and hides the source pane once.
    rig.tree->setExpanded(function, false);
    QCOMPARE(SchemaTree::stateIndex(function), -1);
    QCOMPARE(rig.sourcePaneHides, 1);

    // Without a selection a collapse leaves marks and the source pane alone.
    SchemaNode *bodies = rig.open({"Package Bodies"});
    SchemaNode *invalidBody = TreeRig::child(bodies, "XX_PO_UTIL");
    // With no selection, collapsing the folder leaves the invalid body marked and the pane count
    // at 1.
    rig.browser.clearSelection();
    rig.tree->setExpanded(bodies, false);
    QCOMPARE(SchemaTree::stateIndex(invalidBody), InvalidStateImage);
    QCOMPARE(rig.sourcePaneHides, 1);
}

void TestTreeEvents::focusLossClearsInvalidMark()
{
    TreeRig rig(QStringLiteral("APPS"));
    SchemaNode *bodies = rig.open({"Package Bodies"});
    SchemaNode *invalidBody = TreeRig::child(bodies, "XX_PO_UTIL");
    QCOMPARE(SchemaTree::stateIndex(invalidBody), InvalidStateImage);
    loseFocus(rig);
    QCOMPARE(SchemaTree::stateIndex(invalidBody), InvalidStateImage); // nothing selected
    select(rig, invalidBody);
    // With the invalid body selected, the same focus loss clears its mark.
    loseFocus(rig);
    QCOMPARE(SchemaTree::stateIndex(invalidBody), -1);
}

void TestTreeEvents::onlyLeavingForAnotherControlIsAnExit_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("exit");
    // Tab and mouse reasons mean focus went to another control and count as leaving the tree;
    // popup and window-activation reasons do not.
    QTest::newRow("tab to another control") << int(Qt::TabFocusReason) << true;
    QTest::newRow("click on another control") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("a context menu") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("a message box or another window") << int(Qt::ActiveWindowFocusReason) << false;
}

void TestTreeEvents::onlyLeavingForAnotherControlIsAnExit()
{
    QFETCH(int, reason);
    QFETCH(bool, exit);
    TreeRig rig(QStringLiteral("APPS"));
    SchemaNode *invalidBody = TreeRig::child(rig.open({"Package Bodies"}), "XX_PO_UTIL");
    select(rig, invalidBody);
    QTest::mousePress(rig.browser.viewport(), Qt::LeftButton, {}, QPoint(1, 1)); // the glyph shows tree images
    QTest::keyClick(&rig.browser, Qt::Key_Shift);
    // Kept so that a focus loss that is not an exit can be shown to keep the tree picture.
    const QImage treeGlyph = glyphImage(rig.glyph);
    loseFocus(rig, Qt::FocusReason(reason));
    // On an exit, the mark is cleared and the glyph returns to status image 0; otherwise both stay
    // as they were.
    QCOMPARE(SchemaTree::stateIndex(invalidBody), exit ? -1 : InvalidStateImage);
    QCOMPARE(glyphImage(rig.glyph), exit ? imageOf(TreeRig::statusImage(0)) : treeGlyph);
}

void TestTreeEvents::collapseAllRunsTheCollapseHandlers()
{
    TreeRig rig(QStringLiteral("APPS"));
    SchemaNode *function = TreeRig::child(rig.open({"Functions"}), "XX_VENDOR_RISK_SCORE");
    QCOMPARE(SchemaTree::stateIndex(function), InvalidStateImage);
    select(rig, function);
    // Collapse all must reach the function's folder through the same handlers as a single
    // collapse: mark cleared and source pane hidden once.
    rig.tree->sbCollapseAllClick();
    QVERIFY(!rig.tree->isExpanded(function->parent()));
    QCOMPARE(SchemaTree::stateIndex(function), -1);
    QCOMPARE(rig.sourcePaneHides, 1);
}

void TestTreeEvents::treeBarButtons()
{
    TreeRig rig(QStringLiteral("SCOTT"));
    SchemaNode *tables = rig.root("Tables");
    // The expand button acts only on a selection.
    rig.tree->sbExpandClick(); // nothing selected
    QVERIFY(!rig.tree->isExpanded(tables));

    select(rig, tables);
    rig.tree->sbExpandClick();
    QVERIFY(rig.tree->isExpanded(tables));
    // Opens three levels deep; EMP is then taken as the key folder's parent.
    SchemaNode *keys = rig.open({"Tables", "EMP", "Primary Key"});
    SchemaNode *emp = keys->parent();
    // Statement count taken before the collapses and reopenings below.
    const qsizetype statements = rig.log.executed.size();

    select(rig, tables);
    // Collapsing the selected root also collapses every expanded node beneath it.
    rig.tree->sbCollapseClick();
    for (SchemaNode *node : {tables, emp, keys})
        QVERIFY2(!rig.tree->isExpanded(node), qPrintable(node->text()));

    // Tables and EMP were loaded before, so expanding them again is expected to run no statement.
    rig.open({"Tables", "EMP"});
    rig.open({"Views"});
    // Collapse all reaches every top-level folder and also nested nodes such as EMP.
    rig.tree->sbCollapseAllClick();
    for (int i = 0; i < rig.tree->model().topLevelCount(); ++i)
        QVERIFY(!rig.tree->isExpanded(rig.tree->model().topLevelNode(i)));
    QVERIFY(!rig.tree->isExpanded(emp));
    QCOMPARE(rig.log.executed.size(), statements + 1); // only "Views" was new
}

// Runs each private slot as a test inside a generated main, with init before and cleanup after
// each one.
QTEST_MAIN(TestTreeEvents)
#include "test_tree_events.moc"
