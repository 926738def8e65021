#pragma once
#include <QString>
#include <QTemporaryDir>

// A temporary database folder with one owner file, BIG.db, holding two tables of the
// same shape: ROWS_1K (1,000 rows) and ROWS_1M (1,000,000 rows), columns ID (integer),
// NAME (text of about 10 characters), AMOUNT (number) and CODE (short text).
class BigTables {
public:
    BigTables();
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString error() const { return m_error; }

private:
    bool fill(const char *table, int rows);

    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
    struct sqlite3 *m_db = nullptr;
};
