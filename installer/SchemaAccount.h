#pragma once
#include <QString>
#include <functional>

namespace installer {

class StatementRunner;

// Step 1: the account that owns the suite schema, with what the object script and the
// query editor need (connect, index creation, quotas, the session statistics view).
struct AccountInputs {
    QString user;
    QString password;
    QString dataTablespace;
    QString indexTablespace;
    QString tempTablespace;
    bool dropUser = false;

    // Every value given; with one missing the step does nothing.
    bool isComplete() const;
};

// Reports the stages in the window caption.
using CaptionSink = std::function<void(const QString &caption)>;

// Runs step 1 when every input is given (otherwise returns false at once, saying
// nothing): checks the names (vandrel::Error naming the field, before any statement),
// then drops (when asked) and creates the account, grants and sets its quotas, each
// stage in the caption. A refused statement raises the database's error with the caption
// at the stage reached; a statement that ends with a warning code stops the step with an
// error as well. Returns true when the account was created with all its rights.
bool CreateSchemaAccount(const AccountInputs &inputs, StatementRunner &runner, const CaptionSink &caption);

// Raises vandrel::Error when a statement did not end with the return code 0.
void requireZeroReturnCode(int code);

} // namespace installer
