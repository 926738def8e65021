#pragma once
#include <QString>
#include <stdexcept>

namespace vandrel {

// A failure that is not the database's: a bad file, a refused value, a missing tool.
// Database failures are vdb::DatabaseError; error handlers tell the two apart.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vandrel
