#pragma once
#include "StatementRunner.h"

#include "db/Types.h"

#include <QSet>
#include <QStringList>

// A statement road for tests: keeps every statement in order (its lines joined by "\n")
// and refuses the k-th (1-based) with a database error, or answers a return code.
class RecordingStatements : public installer::StatementRunner {
public:
    int run(const QStringList &lines) override
    {
        const QString text = lines.join(u'\n');
        statements.append(text);
        if (statements.size() == refuse)
            throw vdb::DatabaseError(QStringLiteral("ORA-01031: insufficient privileges"), 1031);
        return statements.size() == warnAt ? 24344 : 0;
    }
    bool holdsDba(const QString &account) override
    {
        lookups.append(account);
        return dbaHolders.contains(account);
    }
    // Statements up to the first line break, for compact comparisons.
    QStringList firstLines() const
    {
        QStringList lines;
        for (const QString &text : statements)
            lines.append(text.section(u'\n', 0, 0).trimmed());
        return lines;
    }

    QStringList statements;
    QStringList lookups;
    QSet<QString> dbaHolders;
    int refuse = 0;
    int warnAt = 0;
};
