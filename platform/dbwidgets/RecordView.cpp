/*
 * Builds a scroll area of label and line-edit pairs, one per column of a data-set model, and shows
 * the model's current row in them. A model reset or a change of layout style rebuilds the whole
 * panel; a change of current row or of data only refills the edits. An edit the user finishes is
 * written back through the model's setData on the current row, and a refused edit shows the stored
 * values again. The two layout actions form an exclusive group in the context menu.
 */
#include "dbwidgets/RecordView.h"

#include "dbwidgets/DataSetModel.h"

#include "widgets/Colors.h"
#include "db/DataSet.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vandrel {

RecordView::RecordView(QWidget *parent)
    : QScrollArea(parent), m_vertical(new QAction(tr("Vertical Layout"), this)),
      m_horizontal(new QAction(tr("Horizontal Layout"), this))
{
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Button);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_vertical->setObjectName(QStringLiteral("VerticalLayout"));
    m_horizontal->setObjectName(QStringLiteral("HorizontalLayout"));
    // The group makes the two checkable actions exclusive, so one layout stays checked.
    auto *group = new QActionGroup(this);
    for (QAction *action : {m_vertical, m_horizontal}) {
        action->setCheckable(true);
        group->addAction(action);
        addAction(action);
    }
    m_vertical->setChecked(true);
    connect(m_vertical, &QAction::triggered, this, [this] { setLayoutStyle(LayoutStyle::Vertical); });
    connect(m_horizontal, &QAction::triggered, this, [this] { setLayoutStyle(LayoutStyle::Horizontal); });
    rebuild();
}

RecordView::~RecordView() = default;

void RecordView::setModel(DataSetModel *model)
{
    // Connections to the previous model are dropped first, so a replaced model no longer drives
    // this view.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_model = model;
    if (model) {
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, &RecordView::refresh)
                      << connect(model, &DataSetModel::currentRowChanged, this, &RecordView::showValues)
                      << connect(model, &QAbstractItemModel::dataChanged, this, &RecordView::showValues)
                      << connect(model, &QObject::destroyed, this, [this] {
                             // Only forget it: the model usually goes while its window is
                             // being torn down, no time to build widgets.
                             m_connections.clear();
                             m_model = nullptr;
                         });
    }
    refresh();
}

DataSetModel *RecordView::model() const
{
    return m_model;
}

void RecordView::setLayoutStyle(LayoutStyle style)
{
    m_style = style;
    (style == LayoutStyle::Vertical ? m_vertical : m_horizontal)->setChecked(true);
    rebuild();
}

RecordView::LayoutStyle RecordView::layoutStyle() const
{
    return m_style;
}

void RecordView::refresh()
{
    rebuild();
}

int RecordView::currentRow() const
{
    if (!m_model || m_model->rowCount() == 0)
        return -1;
    // In query mode the row shown is always row 0.
    if (m_model->queryMode())
        return 0;
    const vdb::DataSet *ds = m_model->dataSet();
    const int row = ds && ds->isActive() ? ds->recNo() : -1;
    // A record number past the model's rows, or -1 from an inactive data set, shows no row.
    return row < m_model->rowCount() ? row : -1;
}

QLineEdit *RecordView::editorFor(int column) const
{
    return m_editors.value(column);
}

QLabel *RecordView::labelFor(int column) const
{
    return m_labels.value(column);
}

QAction *RecordView::verticalLayoutAction() const
{
    return m_vertical;
}

QAction *RecordView::horizontalLayoutAction() const
{
    return m_horizontal;
}

void RecordView::setFontColor(const QColor &color)
{
    m_fontColor = color;
    applyFontColor();
}

QColor RecordView::fontColor() const
{
    return m_fontColor.isValid() ? m_fontColor : colorFromBgr(ColorWindowText);
}

void RecordView::rebuild()
{
    // The lists are emptied before the new panel is built, because setWidget below deletes the
    // widgets they point to.
    m_labels.clear();
    m_editors.clear();
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    const int columns = m_model ? m_model->columnCount() : 0;
    const int characterWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < columns; ++column) {
        const vdb::DataSet *ds = m_model->dataSet();
        const bool visible = !ds || ds->fieldDef(column).visible;
        auto *label = new QLabel(m_model->headerData(column, Qt::Horizontal).toString(), panel);
        auto *editor = new QLineEdit(panel);
        editor->setObjectName(label->text());
        label->setBuddy(editor);
        // Wide enough for the field's display width, within reason.
        editor->setMinimumWidth(qBound(6, m_model->displayWidth(column), 60) * characterWidth + 8);
        connect(editor, &QLineEdit::editingFinished, this, [this, column] { commitEditor(column); });
        if (m_style == LayoutStyle::Vertical) {
            grid->addWidget(label, column, 0, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(editor, column, 1);
        } else {
            grid->addWidget(label, 0, column, Qt::AlignLeft | Qt::AlignBottom);
            grid->addWidget(editor, 1, column);
        }
        // Hidden fields still get a label and an editor, so positions in the lists keep matching
        // model columns.
        label->setVisible(visible);
        editor->setVisible(visible);
        m_labels << label;
        m_editors << editor;
    }
    // The stretch goes to the editors' column and the empty row after the last field (or to the
    // row below the editors and the empty column after the last field), which keeps the fields
    // packed at the top left.
    if (m_style == LayoutStyle::Vertical) {
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(columns, 1);
    } else {
        grid->setRowStretch(2, 1);
        grid->setColumnStretch(columns, 1);
    }
    setWidget(panel); // deletes the previous panel
    applyFontColor();
    showValues();
}

void RecordView::showValues()
{
    const int row = currentRow();
    // Raised while texts are set by the program so commitEditor ignores them; setModified(false)
    // also leaves only the user's typing to commit.
    m_showing = true;
    for (int column = 0; column < m_editors.size(); ++column) {
        QLineEdit *editor = m_editors[column];
        const QModelIndex index = row >= 0 ? m_model->index(row, column) : QModelIndex();
        editor->setText(index.isValid() ? m_model->data(index, Qt::EditRole).toString() : QString());
        editor->setReadOnly(!index.isValid() || !(m_model->flags(index) & Qt::ItemIsEditable));
        editor->setModified(false);
    }
    m_showing = false;
}

void RecordView::commitEditor(int column)
{
    QLineEdit *editor = m_editors.value(column);
    if (m_showing || !editor || !editor->isModified() || !m_model)
        return;
    // Cleared first so that a second editingFinished for the same edit, as when focus leaves after
    // Enter, does not write it twice.
    editor->setModified(false);
    const int row = currentRow();
    if (row < 0)
        return;
    if (!m_model->setData(m_model->index(row, column), editor->text()))
        showValues(); // the edit was refused: show the record as it stands
}

void RecordView::applyFontColor()
{
    for (QLineEdit *editor : std::as_const(m_editors)) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Text, fontColor());
        editor->setPalette(palette);
    }
}

} // namespace vandrel

#include "moc_RecordView.cpp"
