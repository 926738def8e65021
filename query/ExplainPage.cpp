/*
 * Wires the Explain Plan page's controls to an ExplainPlan built over the session and the plan
 * data set. The constructor binds the grid to the plan, without editing. ExplainBtnClick
 * normalises the statement identifier and explains the editor's lines. It then shows the returned
 * lines and fits the grid's columns to them.
 */
#include "ExplainPage.h"

#include "db/DataSet.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "explain/ExplainPlan.h"

#include <QLineEdit>

namespace query {

ExplainPage::ExplainPage(const Parts &parts, QObject *parent)
    : QObject(parent), m_parts(parts),
      m_explain(std::make_unique<vandrel::ExplainPlan>(*parts.session, *parts.plan))
{
    m_parts.statementId->setMaxLength(vandrel::StatementIdLength);
    m_parts.grid->setDataSet(m_parts.plan);
    m_parts.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

ExplainPage::~ExplainPage() = default;

void ExplainPage::ExplainBtnClick()
{
    // The normalised identifier is written back so the field shows the value the explain used.
    const QString id = vandrel::statementIdOf(m_parts.statementId->text());
    m_parts.statementId->setText(id);
    const QStringList lines = m_explain->Explain(id, m_parts.editor->lines());
    m_parts.lines->setLines(lines);
    fitColumns(lines);
}

void ExplainPage::fitColumns(const QStringList &lines)
{
    // The figures take a few characters; the plan line as many as its longest row.
    constexpr int FigureWidth = 10;
    // The last field holds the plan line. It gets one more than the longest returned line, at
    // least 20: a longest line of 35 characters gives 36. Every other field gets 10.
    int planWidth = 20;
    for (const QString &line : lines)
        planWidth = qMax(planWidth, int(line.size()) + 1);
    vdb::DataSet &plan = *m_parts.plan;
    for (int f = 0; f < plan.fieldCount(); ++f)
        plan.fieldDef(f).displayWidth = f == plan.fieldCount() - 1 ? planWidth : FigureWidth;
    m_parts.grid->applyDisplayWidths();
}

} // namespace query

#include "moc_ExplainPage.cpp"
