// The statements of the Oracle dialect that are not SQL for SQLite: ALTER SESSION, the
// one PL/SQL block the programs send (setting the client info) and EXPLAIN PLAN are
// carried out by the backend; PL/SQL, users, grants and compiling are refused with one
// message that names what cannot run here.
#include "db/sqlite/CommandStatement.h"

#include "db/DateText.h"
#include "db/sqlite/OracleFormats.h"
#include "db/sqlite/SessionState.h"
#include "db/sqlite/SqliteConnection.h"

namespace vdb::sqlite {

// The figures get the statement's text; execute reports to them before and after run.
CommandStatement::CommandStatement(SqliteConnection &connection, const QString &sql)
    : m_figures(connection.sharedState(), nullptr, sql)
{
}

void CommandStatement::execute()
{
    // Executed is reported before run. If run throws, finish is not reached.
    m_figures.executed(nullptr);
    run();
    m_figures.finish(m_rowsAffected);
}

void CommandStatement::bind(const QString &name, const BoundValue &value)
{
    // Names are matched in upper case, and a name that is none of the statement's markers is
    // ignored rather than raising.
    if (m_markers.contains(name.toUpper()))
        m_bound.insert(name.toUpper(), value);
}

QString CommandStatement::boundText(const QString &marker) const
{
    const BoundValue value = m_bound.value(marker);
    // An unbound marker and a bound NULL both read as empty text.
    return value.value.isValid() && !value.value.isNull() ? value.value.toString() : QString();
}

namespace {

[[noreturn]] void raiseAt(const QString &sql, int offset, const QString &message)
{
    // The offset is turned into a line and column for the error, with error code 1.
    const TextPosition pos = positionOfOffset(sql, offset);
    throw DatabaseError(message, 1, pos.line, pos.column);
}

[[noreturn]] void needsOracle(const QString &sql, const SqlToken &first, const QString &what)
{
    raiseAt(sql, first.start,
            QStringLiteral("%1 cannot run on the demo database: it needs an Oracle database.").arg(what));
}

QString literalText(const QString &sql, const SqlToken &t)
{
    // String tokens lose their quoting through stringLiteralValue. Numbers and identifiers keep
    // their text as written.
    const QStringView text = t.text(sql);
    if (t.kind != SqlTokenKind::String)
        return text.toString();
    return stringLiteralValue(text);
}

// ALTER SESSION SET name = value [name = value ...].
class AlterSessionStatement : public CommandStatement {
public:
    AlterSessionStatement(SqliteConnection &connection, const QString &sql, QList<std::pair<QString, QString>> settings)
        : CommandStatement(connection, sql), m_connection(connection), m_settings(std::move(settings))
    {
    }
    void run() override
    {
        // Settings are stored on the connection's session state in the order they were written,
        // under lower-case names.
        for (const auto &[name, value] : m_settings)
            m_connection.state().parameters.insert(name, value);
    }

private:
    SqliteConnection &m_connection;
    QList<std::pair<QString, QString>> m_settings;
};

// BEGIN dbms_application_info.set_client_info (value); END;
class ClientInfoStatement : public CommandStatement {
public:
    ClientInfoStatement(SqliteConnection &connection, const QString &sql, const QString &marker, const QString &literal)
        : CommandStatement(connection, sql), m_connection(connection), m_literal(literal)
    {
        // An empty marker means the argument was a literal. Otherwise run reads the value bound to
        // the marker.
        if (!marker.isEmpty())
            m_markers.append(marker);
    }
    // A NULL or unbound marker sets empty client info.
    void run() override
    {
        // Oracle keeps at most 64 characters of client info.
        SessionRegistry::instance().setClientInfo(
            m_connection.state(), (m_markers.isEmpty() ? m_literal : boundText(m_markers.front())).left(64));
    }

private:
    SqliteConnection &m_connection;
    QString m_literal;
};

std::unique_ptr<Statement> prepareAlterSession(SqliteConnection &connection, const QString &sql,
                                               const QList<SqlToken> &tokens)
{
    // prepareCommand has already matched ALTER and SESSION. Anything other than SET as the third
    // token, or nothing after SESSION, is refused.
    if (tokens.size() < 3 || !tokens[2].isWord(sql, QLatin1StringView("SET")))
        needsOracle(sql, tokens[0], QStringLiteral("This ALTER SESSION statement"));
    QList<std::pair<QString, QString>> settings;
    int k = 3;
    // Reads name = value triples up to ';' or the end. For example, SET nls_date_format = 'DD-MON'
    // time_zone = UTC gives two settings.
    while (k < tokens.size() && !tokens[k].isSymbol(sql, u';')) {
        // Each triple needs an identifier, '=', and a third token. When k + 2 reaches the token
        // count, the triple is cut short.
        if (k + 2 >= tokens.size() || tokens[k].kind != SqlTokenKind::Identifier || !tokens[k + 1].isSymbol(sql, u'='))
            raiseAt(sql, tokens[k].start, QStringLiteral("ALTER SESSION SET expects name = value."));
        const SqlToken &value = tokens[k + 2];
        if (value.kind != SqlTokenKind::String && value.kind != SqlTokenKind::Number
            && value.kind != SqlTokenKind::Identifier)
            raiseAt(sql, value.start, QStringLiteral("ALTER SESSION SET expects a value after \"=\"."));
        // Names are lower-cased and identifier values upper-cased, so true and TRUE compare alike.
        // Quoted values keep their case.
        const QString name = tokens[k].text(sql).toString().toLower();
        QString text = literalText(sql, value);
        if (value.kind == SqlTokenKind::Identifier)
            text = text.toUpper();
        // Only turning sql_trace on is refused; FALSE is stored like any other setting.
        if (name == QLatin1String("sql_trace") && text == QLatin1String("TRUE"))
            raiseAt(sql, tokens[k].start,
                    QStringLiteral("SQL trace cannot be switched on on the demo database: it writes no trace files. "
                                   "Tracing needs an Oracle database."));
        if (name == QLatin1String("nls_date_format")) {
            QString out, error;
            // The format is tried once against the current time, so an unusable format is refused
            // here with the formatter's own message.
            if (!formatOracleDate(DateParts::fromDateTime(QDateTime::currentDateTime()), text, out, error))
                raiseAt(sql, value.start, QStringLiteral("NLS_DATE_FORMAT: %1").arg(error));
        }
        settings.append({name, text});
        k += 3;
    }
    // 'ALTER SESSION SET' with nothing after it, or only ';', has no setting and is refused at
    // SET.
    if (settings.isEmpty())
        raiseAt(sql, tokens[2].start, QStringLiteral("ALTER SESSION SET expects name = value."));
    return std::make_unique<AlterSessionStatement>(connection, sql, settings);
}

// The one block the programs send; any other PL/SQL is refused.
std::unique_ptr<Statement> prepareBlock(SqliteConnection &connection, const QString &sql, const QList<SqlToken> &tokens)
{
    // These are the nine tokens the block must begin with. nullptr marks the argument, which may
    // be a marker, a string or a number.
    const char *shape[] = {"BEGIN", "DBMS_APPLICATION_INFO", ".", "SET_CLIENT_INFO", "(", nullptr, ")", ";", "END"};
    bool matches = tokens.size() >= 9;
    // A shape entry starting with a letter must match that word. Any other entry must be that one
    // symbol.
    for (int k = 0; matches && k < 9; ++k) {
        if (!shape[k])
            matches = tokens[k].kind == SqlTokenKind::Marker || tokens[k].kind == SqlTokenKind::String
                || tokens[k].kind == SqlTokenKind::Number;
        else if (QChar(QLatin1Char(shape[k][0])).isLetter())
            matches = tokens[k].isWord(sql, QLatin1StringView(shape[k]));
        else
            matches = tokens[k].isSymbol(sql, QLatin1Char(shape[k][0]));
    }
    // After END, only ';' and '/' may follow, as in 'END;' followed by a '/' line.
    for (int k = 9; matches && k < tokens.size(); ++k)
        matches = tokens[k].isSymbol(sql, u';') || tokens[k].isSymbol(sql, u'/');
    if (!matches)
        needsOracle(sql, tokens[0], QStringLiteral("A PL/SQL block"));
    const SqlToken &argument = tokens[5];
    // For a marker such as ':info', the name drops the first character and is upper-cased to
    // 'INFO', matching how bind looks names up.
    if (argument.kind == SqlTokenKind::Marker)
        return std::make_unique<ClientInfoStatement>(connection, sql, argument.text(sql).mid(1).toString().toUpper(),
                                                     QString());
    return std::make_unique<ClientInfoStatement>(connection, sql, QString(), literalText(sql, argument));
}

// "CREATE OR REPLACE PACKAGE BODY", "ALTER VIEW ... COMPILE": what the refusal names.
QString refusedDefinition(const QString &sql, const QList<SqlToken> &tokens)
{
    // word checks bounds. upper is only called on indexes that word has already matched.
    const auto word = [&](int k, const char *w) { return k < tokens.size() && tokens[k].isWord(sql, QLatin1StringView(w)); };
    const auto upper = [&](int k) { return tokens[k].text(sql).toString().toUpper(); };
    if (word(0, "GRANT") || word(0, "REVOKE"))
        return upper(0);
    if ((word(0, "CREATE") || word(0, "ALTER") || word(0, "DROP")) && (word(1, "USER") || word(1, "ROLE")))
        return upper(0) + u' ' + upper(1);
    if (word(0, "ALTER") && (word(1, "SYSTEM") || word(1, "DATABASE")))
        return upper(0) + u' ' + upper(1);
    // Any other ALTER is refused only when COMPILE appears from its third token on. For example,
    // ALTER VIEW v COMPILE is named 'ALTER VIEW ... COMPILE'.
    if (word(0, "ALTER")) {
        for (int k = 2; k < tokens.size(); ++k)
            if (word(k, "COMPILE"))
                return QStringLiteral("%1 %2 ... COMPILE").arg(upper(0), upper(1));
        return {};
    }
    if (!word(0, "CREATE"))
        return {};
    int k = 1;
    // With OR REPLACE the object kind is the fourth token, otherwise the second.
    const bool orReplace = word(1, "OR") && word(2, "REPLACE");
    if (orReplace)
        k = 3;
    for (const char *plsql : {"PACKAGE", "PROCEDURE", "FUNCTION", "TYPE", "LIBRARY", "JAVA"}) {
        if (word(k, plsql)) {
            // For example, CREATE OR REPLACE PACKAGE BODY p is named 'CREATE OR REPLACE PACKAGE
            // BODY'.
            QString what = (orReplace ? QStringLiteral("CREATE OR REPLACE ") : QStringLiteral("CREATE ")) + upper(k);
            if (word(k + 1, "BODY"))
                what += QStringLiteral(" BODY");
            return what;
        }
    }
    // A trigger is refused only with OR REPLACE. Plain CREATE TRIGGER gives an empty name and so
    // is not refused here.
    if (orReplace && word(k, "TRIGGER"))
        return QStringLiteral("CREATE OR REPLACE TRIGGER");
    return {};
}

} // namespace

std::unique_ptr<Statement> prepareCommand(SqliteConnection &connection, const QString &sql)
{
    // Text with no tokens is not a command.
    const QList<SqlToken> tokens = tokenizeSql(sql);
    if (tokens.isEmpty())
        return nullptr;
    const SqlToken &first = tokens[0];
    // EXPLAIN PLAN and ALTER SESSION are recognised by their first two words, before any refusal
    // is checked.
    if (first.isWord(sql, QLatin1StringView("EXPLAIN")) && tokens.size() > 1
        && tokens[1].isWord(sql, QLatin1StringView("PLAN")))
        return prepareExplainPlan(connection, sql, tokens);
    if (first.isWord(sql, QLatin1StringView("ALTER")) && tokens.size() > 1
        && tokens[1].isWord(sql, QLatin1StringView("SESSION")))
        return prepareAlterSession(connection, sql, tokens);
    // BEGIN followed by ';', TRANSACTION, DEFERRED, IMMEDIATE or EXCLUSIVE is SQLite's transaction
    // start and passes through. BEGIN alone, or with anything else after it, must be the
    // client-info block.
    if (first.isWord(sql, QLatin1StringView("BEGIN")) && !(tokens.size() > 1 && (tokens[1].isSymbol(sql, u';')
                                                                               || tokens[1].isWord(sql, QLatin1StringView("TRANSACTION"))
                                                                               || tokens[1].isWord(sql, QLatin1StringView("DEFERRED"))
                                                                               || tokens[1].isWord(sql, QLatin1StringView("IMMEDIATE"))
                                                                               || tokens[1].isWord(sql, QLatin1StringView("EXCLUSIVE")))))
        return prepareBlock(connection, sql, tokens);
    // DECLARE, CALL, EXEC and EXECUTE as the first word are refused as PL/SQL.
    for (const char *plsql : {"DECLARE", "CALL", "EXEC", "EXECUTE"})
        if (first.isWord(sql, QLatin1StringView(plsql)))
            needsOracle(sql, first, QStringLiteral("A PL/SQL block"));
    const QString refused = refusedDefinition(sql, tokens);
    if (!refused.isEmpty())
        needsOracle(sql, first, refused);
    // Everything else is left for SQLite.
    return nullptr;
}

} // namespace vdb::sqlite
