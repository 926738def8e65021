#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace vdb {

// Type of a declared bind variable.
enum class VariableType { String, Integer, Float, Date };

// Transaction isolation level of a session; Default leaves the database's own.
enum class IsolationLevel { Default, ReadCommitted, Serializable };

// Type of a result column, as the programs see it.
enum class FieldType { String, Integer, Float, Date, LongText, RowId, Blob };

QString fieldTypeName(FieldType type);

// The one error type of the database layer: the database's own message, its error code
// and, where the backend knows it, the 1-based line and position of the fault in the
// statement text (0 when unknown).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString &message, int code = 0, int line = 0, int position = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_line(line),
          m_position(position)
    {
    }
    QString message() const { return m_message; }
    int code() const { return m_code; }
    int line() const { return m_line; }
    int position() const { return m_position; }

private:
    QString m_message;
    int m_code;
    int m_line;
    int m_position;
};

// The logon values of a session: user name, password and database alias.
struct LogonValues {
    QString username;
    QString password;
    QString database;
};

// Description of one result column.
struct ColumnInfo {
    QString name;       // as the database names it (upper case for plain identifiers)
    FieldType type = FieldType::String;
    int size = 0;       // characters for strings, 0 when unknown
    int precision = 0;  // digits for numbers, 0 when unknown
    int scale = 0;
    bool nullable = true;
};

} // namespace vdb
