/*
 * Shows a vdb::DataSet through a DataSetModel in a QTableView and keeps the view's current cell
 * and the data set's record in step both ways: currentChanged moves the data set, and
 * followDataSetRow, driven by the model's currentRowChanged, moves the view, with m_syncingRow
 * stopping each from echoing the other. Row colours alternate by position on screen rather than by
 * record, so checkTopRow repaints whenever the top row changes. Column widths are given in
 * characters by the model and turned into pixels on reset and on every horizontal header change.
 * updateGeometries lays the indicator button over the corner where the two headers meet.
 */
#include "dbwidgets/DataGrid.h"

#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/GridCellDelegate.h"

#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "pictures/Pictures.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>

namespace vandrel {

namespace {
// Room for the cell's margins and grid line beside the text.
constexpr int CellPadding = 8;
// The corner button's picture fits the indicator column.
constexpr int IndicatorPictureSize = 12;
} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), m_model(new DataSetModel(this)), m_indicator(new QToolButton(this))
{
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    setAlternatingRowColors(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);

    QHeaderView *titles = horizontalHeader();
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(false);
    // Clicks reach titleButtonClicked only while title buttons are on; setTitleButtons also
    // switches whether sections take clicks.
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_titleButtons)
            emit titleButtonClicked(column);
    });

    // The row indicator: a narrow column of fixed-height rows (fixed heights keep a
    // result of a million rows cheap to lay out).
    QHeaderView *indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    // With a font 16 pixels high, rows are 22 pixels and can shrink to no less than 18.
    indicator->setDefaultSectionSize(fontMetrics().height() + 6);
    indicator->setMinimumSectionSize(fontMetrics().height() + 2);
    indicator->setDefaultAlignment(Qt::AlignCenter);
    // Wide enough for the "▶" row marker plus 8 pixels of margin.
    indicator->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("\u25B6")) + 8);
    indicator->setHighlightSections(false);

    m_indicator->setObjectName(QStringLiteral("indicatorButton"));
    m_indicator->setIcon(vandrel::icon(vandrel::Role::RowSelect));
    m_indicator->setIconSize(QSize(IndicatorPictureSize, IndicatorPictureSize));
    m_indicator->setAutoRaise(true);
    m_indicator->setFocusPolicy(Qt::NoFocus);
    connect(m_indicator, &QToolButton::clicked, this, &DataGrid::indicatorButtonClicked);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::checkTopRow);
    // A new result needs every width and hidden flag set again, and its top row compared with the
    // one last seen.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyDisplayWidths();
        checkTopRow();
    });
    // Fetched rows arrive below the last one and never move the top row; asking the
    // header after every fetch would cost a pass over all rows each time.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation != Qt::Horizontal)
                    return;
                for (int column = first; column <= last; ++column)
                    applyDisplayWidth(column);
            });
    connect(m_model, &DataSetModel::currentRowChanged, this, &DataGrid::followDataSetRow);
}

DataGrid::~DataGrid() = default;

DataSetModel *DataGrid::dataSetModel() const
{
    return m_model;
}

void DataGrid::setDataSet(vdb::DataSet *dataSet)
{
    m_model->setDataSet(dataSet);
}

vdb::DataSet *DataGrid::dataSet() const
{
    return m_model->dataSet();
}

int DataGrid::topRow() const
{
    return rowAt(0);
}

int DataGrid::screenRow(int row) const
{
    const int top = topRow();
    // rowAt(0) gives -1 when no row is at the top, as in an empty grid; the row number is then
    // used unchanged.
    return top < 0 ? row : row - top;
}

DataGrid::CellColors DataGrid::cellColors(const QModelIndex &index, bool highlighted) const
{
    if (highlighted)
        return {colorFromBgr(HighlightBackgroundColor), colorFromBgr(HighlightFontColor)};
    // With row 10 at the top, row 13 is screen row 3 and takes the odd colour; after scrolling
    // down one row it is screen row 2 and takes the even one.
    const bool odd = screenRow(index.row()) % 2 != 0;
    return {colorFromBgr(odd ? OddRowColor : EvenRowColor), fontColor()};
}

void DataGrid::setFontColor(const QColor &color)
{
    m_fontColor = color;
    viewport()->update();
}

QColor DataGrid::fontColor() const
{
    return m_fontColor.isValid() ? m_fontColor : colorFromBgr(ColorWindowText);
}

void DataGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Re-select what is current so the change shows at once.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()) {
        // NoUpdate adds no flag, so outside row-select mode only the current cell is selected.
        const auto flags = QItemSelectionModel::ClearAndSelect |
                           (on ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
        selectionModel()->select(current, flags);
    }
    viewport()->update();
}

bool DataGrid::rowSelect() const
{
    return m_rowSelect;
}

void DataGrid::setTitleButtons(bool on)
{
    m_titleButtons = on;
    horizontalHeader()->setSectionsClickable(on);
}

bool DataGrid::titleButtons() const
{
    return m_titleButtons;
}

QToolButton *DataGrid::indicatorButton() const
{
    return m_indicator;
}

int DataGrid::pixelsForCharacters(int characters) const
{
    // Ten characters with a '0' 7 pixels wide give 10 × 7 + 8 = 78 pixels.
    return characters * fontMetrics().horizontalAdvance(QLatin1Char('0')) + CellPadding;
}

void DataGrid::applyDisplayWidths()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        applyDisplayWidth(column);
}

void DataGrid::applyDisplayWidth(int column)
{
    const vdb::DataSet *ds = m_model->dataSet();
    if (!ds || column < 0 || column >= m_model->columnCount())
        return;
    setColumnWidth(column, pixelsForCharacters(m_model->displayWidth(column)));
    // A field whose definition is not visible still gets its width but stays hidden.
    setColumnHidden(column, !ds->fieldDef(column).visible);
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The indicator button covers the corner where the titles meet the row indicator.
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *titles = horizontalHeader();
    // A hidden header gives the button no room in that direction.
    m_indicator->setGeometry(rows->geometry().x(), titles->geometry().y(), rows->isVisible() ? rows->width() : 0,
                             titles->isVisible() ? titles->height() : 0);
    // Kept above the headers, which would otherwise paint over it.
    m_indicator->raise();
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Resizing can change which row sits at the top.
    checkTopRow();
}

void DataGrid::checkTopRow()
{
    const int top = topRow();
    // Only a change of top row repaints and signals.
    if (top == m_topRow)
        return;
    m_topRow = top;
    // Colours belong to screen positions: every visible row changes colour.
    viewport()->update();
    emit topRowChanged(top);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    vdb::DataSet *ds = m_model->dataSet();
    // A change made by followDataSetRow, or with no active data set, or in query mode, is not
    // passed back to the data set.
    if (m_syncingRow || !ds || m_model->queryMode() || !current.isValid() || !ds->isActive())
        return;
    if (current.row() == ds->recNo())
        return;
    // Should the model report the record change while this runs, followDataSetRow returns at once
    // instead of moving the view again.
    m_syncingRow = true;
    try {
        // Leaving a record keeps its pending changes, as a data-aware grid does.
        const auto state = ds->state();
        // Pending changes are posted before moving; if posting throws, setRecNo is never reached
        // and the record stays put.
        if (state == vdb::DataSet::State::Edit || state == vdb::DataSet::State::Insert)
            ds->post();
        ds->setRecNo(current.row());
    } catch (const std::exception &error) {
        // Cleared first, or followDataSetRow would return without moving the view.
        m_syncingRow = false;
        m_model->reportError(error);
        // The view returns to the record the data set stayed on.
        followDataSetRow(ds->recNo());
        return;
    }
    m_syncingRow = false;
}

void DataGrid::followDataSetRow(int row)
{
    // A row outside the model's rows is ignored.
    if (m_syncingRow || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    m_syncingRow = true;
    // The view stays in the current column, or column 0 when no cell is current.
    const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 0);
    // The currentChanged this causes returns at once because m_syncingRow is set, so the data set
    // is not moved back.
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                  (m_rowSelect ? QItemSelectionModel::Rows
                                                               : QItemSelectionModel::NoUpdate));
    scrollTo(target);
    m_syncingRow = false;
}

void DataGrid::commitEditor()
{
    // Outside editing there is no open editor to write back; otherwise commitData gives the model
    // its value before the editor closes with no move.
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace vandrel

#include "moc_DataGrid.cpp"
