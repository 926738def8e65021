// Pictures of the reporting browser logged on to the demo database, for a look at the
// window (run on a display, e.g. xvfb-run -a -s '-screen 0 1280x1024x24'):
//   build/tests/reporting_demo_shot <folder>
// writes into <folder>: reporting-supplier.png ("Supplier - PO" with its details and
// summary), reporting-summary.png (PO_HEADERS_ALL's summary), reporting-tab-1.png ...
// reporting-tab-8.png (the detail tabs on PO_HEADERS_ALL), reporting-sorted.png and
// reporting-filter-dialog.png / reporting-filtered.png (Table Data sorted and filtered),
// reporting-column-name.png (Column Name mode), reporting-popup.png (the summary's menu),
// reporting-search-tree.png (the search tree with its legend, two applications open) and
// reporting-summary-list.png (the column list after "Save Column to List" on three rows).
#include "ReportingFixture.h"

#include "dbwidgets/LookupCombo.h"
#include "DetailTabsController.h"
#include "SearchController.h"
#include "SearchTreeUi.h"
#include "SummaryFormUi.h"

#include "db/DataSet.h"
#include "dbwidgets/DataNavigator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QDir out;

void shoot(const QString &name)
{
    QTest::qWait(300);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (!screen.save(out.filePath(name)))
        std::fprintf(stderr, "reporting_demo_shot: %s not written\n", qPrintable(name));
}

// Answers the filter dialog: TYPE_LOOKUP_CODE = STANDARD, a picture, then OK.
void answerFilterDialog()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (!dialog) {
        QTimer::singleShot(100, answerFilterDialog);
        return;
    }
    auto *fields = dialog->findChild<QListWidget *>("lstFields");
    auto *operation = dialog->findChild<QComboBox *>("cbxSearchType");
    auto *value = dialog->findChild<QLineEdit *>("txtStartValue");
    auto *ok = dialog->findChild<QPushButton *>("btnOk");
    if (fields && operation && value && ok) {
        const QList<QListWidgetItem *> found = fields->findItems("TYPE_LOOKUP_CODE", Qt::MatchContains);
        if (!found.isEmpty()) {
            fields->setCurrentItem(found.first());
            QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, fields->visualItemRect(found.first()).center());
        }
        operation->setCurrentIndex(operation->findText("="));
        value->setText("STANDARD");
        shoot("reporting-filter-dialog.png");
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        dialog->close();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    out.mkpath(".");
    ReportingFixture f;
    reporting::TReportingVandrel &window = f.open();
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(10, 30, 1200, 900);
    window.show();
    QTest::qWait(300);
    if (!f.connect())
        return 1;
    auto &form = f.form();

    f.choose(form.LookupSearchWord, "Supplier - PO");
    shoot("reporting-supplier.png");

    f.showPurchaseOrderHeaders();
    shoot("reporting-summary.png");
    {
        QMenu *menu = form.wwDBRichEdit1->createPopupMenu();
        menu->popup(form.wwDBRichEdit1->mapToGlobal(QPoint(200, 60)));
        shoot("reporting-popup.png");
        menu->close();
        delete menu;
    }
    for (int tab = reporting::TableDataTab; tab <= reporting::ReferencedByTab; ++tab) {
        f.clickTab(tab);
        shoot(QStringLiteral("reporting-tab-%1.png").arg(tab));
    }

    f.clickTab(reporting::TableDataTab);
    vdb::DataSet *grid = window.dbsetGrid;
    emit form.wwDBGrid1->titleButtonClicked(grid->fieldIndex("SEGMENT1"));
    shoot("reporting-sorted.png");
    QTimer::singleShot(300, answerFilterDialog);
    window.detailTabs().Filter->trigger();
    shoot("reporting-filtered.png");

    f.choose(form.ComboSearchBy, "Column Name");
    f.choose(form.LookupSearchWord, "VENDOR_ID - PO");
    shoot("reporting-column-name.png");

    // The search tree beside the window, two applications open and a term chosen.
    QTest::mouseClick(form.btnTreeView, Qt::LeftButton);
    reporting::TfrmSearchTree *tree = window.frmSearchTree;
    tree->move(560, 60);
    QTreeWidget *view = tree->form().fcDBTreeView1;
    for (const QString &application : {QStringLiteral("AP - Payables"), QStringLiteral("GL - General Ledger")}) {
        const QList<QTreeWidgetItem *> found = view->findItems(application, Qt::MatchExactly);
        if (!found.isEmpty())
            found.first()->setExpanded(true);
    }
    if (QTreeWidgetItem *node = view->findItems("Company", Qt::MatchExactly | Qt::MatchRecursive).value(0))
        view->setCurrentItem(node);
    shoot("reporting-search-tree.png");
    QTest::mouseClick(tree->form().fcShapeBtn1, Qt::LeftButton);

    // Three rows of "Supplier - PO" saved to the column list, which then shows.
    f.choose(form.LookupSearchWord, "Supplier - PO");
    vandrel::DataNavigator *navigator = form.wwDBNavigator1;
    auto *save = qobject_cast<QToolButton *>(
        navigator->widgetForAction(navigator->button(vandrel::NavigatorButton::SaveBookmark)));
    for (int row : {2, 0, 3}) {
        f.clickSearchRow(row);
        if (save)
            QTest::mouseClick(save, Qt::LeftButton);
    }
    QTest::mouseClick(form.fcShapeBtn1, Qt::LeftButton);
    window.SummaryForm->move(150, 300);
    shoot("reporting-summary-list.png");
    for (const QString &text : f.messages.texts())
        std::fprintf(stderr, "reporting_demo_shot: message: %s\n", qPrintable(text));
    return 0;
}
