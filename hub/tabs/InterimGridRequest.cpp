#include "tabs/InterimGridRequest.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "sqlthread/SQLThread.h"

#include <QPointer>

namespace hub {

namespace {

// The completion: bind and show the grid, each column as wide as its title and two
// characters; the variables go (the next request declares its own).
void showGrid(vdb::DataSet *dataSet, vandrel::DataGrid *grid)
{
    for (int column = 0; column < dataSet->fieldCount(); ++column)
        dataSet->fieldDef(column).displayWidth = dataSet->fieldDef(column).name.size() + 2;
    grid->setDataSet(dataSet);
    grid->show();
    grid->setEnabled(true);
    dataSet->deleteVariables();
    grid->setFocus();
}

} // namespace

RunGridQuery interimGridQuery(QWidget *window, vdb::Session *session, vdb::DataSet *dataSet, vandrel::DataGrid *grid)
{
    return [window, session, dataSet, grid](const GridStatement &statement, GridLayoutChange layout) {
        // The previous request's thread gives the data set back first.
        TSQLThread::breakAndWait(dataSet);
        grid->hide();
        grid->setDataSet(nullptr);
        if (layout == GridLayoutChange::FitRows)
            grid->setWordWrap(true);
        dataSet->deleteVariables();
        dataSet->close();
        dataSet->setSql(statement.lines);
        for (const vdb::Variable &variable : statement.variables) {
            dataSet->declareVariable(variable.name, variable.type);
            dataSet->setVariable(variable.name, variable.value);
        }
        auto *thread = new TSQLThread(std::make_shared<SqlThreadHost>(window));
        QPointer<vandrel::DataGrid> shownGrid(grid);
        QPointer<vdb::DataSet> shownSet(dataSet);
        QObject::connect(thread, &TSQLThread::done, grid, [shownGrid, shownSet](TSQLThread *) {
            if (shownGrid && shownSet)
                showGrid(shownSet, shownGrid);
        });
        thread->Launch(session, dataSet, false);
    };
}

} // namespace hub
