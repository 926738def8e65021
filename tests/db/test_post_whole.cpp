// A post is one unit on a copy of the demo database: the saved queries' data set (as the
// query editor's Save Query To Database has it) posts a row while another session holds
// the suite schema's file, or while the database refuses the commit. The refused post
// leaves nothing in the database and the row in insert mode; posting again stores it
// once, and a cancel followed by an Explain (which commits the session) stores nothing.
#include "db/DataSet.h"
#include "db/Session.h"
#include "explain/ExplainPlan.h"
#include "support/DemoCopy.h"
#include "support/WrappedConnection.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

const QString QueryName = QStringLiteral("Ünïcode 名前 Όνομα اسم");

// The connection of the saving session, as the database would answer it: the commit is
// refused while `refuseCommit` is set (a deferred constraint, a connection lost at the
// commit), and reaches the database otherwise.
class RefusingCommit : public vandrel::testing::WrappedConnection {
public:
    RefusingCommit(std::unique_ptr<vdb::Connection> inner, const bool &refuse)
        : WrappedConnection(std::move(inner)), m_refuse(refuse)
    {
    }
    void commit() override
    {
        if (m_refuse)
            throw vdb::DatabaseError(QStringLiteral("The commit was refused."));
        WrappedConnection::commit();
    }

private:
    const bool &m_refuse;
};

int rowsNamed(vdb::Session &session, const QString &name)
{
    vdb::DataSet count;
    count.setSession(&session);
    count.setSqlText(QStringLiteral("select count(*) from krv_user_queries where name = :NAME"));
    count.declareVariable(QStringLiteral("NAME"), vdb::VariableType::String);
    count.setVariable(QStringLiteral("NAME"), name);
    count.open();
    return int(count.integer(0, 0));
}

} // namespace

class TestPostWhole : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    bool m_refuseCommit = false;
    std::unique_ptr<vdb::Session> m_saving;
    std::unique_ptr<vdb::DataSet> m_queries;

    vdb::LogonValues logon(const QString &user) const { return {user, user.toLower(), m_folder.path()}; }

    // Save Query To Database's data set, a new row filled in.
    void startNewQuery()
    {
        m_queries = std::make_unique<vdb::DataSet>();
        m_queries->setSession(m_saving.get());
        m_queries->setQueryAllRecords(true);
        m_queries->setReadOnly(false);
        m_queries->setCommitOnPost(true);
        m_queries->setSql({"Select  A.RowId,", "            A.*", "From    Krv_User_Queries A", "Where 1=1",
                           "Order    By A.Name"});
        m_queries->open();
        m_queries->insert();
        m_queries->setFieldValue(m_queries->fieldIndex("NAME"), QueryName);
        m_queries->setFieldValue(m_queries->fieldIndex("SQL_TEXT"),
                                 QStringLiteral("with t as (select 9007199254740993 n from dual)\nselect n from t"));
        m_queries->setFieldValue(m_queries->fieldIndex("APPLICATION_ID"), 0);
    }

    // What other sessions see (the saving session's own view may hide open work).
    int storedRows()
    {
        vdb::Session other;
        other.connectAs(logon(QStringLiteral("APPS")));
        return rowsNamed(other, QueryName);
    }

    void refusedAndThen(const QString &then)
    {
        QCOMPARE(m_queries->state(), vdb::DataSet::State::Insert);
        // Nothing of the refused post is left, neither to the saving session nor to others,
        // and the owner's file is free: no transaction of the post stays open.
        QVERIFY(!m_saving->inTransaction());
        QCOMPARE(rowsNamed(*m_saving, QueryName), 0);
        QCOMPARE(storedRows(), 0);
        if (then == QLatin1String("post again")) {
            m_queries->post();
            QCOMPARE(m_queries->state(), vdb::DataSet::State::Browse);
            QCOMPARE(storedRows(), 1);
        } else {
            m_queries->cancel();
            vdb::DataSet plan;
            vandrel::ExplainPlan explain(*m_saving, plan);
            QVERIFY(!explain.Explain(vandrel::NoStatementId, {QStringLiteral("select * from dual")}).isEmpty());
            QCOMPARE(storedRows(), 0);
        }
        QVERIFY(!m_saving->inTransaction());
    }

private slots:
    void initTestCase() { QVERIFY(vandrel::testing::copyDemoDatabase(m_folder.path())); }

    void init()
    {
        m_refuseCommit = false;
        m_saving = std::make_unique<vdb::Session>();
        m_saving->setConnectionFactory([this](const vdb::LogonValues &values) -> std::unique_ptr<vdb::Connection> {
            return std::make_unique<RefusingCommit>(vdb::openConnection(values), m_refuseCommit);
        });
        m_saving->connectAs(logon(QStringLiteral("APPS")));
        startNewQuery();
    }
    void cleanup()
    {
        m_queries.reset();
        m_saving.reset();
        vdb::Session tidy;
        tidy.connectAs(logon(QStringLiteral("KRV")));
        tidy.execute(QStringLiteral("delete from krv_user_queries where name = :NAME"), {{"NAME", QueryName}});
        tidy.commit();
    }

    void refused_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("post again") << "post again";
        QTest::newRow("cancel, then explain") << "cancel";
    }

    // Another session (the join builder's explain half done) holds the suite schema's
    // file: the post waits, is refused with the owner named, and goes through once the
    // other session lets go.
    void refusedWhileAnotherSessionHoldsTheOwnersFile_data() { refused_data(); }
    void refusedWhileAnotherSessionHoldsTheOwnersFile()
    {
        QFETCH(QString, then);
        vdb::Session holder;
        holder.connectAs(logon(QStringLiteral("APPS")));
        holder.execute(QStringLiteral("delete from krv_plan_table where statement_id = :ID"),
                       {{"ID", vandrel::NoStatementId}});
        try {
            m_queries->post();
            QFAIL("the post must wait for the other session");
        } catch (const vdb::DatabaseError &error) {
            QCOMPARE(error.message(), QStringLiteral("Another session of the %1 database has uncommitted changes to KRV; "
                                                     "commit or roll back there, then try again.")
                                          .arg(QFileInfo(m_folder.path()).fileName()));
        }
        holder.commit();
        refusedAndThen(then);
    }

    // The database refuses the commit after the row was written.
    void refusedCommit_data() { refused_data(); }
    void refusedCommit()
    {
        QFETCH(QString, then);
        m_refuseCommit = true;
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, m_queries->post());
        m_refuseCommit = false;
        refusedAndThen(then);
    }

    // Work the session had open before the post stays open when the post is refused;
    // only the post's own row goes.
    void refusedCommitKeepsTheSessionsOpenWork()
    {
        m_saving->execute(QStringLiteral("update krv_user_queries set description = :D where name = 'Suppliers'"),
                          {{"D", QStringLiteral("kept ✓")}});
        m_refuseCommit = true;
        QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, m_queries->post());
        m_refuseCommit = false;
        QVERIFY(m_saving->inTransaction());
        QCOMPARE(rowsNamed(*m_saving, QueryName), 0);
        vdb::DataSet description;
        description.setSession(m_saving.get());
        description.setSqlText(QStringLiteral("select description from krv_user_queries where name = 'Suppliers'"));
        description.open();
        QCOMPARE(description.text(0, 0), QStringLiteral("kept ✓"));
        m_saving->rollback();
    }
};

QTEST_MAIN(TestPostWhole)
#include "test_post_whole.moc"
