#pragma once
#include "db/DataSet.h"
#include "db/Session.h"

#include <QString>
#include <QTemporaryDir>

class QTableView;

// A temporary database folder: the dictionary owner SYS and one owner file, DEMO.db,
// holding ITEMS: ID 1..rows, NAME "Item <id>", PRICE id * 1.5, OWNER and OBJECT_NAME.
// A session opens it with the folder as its database alias.
class DemoFolder {
public:
    explicit DemoFolder(int rows = 100);
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// The rows the widget tests show, with the row id so they can be changed.
inline const QString ItemsQuery = QStringLiteral("select ROWID, ID, NAME, PRICE from DEMO.ITEMS");
constexpr int IdColumn = 1;
constexpr int NameColumn = 2;
constexpr int PriceColumn = 3;

// A session on a fresh demo folder and a data set on it with a fetch buffer of 25 rows
// that commits what it posts.
struct Demo {
    explicit Demo(int rows = 100);
    void open(const QString &sql = ItemsQuery);

    DemoFolder folder;
    vdb::Session session;
    vdb::DataSet dataSet;
};

// Shows a table view at a size that leaves a dozen rows on screen and waits for it.
bool showGrid(QTableView &grid);
