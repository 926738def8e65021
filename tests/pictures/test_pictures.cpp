/*
 * Checks the picture set the programs draw from. Each role in the role table must load as an icon
 * whose drawing is not blank at 16, 22 and 32 pixels, and at a device pixel ratio of 2. The SVG
 * engine must pick the drawing whose design size is nearest to the pixels asked for. The numbered
 * picture lists must map every number the windows use to a role, and an off number in the
 * navigator list must share its on partner's role but come greyed. The coverage helper measures
 * the share of non-transparent pixels, so a blank drawing fails, and the last test paints all
 * roles onto one sheet and saves it.
 */
#include "pictures/PictureLists.h"
#include "pictures/Pictures.h"
#include "pictures/SvgPictureEngine.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace vandrel;

// Lets the role and picture-list enums travel in test data columns.
Q_DECLARE_METATYPE(vandrel::Role)
Q_DECLARE_METATYPE(vandrel::PictureList)

namespace {

// The share of a picture's pixels that are not transparent: 0 for a blank picture.
double coverage(const QImage &picture)
{
    // Counts pixels with any alpha and divides by width × height. A 16×16 picture with 6 painted
    // pixels gives 6/256 ≈ 0.023, just above the 0.02 the tests require.
    int painted = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            painted += qAlpha(picture.pixel(x, y)) > 0;
    return double(painted) / (picture.width() * picture.height());
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void everyRoleHasItsRow();
    void roleLoads_data();
    void roleLoads();
    void drawingNearestToTheSize_data();
    void drawingNearestToTheSize();
    void listNumberLoads_data();
    void listNumberLoads();
    void numbersTheProgramsUse_data();
    void numbersTheProgramsUse();
    void offPicturesAreGreyed();
    void unknownNumbersHaveNoPicture();
    void pictureSheet();
};

void TestPictures::everyRoleHasItsRow()
{
    // The role table is indexed by the enumeration: one row per role, in its order.
    const QList<Role> &roles = allRoles();
    // Missing is the last role, so the count is its value plus one; with the index check below, a
    // role added out of order or without a row fails.
    QCOMPARE(roles.size(), int(Role::Missing) + 1);
    QSet<QString> names;
    for (int i = 0; i < roles.size(); ++i) {
        QCOMPARE(int(roles.at(i)), i);
        // Role names must be distinct; the message names the one that repeats.
        QVERIFY2(!names.contains(roleName(roles.at(i))), qPrintable(roleName(roles.at(i))));
        names.insert(roleName(roles.at(i)));
    }
}

void TestPictures::roleLoads_data()
{
    QTest::addColumn<Role>("role");
    // One row per role, named after the role.
    for (Role role : allRoles())
        QTest::newRow(qPrintable(roleName(role))) << role;
}

void TestPictures::roleLoads()
{
    // Every role shows a real drawing of the set: at the sizes the programs use, at a
    // device pixel ratio of 2, and greyed when disabled.
    QFETCH(Role, role);
    const QIcon picture = icon(role);
    QVERIFY(!picture.isNull());
    // An icon that offers no sizes fails, and the message names the role's file.
    QVERIFY2(!picture.availableSizes().isEmpty(), qPrintable(roleFile(role)));
    for (int size : {16, 22, 32}) {
        const QPixmap pixmap = picture.pixmap(QSize(size, size));
        QCOMPARE(pixmap.size(), QSize(size, size));
        QVERIFY2(coverage(pixmap.toImage()) > 0.02, qPrintable(QStringLiteral("%1 at %2 is blank").arg(roleFile(role)).arg(size)));
    }
    // At ratio 2, a request for 16 pixels gives a 32×32 pixmap marked with ratio 2.
    const QPixmap doubled = picture.pixmap(QSize(16, 16), 2.0);
    QCOMPARE(doubled.size(), QSize(32, 32));
    QCOMPARE(doubled.devicePixelRatio(), 2.0);
    QVERIFY(coverage(doubled.toImage()) > 0.02);
    // picture() returns a pixmap whose device-independent size is the 16×16 asked for.
    QCOMPARE(vandrel::picture(role, 16).deviceIndependentSize(), QSizeF(16, 16));
    // The disabled mode must give a different image, so a role looks greyed when it is off.
    QVERIFY(picture.pixmap(16, QIcon::Disabled).toImage() != picture.pixmap(16).toImage());
}

void TestPictures::drawingNearestToTheSize_data()
{
    // A file the set draws at 16, 22 and 32 pixels (view-statistics is drawn at 16 and
    // 22 only; kfind at 48 only).
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("design");
    QTest::newRow("exact 16") << "mimetypes/text-x-sql" << 16 << 16;
    QTest::newRow("18 nearer 16") << "mimetypes/text-x-sql" << 18 << 16;
    // 19 is 3 from 16 and 3 from 22, and the tie goes to the larger drawing. 32 pixels takes 32,
    // and anything above 32 also takes the largest, 32.
    QTest::newRow("19 halfway takes 22") << "mimetypes/text-x-sql" << 19 << 22;
    QTest::newRow("exact 22") << "mimetypes/text-x-sql" << 22 << 22;
    QTest::newRow("16 at ratio 2") << "mimetypes/text-x-sql" << 32 << 32;
    QTest::newRow("above the largest") << "mimetypes/text-x-sql" << 64 << 32;
    QTest::newRow("below the smallest") << "apps/kfind" << 16 << 48;
    QTest::newRow("largest is 22") << "actions/view-statistics" << 32 << 22;
}

void TestPictures::drawingNearestToTheSize()
{
    QFETCH(QString, file);
    QFETCH(int, pixels);
    QFETCH(int, design);
    // drawingFor returns the path of the chosen drawing, whose design size appears in it as a
    // "/16/"-style folder.
    SvgPictureEngine engine(file, false);
    const QString drawing = engine.drawingFor(pixels);
    QVERIFY2(drawing.contains(QStringLiteral("/%1/").arg(design)), qPrintable(drawing));
    // An unknown file gives a null engine, and an empty path for any size.
    QVERIFY(SvgPictureEngine(QStringLiteral("actions/no-such-picture"), false).isNull());
    QVERIFY(SvgPictureEngine(QStringLiteral("actions/no-such-picture"), false).drawingFor(16).isEmpty());
}

void TestPictures::listNumberLoads_data()
{
    QTest::addColumn<PictureList>("list");
    QTest::addColumn<int>("number");
    // One row for each number a list declares.
    for (PictureList list : allPictureLists())
        for (int number : pictureNumbers(list))
            QTest::addRow("list %d image %d", int(list), number) << list << number;
}

void TestPictures::listNumberLoads()
{
    QFETCH(PictureList, list);
    QFETCH(int, number);
    // Each declared number maps to a role and gives a 16×16 picture that is not blank.
    QVERIFY(pictureRole(list, number).has_value());
    const QPixmap pixmap = listPicture(list, number);
    QCOMPARE(pixmap.size(), QSize(16, 16));
    QVERIFY(coverage(pixmap.toImage()) > 0.02);
}

void TestPictures::numbersTheProgramsUse_data()
{
    // The numbers the windows ask for, list by list; each must have a picture.
    QTest::addColumn<PictureList>("list");
    QTest::addColumn<QList<int>>("numbers");
    // The fixed numbers the windows use, plus the whole run of standard navigator buttons counted
    // from StandardBase.
    QList<int> navigator{5, 6, 8, 9, 10, 11, 20, 21, 48, 49, 50, 51, 52, 53};
    for (int button = 0; button < NavigatorImage::StandardCount; ++button)
        navigator.append(NavigatorImage::StandardBase + button);
    QList<int> tree;
    // The schema tree uses 0 through 27; 28 has no picture, as the next test checks.
    for (int image = 0; image <= 27; ++image)
        tree.append(image);
    QTest::newRow("navigators") << PictureList::Navigator << navigator;
    QTest::newRow("schema tree") << PictureList::SchemaTree << tree;
    QTest::newRow("tree state") << PictureList::SchemaTreeState << QList<int>{9};
    QTest::newRow("object tabs") << PictureList::ObjectTabs << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Query pages skip 5 and 6; 5 is checked below as having no picture.
    QTest::newRow("query pages") << PictureList::QueryPages << QList<int>{0, 1, 2, 3, 4, 7};
    QTest::newRow("reporting tabs") << PictureList::ReportingTabs << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("reporting terms") << PictureList::ReportingTerms << QList<int>{0, 1, 2};
    QTest::newRow("join lists") << PictureList::JoinLists << QList<int>{0, 1, 2, 3};
    QTest::newRow("export fields") << PictureList::ExportFields << QList<int>{0, 1, 2};
    QTest::newRow("report list") << PictureList::ReportList << QList<int>{0};
}

void TestPictures::numbersTheProgramsUse()
{
    QFETCH(PictureList, list);
    QFETCH(QList<int>, numbers);
    for (int number : numbers)
        QVERIFY2(!listIcon(list, number).isNull(), qPrintable(QString::number(number)));
}

void TestPictures::offPicturesAreGreyed()
{
    // An "off" number shows its role greyed; its "on" partner the role itself.
    using namespace NavigatorImage;
    const QList<QPair<int, int>> pairs{{FilterEditor, FilterEditorOff}, {Excel, ExcelOff}, {EnterQuery, EnterQueryOff},
                                       {ExecuteQuery, ExecuteQueryOff}, {RecordView, RecordViewOff}, {Filter, FilterOff}};
    for (const auto &[on, off] : pairs) {
        QCOMPARE(pictureRole(PictureList::Navigator, on), pictureRole(PictureList::Navigator, off));
        QVERIFY(!isGreyedPicture(PictureList::Navigator, on));
        QVERIFY(isGreyedPicture(PictureList::Navigator, off));
        const QImage onPicture = listPicture(PictureList::Navigator, on).toImage();
        const QImage offPicture = listPicture(PictureList::Navigator, off).toImage();
        QVERIFY(onPicture != offPicture);
        // The off picture equals greyedIcon of the shared role at 16 pixels, so greying is done
        // from the role's own drawing.
        QCOMPARE(offPicture, greyedIcon(*pictureRole(PictureList::Navigator, on)).pixmap(16).toImage());
    }
}

void TestPictures::unknownNumbersHaveNoPicture()
{
    // Numbers outside a list, negative ones included, give no role, a null icon and a null pixmap.
    QVERIFY(!pictureRole(PictureList::SchemaTree, 28));
    QVERIFY(!pictureRole(PictureList::SchemaTree, -1));
    QVERIFY(!pictureRole(PictureList::SchemaTreeState, 3));
    QVERIFY(!pictureRole(PictureList::Navigator, 999));
    QVERIFY(listIcon(PictureList::QueryPages, 5).isNull());
    QVERIFY(listPicture(PictureList::ObjectTabs, 10).isNull());
}

void TestPictures::pictureSheet()
{
    // Every role at 16, 22 and 32 pixels and at 16 for a ratio of 2, with its name; saved
    // beside the test for a look.
    const QList<Role> &roles = allRoles();
    const int columns = 4, cellWidth = 300, cellHeight = 40;
    // Rows round up: 10 roles in 4 columns give (10 + 3) / 4 = 3 rows.
    const int rows = int((roles.size() + columns - 1) / columns);
    // The image is twice the logical size in pixels and has ratio 2, so painting in logical
    // coordinates draws at double resolution.
    QImage sheet(columns * cellWidth * 2, rows * cellHeight * 2, QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(2);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < roles.size(); ++i) {
        // The cell origin comes from the index: role 5 sits in column 1, row 1, at (300, 40).
        const QPoint origin((i % columns) * cellWidth, (i / columns) * cellHeight);
        int x = origin.x() + 4;
        for (int size : {16, 22, 32}) {
            icon(roles.at(i)).paint(&painter, QRect(x, origin.y() + 4, size, size));
            // Six pixels separate the three sizes; the text takes the rest of the cell.
            x += size + 6;
        }
        painter.drawText(QRect(x, origin.y(), cellWidth - x + origin.x(), cellHeight), Qt::AlignVCenter,
                         roleName(roles.at(i)) + QStringLiteral("  ") + roleFile(roles.at(i)));
    }
    painter.end();
    // Saved next to the test executable; the test fails only if the save fails.
    QVERIFY(sheet.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("role_pictures.png"))));
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
