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
}

ExplainPage::~ExplainPage() = default;

void ExplainPage::ExplainBtnClick()
{
    const QString id = vandrel::statementIdOf(m_parts.statementId->text());
    m_parts.statementId->setText(id);
    const QStringList lines = m_explain->Explain(id, m_parts.editor->lines());
    m_parts.lines->setLines(lines);
}

} // namespace query
