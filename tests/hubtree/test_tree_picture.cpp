// A picture of the schema tree as the workbench shows it, expanded down to arguments,
// constraint and index columns and references, written beside the test programs
// (schema_tree.png, and tree_pictures.png with every node picture) for people to look at;
// the test itself checks that invalid objects carry their red mark on screen.

#include "TreeFixture.h"

#include "SchemaTree.h"
#include "TreeImageRules.h"
#include "TreePictures.h"
#include "TreeRoles.h"

#include <QDir>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

using namespace hub;

namespace {

// True when the row of the node shows a pixel of the invalid mark's red (the icon set's
// error red, about #da4453, a clear red beside the set's grey and blue pictures).
bool showsInvalidMark(const QImage &picture, const QTreeWidget &browser, QTreeWidgetItem *node)
{
    const QRect row = browser.visualItemRect(node).translated(browser.viewport()->mapTo(browser.window(), QPoint()));
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x < row.left() + 24 && x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() > 170 && pixel.green() < 100 && pixel.blue() < 110)
                return true;
        }
    return false;
}

} // namespace

class TestTreePicture : public QObject {
    Q_OBJECT

private slots:
    void expandedTree();
    void pictureSheet();
};

void TestTreePicture::expandedTree()
{
    TreeRig rig(QStringLiteral("APPS"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Database Tree"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    rig.browser.setParent(&window);
    layout->addWidget(&rig.browser);
    const auto giveBack = qScopeGuard([&] { rig.browser.setParent(nullptr); }); // the rig owns the tree widget
    window.resize(380, 1100);

    rig.open({"Tables", "XX_INVOICE_APPROVALS", "Unique Keys", "XX_INVOICE_APPROVALS_UK1", "Columns"});
    rig.open({"Tables", "XX_INVOICE_APPROVALS", "Indexes", "XX_INVOICE_APPROVALS_PK", "Columns"});
    rig.open({"Tables", "XX_INVOICE_APPROVALS", "Referenced By"});
    rig.open({"Snapshots"});
    QTreeWidgetItem *functions = rig.open({"Functions"});
    rig.open({"Functions", "XX_FORMAT_ACCOUNT", "Arguments"});
    rig.open({"Packages", "XX_INVOICE_UTIL", "Objects", "NEXT_INVOICE_NUM", "Arguments"});
    rig.open({"Package Bodies", "XX_PO_UTIL", "References"});
    QVERIFY(rig.errors.isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    rig.browser.setCurrentItem(TreeRig::child(functions, "XX_FORMAT_ACCOUNT"));
    rig.browser.scrollToTop();
    QCoreApplication::processEvents();

    const QImage picture = window.grab().toImage();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schema_tree.png"));
    QVERIFY(picture.save(path));
    qInfo("schema tree picture: %s", qPrintable(path));

    QVERIFY(showsInvalidMark(picture, rig.browser, TreeRig::child(functions, "XX_VENDOR_RISK_SCORE")));
    QVERIFY(!showsInvalidMark(picture, rig.browser, TreeRig::child(functions, "XX_FORMAT_ACCOUNT")));
}

void TestTreePicture::pictureSheet()
{
    // Every node picture at tree size and doubled, with its index, and the state picture.
    const int cell = 56;
    QImage sheet(cell * 8, cell * 4, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int index = 0; index <= TreeImageCount; ++index) {
        const QPoint origin((index % 8) * cell, (index / 8) * cell);
        const bool state = index == TreeImageCount;
        painter.drawPixmap(origin + QPoint(4, 4), state ? statePixmap(InvalidStateImage) : treePixmap(index));
        painter.drawPixmap(origin + QPoint(22, 4), state ? statePixmap(InvalidStateImage, 32) : treePixmap(index, 32));
        painter.drawText(origin + QPoint(4, 50), state ? QStringLiteral("state 9") : QString::number(index));
    }
    painter.end();
    QVERIFY(sheet.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tree_pictures.png"))));
}

QTEST_MAIN(TestTreePicture)
#include "test_tree_picture.moc"
