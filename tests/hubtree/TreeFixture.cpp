/*
 * Builds the test rig for the schema tree. It opens a demo-database session whose every connection
 * is wrapped so that each statement execution is logged into a StatementLog and can be made to
 * fail on demand. A TreeRig owns that session, a tree view, a status glyph and a SchemaTree whose
 * host hooks only record what they are asked to do. Tests reach nodes through root, child and
 * open, which match texts and expand nodes on the way. Because TreeRig declares the log before the
 * session, the log exists when connectDemo captures it.
 */
#include "TreeFixture.h"

#include "TreePictures.h"

#include "db/Backend.h"
#include "db/Types.h"
#include "support/WrappedConnection.h"

#include <QTest>

namespace {

// Decorates a prepared statement: every call is forwarded to the inner one, and execute and fetch
// also consult the shared log to record the text and to inject failures.
class CountingStatement : public vdb::Statement {
public:
    CountingStatement(std::unique_ptr<vdb::Statement> inner, QString sql, StatementLog &log)
        : m_inner(std::move(inner)), m_sql(std::move(sql)), m_log(log)
    {
    }
    QStringList markerNames() const override { return m_inner->markerNames(); }
    void bind(const QString &name, const vdb::BoundValue &value) override { m_inner->bind(name, value); }
    void execute() override
    {
        // Logged before any failure check, so a statement that then fails still counts in
        // executed.
        m_log.executed.append(m_sql);
        // Decided again on each execution, case-insensitively; an empty failOn never matches.
        m_failing = !m_log.failOn.isEmpty() && m_sql.contains(m_log.failOn, Qt::CaseInsensitive);
        m_rows = 0;
        // A negative failAfterRows fails the execution itself, before the inner statement runs.
        if (m_failing && m_log.failAfterRows < 0)
            throw vdb::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist"), 942);
        m_inner->execute();
    }
    bool returnsRows() const override { return m_inner->returnsRows(); }
    QList<vdb::ColumnInfo> columns() const override { return m_inner->columns(); }
    bool fetch() override
    {
        // The counter only advances while failing. With failAfterRows 2, the first two fetches
        // pass (m_rows goes 0 to 1, then 1 to 2) and the third throws because m_rows is 2; rows
        // already fetched stay delivered.
        if (m_failing && m_rows++ == m_log.failAfterRows)
            throw vdb::DatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"), 3113);
        return m_inner->fetch();
    }
    bool isNull(int column) const override { return m_inner->isNull(column); }
    qint64 integerValue(int column) const override { return m_inner->integerValue(column); }
    double floatValue(int column) const override { return m_inner->floatValue(column); }
    QString textValue(int column) const override { return m_inner->textValue(column); }
    QDateTime dateValue(int column) const override { return m_inner->dateValue(column); }
    QByteArray blobValue(int column) const override { return m_inner->blobValue(column); }
    qint64 rowsAffected() const override { return m_inner->rowsAffected(); }
    bool utf8Value(int column, QByteArrayView &text) const override { return m_inner->utf8Value(column, text); }

private:
    std::unique_ptr<vdb::Statement> m_inner;
    QString m_sql;
    // Shared by every statement of the session and not owned here.
    StatementLog &m_log;
    bool m_failing = false;
    // Fetches since the last execute, counted only for a failing statement.
    int m_rows = 0;
};

// Connection that hands out counting statements; everything else goes to the wrapped connection.
class CountingConnection : public vandrel::testing::WrappedConnection {
public:
    CountingConnection(std::unique_ptr<vdb::Connection> inner, StatementLog &log)
        : WrappedConnection(std::move(inner)), m_log(log)
    {
    }
    std::unique_ptr<vdb::Statement> prepare(const QString &sql) override
    {
        // Only prepare is wrapped, and logging happens at execute, so a statement prepared once
        // and executed twice is logged twice.
        return std::make_unique<CountingStatement>(inner().prepare(sql), sql, m_log);
    }

private:
    StatementLog &m_log;
};

} // namespace

std::unique_ptr<vdb::Session> connectDemo(const QString &user, StatementLog &log)
{
    auto session = std::make_unique<vdb::Session>();
    // The factory captures the log by reference and runs for each connection the session opens, so
    // all of them log into the same log.
    session->setConnectionFactory([&log](const vdb::LogonValues &logon) {
        return std::make_unique<CountingConnection>(vdb::openConnection(logon), log);
    });
    session->setLogon({user, QStringLiteral("demo"), QStringLiteral("demo")});
    session->setThreadSafe(true);
    session->connect();
    return session;
}

// Relies on TreeRig's member order: log precedes session, glyph precedes glyphState and browser
// precedes tree, so each is built before it is used here. A null owner text (the default) means
// the user's own schema; an empty but non-null text is kept as it is.
TreeRig::TreeRig(const QString &user, const QString &ownerText)
    : session(connectDemo(user, log)), owner(ownerText.isNull() ? user : ownerText),
      glyphState(&glyph, statusImage, [](int image) { return hub::treePixmap(image); })
{
    hub::SchemaTreeHost host;
    // The hooks capture this, so owner is read at call time (tests may change it later) and the
    // counters written are this rig's.
    host.owner = [this] { return owner; };
    host.focusOwner = [this] { ++focusOwnerCalls; };
    host.showTableName = [this](const QString &name) { tableNames.append(name); };
    host.hideSourcePane = [this] { ++sourcePaneHides; };
    host.glyph = &glyphState;
    host.handleError = [this](const std::exception &error) {
        // Only vdb::DatabaseError is reported as database; any other std::exception is reported as
        // other.
        const bool database = dynamic_cast<const vdb::DatabaseError *>(&error) != nullptr;
        errors.append((database ? QStringLiteral("database: ") : QStringLiteral("other: ")) + QString::fromUtf8(error.what()));
    };
    // Built only after every hook is set.
    tree = std::make_unique<hub::SchemaTree>(&browser, session.get(), options, host);
    tree->ClearBrowser();
}

// Returns the first top-level node whose text matches exactly, or null.
hub::SchemaNode *TreeRig::root(const QString &text) const
{
    for (int i = 0; i < tree->model().topLevelCount(); ++i)
        if (tree->model().topLevelNode(i)->text() == text)
            return tree->model().topLevelNode(i);
    return nullptr;
}

hub::SchemaNode *TreeRig::child(const hub::SchemaNode *node, const QString &text)
{
    // A null node yields null without being dereferenced.
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text() == text)
            return node->child(i);
    return nullptr;
}

hub::SchemaNode *TreeRig::open(const QStringList &path)
{
    hub::SchemaNode *node = nullptr;
    for (const QString &text : path) {
        // The first text is looked up among the top-level folders, and each later one among the
        // children of the node found before it.
        hub::SchemaNode *next = node ? child(node, text) : root(text);
        if (!next) {
            // Reports the children actually present; at the top there is no node, so childTexts
            // gives an empty list.
            QTest::qFail(qPrintable(QStringLiteral("no node \"%1\" under \"%2\" (children: %3)")
                                        .arg(text, node ? node->text() : QStringLiteral("the root"),
                                             childTexts(node).join(QStringLiteral(", ")))),
                         __FILE__, __LINE__);
            // qFail only records the failure; callers get null and must not go on using it.
            return nullptr;
        }
        node = next;
        // Expanding before the next lookup is what loads the children that the next text is
        // matched against.
        tree->setExpanded(node, true);
    }
    return node;
}

QStringList TreeRig::childTexts(const hub::SchemaNode *node)
{
    QStringList texts;
    // Works on a null node, giving an empty list.
    for (int i = 0; node && i < node->childCount(); ++i)
        texts.append(node->child(i)->text());
    return texts;
}

QPixmap TreeRig::statusImage(int index)
{
    QPixmap square(16, 16);
    // Index 3 gives a square with red 24 and no green or blue; each index gets its own shade, so
    // tests can tell which index the glyph shows.
    square.fill(QColor(index * 8, 0, 0));
    return square;
}
