/*
 * Shows the applications and their business terms as a two-level tree over a master data set and a
 * detail data set linked by APPLICATION_ID. Application nodes are built when dbsetApplication
 * opens, and an application's term nodes are read the first time it expands. Each node keeps its
 * row index in item data. Moving the tree's current node moves both data sets to the matching
 * rows, so Ok, Enter or a double click hands the terms set's current SEARCH_WORD and SEARCH_ID to
 * the host.
 */
#include "SearchTree.h"

#include "ReportingStatements.h"
#include "ui_SearchTree.h"

#include "BrowserDataSet.h"

#include "apperror/ApplicationErrors.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "pictures/PictureLists.h"
#include "pictures/Pictures.h"
#include "shell/HandCursor.h"

#include <QKeyEvent>

namespace reporting {

namespace {

// Item data: the node's row in its data set, and whether its terms have been read.
constexpr int RowRole = Qt::UserRole;
// UserRole + 1 is the header's StateImageRole, so the filled flag takes the next role and the
// three roles never overlap.
constexpr int FilledRole = Qt::UserRole + 2;

void colourLabel(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

TfrmSearchTree::TfrmSearchTree(vdb::Session *session, Host host, QWidget *owner)
    : QDialog(owner), dbsetApplication(makeBrowserDataSet("dbsetApplication", session, this)),
      dbsetTreeSearchWords(makeBrowserDataSet("dbsetTreeSearchWords", session, this)),
      ui(std::make_unique<Ui::TfrmSearchTree>()), m_session(session), m_host(std::move(host))
{
    ui->setupUi(this);
    setModal(false);
    dbsetApplication->setSql(applicationTreeStatement());
    dbsetTreeSearchWords->setSql(treeSearchWordsStatement());
    dbsetTreeSearchWords->declareVariable("APPLICATION_ID", vdb::VariableType::Integer);
    // The APPLICATION_ID variable takes the master's APPLICATION_ID field, so each move of
    // dbsetApplication's current row re-reads the terms for that application.
    dbsetTreeSearchWords->setMaster(dbsetApplication, "APPLICATION_ID", "APPLICATION_ID");

    QTreeWidget *tree = ui->fcDBTreeView1;
    tree->setMouseTracking(true); // hot tracking
    tree->setAttribute(Qt::WA_Hover);
    tree->setCursor(vandrel::handCursor());
    tree->installEventFilter(this);
    ui->fcShapeBtn1->setIcon(vandrel::icon(vandrel::Role::Ok));
    ui->fcShapeBtn2->setIcon(vandrel::icon(vandrel::Role::Cancel));
    setUpLegend();

    connect(dbsetApplication, &vdb::DataSet::afterOpen, this, &TfrmSearchTree::buildApplicationNodes);
    connect(dbsetApplication, &vdb::DataSet::afterClose, tree, &QTreeWidget::clear);
    // The terms are read only on the first expansion; every expansion then moves the terms set to
    // its first row.
    connect(tree, &QTreeWidget::itemExpanded, this, vandrel::guarded([this](QTreeWidgetItem *node) {
                fillTerms(node);
                fcDBTreeView1UserExpand(node);
            }));
    connect(tree, &QTreeWidget::currentItemChanged, this,
            vandrel::guarded([this](QTreeWidgetItem *node, auto &&...) { followNode(node); }));
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            vandrel::guarded([this](auto &&...) { fcDBTreeView1DblClick(); }));
    connect(ui->fcShapeBtn1, &QAbstractButton::clicked, this,
            vandrel::guarded([this](auto &&...) { fcShapeBtn1Click(ui->fcShapeBtn1); }));
    connect(ui->fcShapeBtn2, &QAbstractButton::clicked, this, [this] { fcShapeBtn2Click(); });
    // A term re-read after a move of the application reports its failure here.
    connect(dbsetTreeSearchWords, &vdb::DataSet::errorOccurred, this,
            [](const QString &message) { vandrel::handleException(vdb::DatabaseError(message)); });
}

TfrmSearchTree::~TfrmSearchTree() = default;

void TfrmSearchTree::setUpLegend()
{
    using vandrel::PictureList;
    // Pictures 0, 1 and 2 of the list are the ones stateImageOfFlag picks, so the legend matches
    // the node icons.
    ui->imgSearchWord->setPixmap(vandrel::listPicture(PictureList::ReportingTerms, 0));
    ui->imgKeyFlexfield->setPixmap(vandrel::listPicture(PictureList::ReportingTerms, 1));
    ui->imgDescriptiveFlexfield->setPixmap(vandrel::listPicture(PictureList::ReportingTerms, 2));
    colourLabel(ui->lblSearchWord, Qt::darkGreen); // the palette's green, $008000
    colourLabel(ui->lblKeyFlexfield, Qt::red);
    colourLabel(ui->lblDescriptiveFlexfield, Qt::blue);
}

// Opening dbsetApplication first fires afterOpen, which builds the application nodes; the terms
// set opens after it, linked to the application set's current row.
void TfrmSearchTree::openDataSets()
{
    if (!dbsetApplication->isActive())
        dbsetApplication->open();
    if (!dbsetTreeSearchWords->isActive())
        dbsetTreeSearchWords->open();
}

// The compare is exact and case-sensitive: "K" gives 1 and "D" gives 2, while "k" or an empty flag
// gives 0, the search-word picture.
int TfrmSearchTree::stateImageOfFlag(const QString &krvFlag)
{
    if (krvFlag == QLatin1String("K"))
        return 1;
    if (krvFlag == QLatin1String("D"))
        return 2;
    return 0;
}

void TfrmSearchTree::buildApplicationNodes()
{
    QTreeWidget *tree = ui->fcDBTreeView1;
    // Without the blocker, clearing and inserting items could change the current item and run
    // followNode, moving dbsetApplication while its rows are still being read.
    const QSignalBlocker quiet(tree); // building moves no data set
    tree->clear();
    // Every row is read first, so that recordCount covers the whole set and each node's row index
    // is final.
    dbsetApplication->fetchAll();
    const int abbrev = dbsetApplication->fieldIndex("APP_ABBREV");
    const int name = dbsetApplication->fieldIndex("APPLICATION_NAME");
    for (int row = 0; row < dbsetApplication->recordCount(); ++row) {
        const QString text = dbsetApplication->text(row, abbrev) + " - " + dbsetApplication->text(row, name);
        auto *node = new QTreeWidgetItem(tree, {text});
        node->setData(0, RowRole, row);
        node->setData(0, StateImageRole, -1); // application nodes keep the tree's default
        node->setToolTip(0, text);
        // Every listed application has a term (the statement's Exists): it can expand.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void TfrmSearchTree::fillTerms(QTreeWidgetItem *applicationNode)
{
    // Null items, term nodes (they have a parent) and applications already filled return at once,
    // so a second expansion adds no duplicate children.
    if (!applicationNode || applicationNode->parent() || applicationNode->data(0, FilledRole).toBool())
        return;
    // The master link reads the application's terms.
    dbsetApplication->setRecNo(applicationNode->data(0, RowRole).toInt());
    dbsetTreeSearchWords->fetchAll();
    const int word = dbsetTreeSearchWords->fieldIndex("SEARCH_WORD");
    for (int row = 0; row < dbsetTreeSearchWords->recordCount(); ++row) {
        auto *node = new QTreeWidgetItem(applicationNode, {dbsetTreeSearchWords->text(row, word)});
        node->setData(0, RowRole, row);
        node->setToolTip(0, node->text(0));
        // This runs while this application's terms are the loaded rows, because the flag is read
        // by row index.
        fcDBTreeView1CalcNodeAttributes(node);
    }
    applicationNode->setData(0, FilledRole, true);
    applicationNode->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TfrmSearchTree::fcDBTreeView1CalcNodeAttributes(QTreeWidgetItem *node)
{
    // Only term nodes: their fourth field is KRV_FLAG.
    const int row = node->data(0, RowRole).toInt();
    // For a row whose KRV_FLAG is "K", the node gets state 1 and the key-flexfield icon of the
    // list.
    const int image = stateImageOfFlag(dbsetTreeSearchWords->text(row, 3));
    node->setData(0, StateImageRole, image);
    node->setIcon(0, vandrel::listIcon(vandrel::PictureList::ReportingTerms, image));
}

void TfrmSearchTree::fcDBTreeView1UserExpand(QTreeWidgetItem *)
{
    // This leaves the terms set on the expanded application's first term, the same row that
    // followNode picks for an application node.
    dbsetTreeSearchWords->first();
}

void TfrmSearchTree::followNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    QTreeWidgetItem *application = node->parent() ? node->parent() : node;
    const int applicationRow = application->data(0, RowRole).toInt();
    // Moving only on a change avoids re-reading the terms when the new node is in the same
    // application.
    if (dbsetApplication->recNo() != applicationRow)
        dbsetApplication->setRecNo(applicationRow); // the terms of that application
    // The application row is set first because moving it re-reads the terms; a term row set before
    // that move would not hold.
    if (node->parent())
        dbsetTreeSearchWords->setRecNo(node->data(0, RowRole).toInt());
    else
        dbsetTreeSearchWords->first();
}

void TfrmSearchTree::fcShapeBtn1Click(QObject *sender)
{
    if (!m_session->isConnected())
        return;
    // Both values come from the terms set's current row, which followNode keeps on the tree's
    // current node.
    const QString word = dbsetTreeSearchWords->text("SEARCH_WORD");
    const qint64 searchId = dbsetTreeSearchWords->integer("SEARCH_ID");
    m_host.showTerm(word, searchId);
    if (sender)
        hide();
}

void TfrmSearchTree::fcShapeBtn2Click() { hide(); }

void TfrmSearchTree::fcDBTreeView1DblClick() { fcShapeBtn1Click(nullptr); }

void TfrmSearchTree::keyPressEvent(QKeyEvent *event)
{
    // "Ok" is the default button and Cancel the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter runs through the same guard as the button's click and passes the button, so the
        // window hides afterwards.
        vandrel::runGuarded([this] { fcShapeBtn1Click(ui->fcShapeBtn1); });
        return;
    case Qt::Key_Escape:
        fcShapeBtn2Click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TfrmSearchTree::eventFilter(QObject *watched, QEvent *event)
{
    QTreeWidget *tree = ui->fcDBTreeView1;
    if (watched != tree || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
    QTreeWidgetItem *node = tree->currentItem();
    // Other keys, no current node, or a held modifier such as Shift leave the key to the tree's
    // own handling.
    if (step == 0 || !node || key->modifiers() != Qt::NoModifier)
        return QDialog::eventFilter(watched, event);
    // The neighbour on the same level; at either end of the level the node stays.
    QTreeWidgetItem *parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    // child() and topLevelItem() return null past either end: at index 0, Up asks for -1 and gets
    // no node.
    QTreeWidgetItem *next = parent ? parent->child(index + step) : tree->topLevelItem(index + step);
    if (next)
        tree->setCurrentItem(next);
    // The key is consumed even when the node stays, so Up and Down never move the current node
    // into another level.
    return true;
}

} // namespace reporting

#include "moc_SearchTree.cpp"
