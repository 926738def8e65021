/*
 * Creates the schema account by sending a fixed sequence of statements through a StatementRunner
 * and reporting each stage through a caption callback. Inputs are checked for completeness and for
 * plain identifiers before any statement is sent. Statements whose outcome matters pass their
 * return code to requireZeroReturnCode, which turns any nonzero warning code into vandrel::Error.
 */
#include "SchemaAccount.h"

#include "AdministratorStatements.h"
#include "SchemaInputs.h"
#include "StatementRunner.h"

#include "core/Errors.h"

namespace installer {

namespace {
const QString CaptionStart = QStringLiteral("Vandrel Administrator - ");
}

bool AccountInputs::isComplete() const
{
    // All five text fields must be non-empty; dropUser takes no part in the check.
    return !user.isEmpty() && !password.isEmpty() && !dataTablespace.isEmpty() && !indexTablespace.isEmpty()
        && !tempTablespace.isEmpty();
}

void requireZeroReturnCode(int code)
{
    if (code != 0)
        throw vandrel::Error(
            QStringLiteral("The database ended the statement with the warning code %1; the step stops here.").arg(code));
}

bool CreateSchemaAccount(const AccountInputs &in, StatementRunner &runner, const CaptionSink &caption)
{
    if (!in.isComplete())
        return false;
    // The password is flagged secret, so a failing message names only its label and never shows
    // the value.
    requirePlainIdentifiers({{labels::SchemaUser, in.user},
                             {labels::SchemaPassword, in.password, true},
                             {labels::DataTablespace, in.dataTablespace},
                             {labels::IndexTablespace, in.indexTablespace},
                             {labels::TempTablespace, in.tempTablespace}});

    caption(CaptionStart + QStringLiteral("Creating Schema ") + in.user);
    if (in.dropUser) {
        caption(CaptionStart + QStringLiteral("Dropping User ") + in.user);
        // Its return code is not checked, unlike the create and the grants that follow.
        runner.run(statements::DropUser(in.user));
    }
    // Runs whether or not a drop came first.
    requireZeroReturnCode(runner.run(statements::CreateUser(in.user, in.password, in.dataTablespace, in.tempTablespace)));

    caption(CaptionStart + QStringLiteral("Granting Privileges to ") + in.user);
    requireZeroReturnCode(runner.run(statements::GrantConnect(in.user)));

    caption(CaptionStart + QStringLiteral("Altering Tablespace Quotas"));
    // The two quota statements are sent without a return-code check; only the session statistics
    // grant after them is checked.
    runner.run(statements::QuotaUnlimited(in.user, in.dataTablespace));
    runner.run(statements::QuotaUnlimited(in.user, in.indexTablespace));
    requireZeroReturnCode(runner.run(statements::GrantSessionStatistics(in.user)));

    caption(CaptionStart + QStringLiteral("Schema ") + in.user + QStringLiteral(" created please press NEXT"));
    return true;
}

} // namespace installer
