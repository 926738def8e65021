#pragma once
#include <QString>
#include <QTemporaryDir>

// A temporary database folder with one owner file, DEMO.db, holding ITEMS: ID 1..rows,
// NAME "Item <id>", PRICE id * 1.5 and an OWNER/OBJECT_NAME pair, as a session opens it
// with the folder as its database alias.
class DemoFolder {
public:
    explicit DemoFolder(int rows = 100);
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
