// The source pane and the error pane over the demo database: stored source, views,
// snapshots, rebuilt triggers, check constraints, the two CREATE scripts, compile errors.
#include "SourceRig.h"

#include "db/DataSet.h"

#include <QTest>

namespace {
// This is the first pane row for every kind except VIEW. Its trailing blank is part of the
// window's own text and survives in the pane rows.
const QString Header = QStringLiteral("Create Or Replace ");

// The pane's rows without the empty one after the final line break.
QStringList textRows(const SourceRig &rig)
{
    // paneRows splits on both CR LF and LF, so text ending in a break yields one last empty entry;
    // for example, "H\nA\r\n" gives H, A and "", and textRows drops the "".
    QStringList rows = rig.paneRows();
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// The database layer delivers string fields without trailing blanks, so the script lines
// reach the pane without the blanks that end some of them.
QString delivered(QString line)
{
    // Only trailing blanks go: " )   " becomes " )", and leading indentation stays.
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}
// Applying this to both the pane rows and the expected script lets exact script text be compared
// without caring which blanks the database layer delivered.
QStringList delivered(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << delivered(line);
    return result;
}

// Returns the text of the first field of the first record. It is used to read an object name from
// the dictionary instead of fixing it in the test.
QString scalar(vdb::Session *session, const QString &sql)
{
    vdb::DataSet query;
    query.setSession(session);
    query.setSqlText(sql);
    query.open();
    return query.text(0, 0);
}
} // namespace

// Each slot logs on afresh through its own SourceRig, as the user given in its constructor.
class TestSourcePane : public QObject {
    Q_OBJECT
private slots:
    void storedProcedureAndNoErrors()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(QStringLiteral("PROCEDURE"), QStringLiteral("SCOTT"), QStringLiteral("RAISE_SALARY"));
        const QStringList rows = textRows(rig);
        QCOMPARE(rows.value(0), Header);
        QVERIFY2(rows.value(1).startsWith(QStringLiteral("PROCEDURE")), qPrintable(rows.value(1)));
        // The seven stored lines follow a header row of its own.
        QCOMPARE(rows.size(), 1 + 7); // header and the seven stored lines
        // With no compile errors, the error pane holds the single "[No Errors]" line for the name.
        QCOMPARE(rig.errors->toPlainText(), QStringLiteral("[No Errors] RAISE_SALARY"));
        // The title and the editor's document name share the "KIND: NAME" form.
        QCOMPARE(rig.title->text(), QStringLiteral("PROCEDURE: RAISE_SALARY"));
        QCOMPARE(rig.memo->documentName(), QStringLiteral("PROCEDURE: RAISE_SALARY"));
        // Showing source hides both the grid and the record view.
        QVERIFY(!rig.memoPanel->isHidden());
        QVERIFY(rig.grid->isHidden());
        QVERIFY(rig.recordView->isHidden());
    }

    void invalidPackageBodyWithErrors()
    {
        SourceRig rig(QStringLiteral("APPS"));
        rig.source->QuerySource(QStringLiteral("PACKAGE BODY"), QStringLiteral("APPS"), QStringLiteral("XX_PO_UTIL"));
        const QStringList rows = textRows(rig);
        // Only the line break goes: the first line keeps its last character.
        QCOMPARE(rows.value(1), QStringLiteral("PACKAGE BODY XX_PO_UTIL AS"));
        // An empty stored line becomes an empty row instead of being skipped, so the error rows
        // keep matching pane rows.
        QCOMPARE(rows.value(2), QString()); // an empty source line stays an empty row
        QCOMPARE(rows.size(), 1 + 30);

        const QStringList errors = rig.errorRows();
        QCOMPARE(errors.value(0),
                 QStringLiteral("[Error] XX_PO_UTIL(Row:18, Col:28): PLS-00302: component 'BUYER_ID' must be declared"));
        QCOMPARE(errors.value(1), QStringLiteral("[Error] XX_PO_UTIL(Row:18, Col:13): PL/SQL: Item ignored"));
        // Only the prefix of the third error is fixed; the rest of its message is not checked.
        QVERIFY(errors.value(2).startsWith(QStringLiteral("[Error] XX_PO_UTIL(Row:29, Col:3): PLS-00103: ")));
        // The error's row is the pane's row of the faulty source line (counted from 1).
        QVERIFY2(rows.value(18 - 1).contains(QStringLiteral("buyer_id"), Qt::CaseInsensitive),
                 qPrintable(rows.value(17)));

        // CheckSourceErrors reports whether the kind has errors. The spec has none, and that later
        // call rewrites the error pane, so the last check decides what it shows.
        QVERIFY(rig.source->CheckSourceErrors(QStringLiteral("APPS"), QStringLiteral("PACKAGE BODY"),
                                              QStringLiteral("XX_PO_UTIL")));
        QVERIFY(!rig.source->CheckSourceErrors(QStringLiteral("APPS"), QStringLiteral("PACKAGE"),
                                               QStringLiteral("XX_PO_UTIL")));
        QCOMPARE(rig.errors->toPlainText(), QStringLiteral("[No Errors] XX_PO_UTIL"));
    }

    void viewHeaderNamesKindOwnerAndName()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(QStringLiteral("VIEW"), QStringLiteral("SCOTT"), QStringLiteral("EMP_DEPT_V"));
        const QStringList rows = textRows(rig);
        // A view's header row carries the kind and owner.name, and "As" gets a row of its own
        // before the query text.
        QCOMPARE(rows.value(0), QStringLiteral("Create Or Replace VIEW SCOTT.EMP_DEPT_V"));
        QCOMPARE(rows.value(1), QStringLiteral("As"));
        QVERIFY2(rows.value(2).startsWith(QStringLiteral("SELECT E.EMPNO")), qPrintable(rows.value(2)));
        QCOMPARE(rig.title->text(), QStringLiteral("VIEW: EMP_DEPT_V"));
    }

    void snapshotHasBareHeader()
    {
        SourceRig rig(QStringLiteral("APPS"));
        rig.source->QuerySource(QStringLiteral("SNAPSHOT"), QStringLiteral("APPS"),
                                QStringLiteral("XX_VENDOR_BALANCES_MV"));
        const QStringList rows = textRows(rig);
        // A snapshot gets the bare header, and its query follows directly, with no "As" row.
        QCOMPARE(rows.value(0), Header);
        QVERIFY2(rows.value(1).startsWith(QStringLiteral("SELECT i.vendor_id")), qPrintable(rows.value(1)));
    }

    void triggerWithoutStoredSourceIsRebuilt()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(QStringLiteral("TRIGGER"), QStringLiteral("SCOTT"), QStringLiteral("EMP_SAL_CHECK"));
        const QStringList rows = textRows(rig);
        // With no stored source, the trigger is rebuilt from its description, WHEN clause and
        // body, by the rules of triggerLines in test_source_text.
        QCOMPARE(rows.mid(0, 6), (QStringList{Header, "TRIGGER EMP_SAL_CHECK", "BEFORE UPDATE OF SAL ON EMP",
                                              "FOR EACH ROW", "WHEN (NEW.SAL < 0)", "BEGIN"}));
        QCOMPARE(rows.last(), QStringLiteral("END;"));
    }

    void triggerWithStoredSourceIsNotRebuilt()
    {
        SourceRig rig(QStringLiteral("PO"));
        rig.source->QuerySource(QStringLiteral("TRIGGER"), QStringLiteral("PO"), QStringLiteral("PO_HEADERS_T1"));
        const QStringList rows = textRows(rig);
        // The stored source of seven lines is shown as is, with no row added by a rebuild.
        QCOMPARE(rows.size(), 1 + 7); // the stored lines, no WHEN row of a rebuild
        QVERIFY(!rows.contains(QStringLiteral("WHEN (OLD.APPROVED_FLAG = 'Y')")));
    }

    void checkConstraintShowsItsCondition()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        const QString name = scalar(rig.session.get(),
                                    "select constraint_name from all_constraints where owner = 'SCOTT' "
                                    "and table_name = 'DEPT' and constraint_type = 'C'");
        // An empty name would make the QuerySource below test a missing object instead of a check
        // constraint.
        QVERIFY(!name.isEmpty());
        rig.source->QuerySource(QStringLiteral("CHECK CONSTRAINT"), QStringLiteral("SCOTT"), name);
        // The pane shows only the header and the constraint's condition.
        QCOMPARE(textRows(rig), (QStringList{Header, "\"DEPTNO\" IS NOT NULL"}));
        QVERIFY(!rig.memoPanel->isHidden());
    }

    void sourceNotAvailable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("function") << "FUNCTION" << "NO_SUCH_FUNCTION";
        QTest::newRow("trigger") << "TRIGGER" << "NO_SUCH_TRIGGER";
        QTest::newRow("table script of no table") << "Table Script" << "NO_SUCH_TABLE";
        // A view has no table script, so asking for one ends the same way as asking for a missing
        // table.
        QTest::newRow("table script of a view") << "Table Script" << "EMP_DEPT_V";
        QTest::newRow("index script of no index") << "Index Script" << "NO_SUCH_INDEX";
        QTest::newRow("view") << "VIEW" << "NO_SUCH_VIEW";
    }
    void sourceNotAvailable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(kind, QStringLiteral("SCOTT"), name);
        const QStringList rows = textRows(rig);
        QCOMPARE(rows.last(), QStringLiteral("(Source not available)"));
        // The VIEW case has three rows, because the header with the name and the "As" row both
        // come before the marker; the other kinds have the header and the marker.
        QCOMPARE(rows.size(), kind == QLatin1String("VIEW") ? 3 : 2);
        // Even with nothing found, the error pane is written, with the "[No Errors]" line for the
        // requested name.
        QCOMPARE(rig.errors->toPlainText(), QStringLiteral("[No Errors] ") + name);
    }

    void tableScript()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(QStringLiteral("Table Script"), QStringLiteral("SCOTT"), QStringLiteral("DEPT"));
        const QStringList expected = {
            "Create Or Replace ",
            "-- SCOTT.DEPT CREATED:26-FEB-01 14:45:40  MODIFY:30-SEP-01 14:45:40",
            "Create Table  DEPT ( ",
            "              DEPTNO                             NUMBER   (2,0) NOT NULL",
            "         ,    DNAME                              VARCHAR2 (14)         ",
            "         ,    LOC                                VARCHAR2 (13)         ",
            " )   ",
            "           PctFree  10",
            "           PctUsed  40",
            "           IniTrans 1",
            "           maxtrans 255",
            "           Tablespace USERS",
            " Storage (",
            "           Initial     40960",
            "           Next        40960",
            "           MinExtents  1",
            "           MaxExtents  505",
            "           PctIncrease 0",
            "         ) ",
            "; ",
            "   ",
        };
        // Both sides are stripped of trailing blanks, because script lines come from the database
        // layer without them.
        QCOMPARE(delivered(textRows(rig)), delivered(expected));
        // The header is compared unstripped, so it must keep the trailing blank that delivered()
        // would remove.
        QCOMPARE(textRows(rig).value(0), Header); // the header is the window's own text
        QCOMPARE(rig.title->text(), QStringLiteral("Table Script: DEPT"));
        QCOMPARE(rig.errors->toPlainText(), QStringLiteral("[No Errors] DEPT"));
    }

    void tableScriptColumnLine()
    {
        // The first column: nine blanks, a blank, four blanks, the name in 35, the type,
        // nine blanks for a nullable column.
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(QStringLiteral("Table Script"), QStringLiteral("SCOTT"), QStringLiteral("BONUS"));
        const QStringList rows = textRows(rig);
        // Row 3 is the first column line, after the header, the comment line and "Create Table".
        // The nine trailing blanks match the width of " NOT NULL", which a NOT NULL column has in
        // their place.
        QCOMPARE(rows.value(3), delivered(QString(14, u' ') + QStringLiteral("ENAME").leftJustified(35)
                                          + "VARCHAR2 (10)" + QString(9, u' ')));
        // A NUMBER without precision: the type, a blank, then the blanks of a nullable column.
        QCOMPARE(rows.value(5), delivered(QStringLiteral("         ,    ") + QStringLiteral("SAL").leftJustified(35)
                                          + "NUMBER    " + QString(9, u' ')));
        // The expected text already ends at the type, so delivered() would change nothing here.
        QCOMPARE(rows.value(6), QStringLiteral("         ,    ") + QStringLiteral("COMM").leftJustified(35) + "NUMBER");
    }

    // The script is the index's, whoever reads it: its owner's columns and storage.
    void uniqueIndexScript_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("the owner") << "SCOTT";
        QTest::newRow("another user") << "APPS";
    }
    void uniqueIndexScript()
    {
        QFETCH(QString, user);
        SourceRig rig(user);
        rig.source->QuerySource(QStringLiteral("Index Script"), QStringLiteral("SCOTT"), QStringLiteral("PK_DEPT"));
        const QStringList rows = textRows(rig);
        // There are 19 rows: the header, the comment line, and the 17 script lines compared below.
        QCOMPARE(rows.size(), 19);
        QVERIFY2(rows.value(1).startsWith(QStringLiteral("-- SCOTT.PK_DEPT CREATED:")), qPrintable(rows.value(1)));
        // The comment line holds creation details that are not fixed, so the compare starts at row
        // 2.
        QCOMPARE(rows.mid(2), delivered(QStringList{
                                  "Create UNIQUE Index PK_DEPT On ",
                                  "SCOTT.DEPT (",
                                  "   DEPTNO",
                                  " )   ",
                                  " Pctfree  10",
                                  " Initrans 2",
                                  " Maxtrans 255",
                                  " Tablespace USERS",
                                  " Storage (",
                                  "           Initial     40960",
                                  "           Next        40960",
                                  "           MinExtents  1",
                                  "           MaxExtents  505",
                                  "           PctIncrease 0",
                                  "         )",
                                  "; ",
                                  "   ",
                              }));
    }

    void nonUniqueIndexScript()
    {
        SourceRig rig(QStringLiteral("AP"));
        rig.source->QuerySource(QStringLiteral("Index Script"), QStringLiteral("AP"), QStringLiteral("AP_CHECKS_N1"));
        const QStringList rows = textRows(rig);
        // A non-unique index leaves the uniqueness word empty, which gives two blanks between
        // "Create" and "Index".
        QCOMPARE(rows.value(2), delivered(QStringLiteral("Create  Index AP_CHECKS_N1 On ")));
        QCOMPARE(rows.value(3), QStringLiteral("AP.AP_CHECKS_ALL ("));
        // Only the three-blank indent of the first indexed column is checked, not its name.
        QVERIFY2(rows.value(4).startsWith(QStringLiteral("   ")) && rows.value(4).at(3) != u' ', qPrintable(rows.value(4)));
    }

    void failures()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.source->QuerySource(QStringLiteral("PROCEDURE"), QStringLiteral("SCOTT"), QStringLiteral("RAISE_SALARY"));
        const QString before = rig.memo->text();
        // The pane first holds a good procedure, so any later change to it can be seen.
        rig.session->disconnect();

        // A view, snapshot or script query that fails raises; the pane keeps its text.
        QVERIFY_THROWS_EXCEPTION(std::exception, rig.source->QuerySource(QStringLiteral("VIEW"), QStringLiteral("SCOTT"),
                                                                         QStringLiteral("EMP_DEPT_V")));
        QCOMPARE(rig.memo->text(), before);
        QVERIFY_THROWS_EXCEPTION(std::exception, rig.source->QuerySource(QStringLiteral("Table Script"),
                                                                         QStringLiteral("SCOTT"), QStringLiteral("DEPT")));
        QCOMPARE(rig.memo->text(), before);

        // A stored-source query that fails is swallowed; the error query still raises.
        QVERIFY_THROWS_EXCEPTION(std::exception, rig.source->QuerySource(QStringLiteral("PROCEDURE"),
                                                                         QStringLiteral("SCOTT"),
                                                                         QStringLiteral("RAISE_SALARY")));
        QCOMPARE(textRows(rig), (QStringList{Header, "(Source not available)"}));
    }
};

// QTEST_MAIN builds a full QApplication for the rig's widgets.
QTEST_MAIN(TestSourcePane)
#include "test_source_pane.moc"
