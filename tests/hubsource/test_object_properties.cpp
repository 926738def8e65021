// The property list over the demo database: what a selected tree node shows, the column
// list of a table, name/value lists, and the width rule of both.
#include "SourceRig.h"

#include "db/DataSet.h"

#include <QApplication>
#include <QTest>

// Each slot builds its own SourceRig, so no list, session or node state carries from one case to
// the next.
class TestObjectProperties : public QObject {
    Q_OBJECT
private slots:
    void tableShowsItsColumns()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        // A TABLE node fills the list with that table's column list: one row per column in table
        // order, the Nullable cell empty for a NOT NULL column and "Y" otherwise.
        rig.properties->BrowserChange(rig.objectNode("TABLE", "SCOTT", "EMP"));
        QCOMPARE(rig.headings(), (QStringList{"Name", "Type", "Nullable", "Default"}));
        // Types are written as in the columnTypes cases of test_source_text: NUMBER with precision
        // 7 and scale 2 gives NUMBER(7,2), and DATE shows no length. Only EMPNO has an empty
        // Nullable cell.
        const QList<QStringList> expected = {
            {"EMPNO", "NUMBER(4)", "", ""},     {"ENAME", "VARCHAR2(10)", "Y", ""}, {"JOB", "VARCHAR2(9)", "Y", ""},
            {"MGR", "NUMBER(4)", "Y", ""},      {"HIREDATE", "DATE", "Y", ""},      {"SAL", "NUMBER(7,2)", "Y", ""},
            {"COMM", "NUMBER(7,2)", "Y", ""},   {"DEPTNO", "NUMBER(2)", "Y", ""},
        };
        // QList comparison is ordered, so this also pins the row order to the table's column
        // order.
        QCOMPARE(rig.rows(), expected);
        // The list takes the grid's place.
        QVERIFY(!rig.list->isHidden());
        QVERIFY(rig.grid->isHidden());
    }

    void missingTableShowsHeadingsOnly()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        // QueryColumns is called directly with a table the dictionary lacks. The four headings are
        // still set, so they don't depend on any row being found.
        rig.properties->QueryColumns(QStringLiteral("SCOTT"), QStringLiteral("NO_SUCH_TABLE"));
        QCOMPARE(rig.headings(), (QStringList{"Name", "Type", "Nullable", "Default"}));
        QCOMPARE(rig.rows().size(), 0);
    }

    // Each case gives the node's kind, owner and name, plus one dictionary field with its expected
    // value. An empty field marks the kinds for which the list must stay empty.
    void nameValueLists_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("sequence") << "SEQUENCE" << "APPLSYS" << "FND_USER_S" << "SEQUENCE_NAME" << "FND_USER_S";
        QTest::newRow("index") << "INDEX" << "SCOTT" << "PK_EMP" << "UNIQUENESS" << "UNIQUE";
        QTest::newRow("primary key") << "PRIMARY KEY" << "SCOTT" << "PK_DEPT" << "CONSTRAINT_TYPE" << "P";
        // FK_DEPTNO refers to PK_DEPT, so the foreign key's referenced constraint shows as its
        // R_CONSTRAINT_NAME value.
        QTest::newRow("foreign key") << "FOREIGN KEY" << "SCOTT" << "FK_DEPTNO" << "R_CONSTRAINT_NAME" << "PK_DEPT";
        // A kind without a list of its own falls back to all_objects, whose OBJECT_TYPE echoes the
        // kind.
        QTest::newRow("other kind: all_objects") << "SYNONYM" << "APPS" << "AP_CHECKS" << "OBJECT_TYPE" << "SYNONYM";
        QTest::newRow("no dictionary row") << "PACKAGE PROCEDURE" << "APPS" << "XX_PO_UTIL" << "" << "";
        QTest::newRow("function is source, not a list") << "FUNCTION" << "SCOTT" << "DEPT_TOTAL_SAL" << "" << "";
    }
    void nameValueLists()
    {
        QFETCH(QString, type);
        QFETCH(QString, owner);
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(QString, value);
        // The rig logs on as the object's owner, so each case reads the dictionary as that user.
        SourceRig rig(owner);
        rig.properties->BrowserChange(rig.objectNode(type, owner, name));
        if (field.isEmpty()) {
            // No dictionary row for this kind (or a source display): no headings, no rows.
            QCOMPARE(rig.list->columnCount(), 0);
            QCOMPARE(rig.rows().size(), 0);
            QVERIFY(rig.list->isHidden());
            return;
        }
        QCOMPARE(rig.headings(), (QStringList{"Name", "Value"}));
        // row() returns an empty list when no first cell matches, so a missing field fails this
        // compare instead of indexing past the end.
        QCOMPARE(rig.row(field), (QStringList{field, value}));
    }

    // A VIEW is shown first to check that the list recovers after a source display. The index's
    // list is then compared with an independent select * on the same session.
    void rowsFollowTheResultColumns()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.properties->BrowserChange(rig.objectNode("VIEW", "SCOTT", "EMP_DEPT_V"));
        QCOMPARE(rig.list->columnCount(), 0); // a view shows its source

        rig.properties->BrowserChange(rig.objectNode("INDEX", "SCOTT", "PK_DEPT"));
        vdb::DataSet all;
        all.setSession(rig.session.get());
        all.setSqlText("select * from all_indexes where owner = 'SCOTT' and index_name = 'PK_DEPT'");
        all.open();
        // There is one list row per result column, not per result record: the index's single
        // dictionary record is turned into name/value pairs.
        QCOMPARE(rig.rows().size(), all.fieldCount());
        for (int f = 0; f < all.fieldCount(); ++f)
            QCOMPARE(rig.rows().at(f), (QStringList{all.fieldDef(f).name, all.text(0, f)}));
    }

    void columnNodeShowsItsProperties_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<QString>("comments");
        // DEPTNO has no comment. An inner join with the comments would drop the column's row
        // altogether, whereas the outer join keeps it with an empty COMMENTS value.
        QTest::newRow("no comment: the outer join keeps the column")
            << "SCOTT" << "DEPT" << "DEPTNO" << "NUMBER" << "";
        QTest::newRow("with its comment") << "AP" << "AP_CHECKS_ALL" << "CHECK_ID" << "NUMBER" << "Payment identifier";
    }
    void columnNodeShowsItsProperties()
    {
        // The column properties join the comments with (+): the column's dictionary row
        // and its comment, if any, fill the name/value list.
        QFETCH(QString, owner);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, dataType);
        QFETCH(QString, comments);
        SourceRig rig(owner);
        // currentNodeChanged is the entry point that hands failures to the error handler, so an
        // empty handedErrors proves the query ran cleanly. The table is passed as the column
        // node's parent.
        rig.properties->currentNodeChanged(rig.objectNode("CONSTRAINT COLUMN", owner, column, table));
        QVERIFY(rig.handedErrors.isEmpty());
        // The node's own name is the column, so the query's TABLE_NAME variable must come from the
        // parent table.
        QCOMPARE(rig.properties->ColumnPropertiesQuery->variable("TABLE_NAME").toString(), table);
        QCOMPARE(rig.headings(), (QStringList{"Name", "Value"}));
        QCOMPARE(rig.row("TABLE_NAME"), (QStringList{"TABLE_NAME", table}));
        QCOMPARE(rig.row("COLUMN_NAME"), (QStringList{"COLUMN_NAME", column}));
        QCOMPARE(rig.row("DATA_TYPE"), (QStringList{"DATA_TYPE", dataType}));
        QCOMPARE(rig.row("COMMENTS"), (QStringList{"COMMENTS", comments}));
    }

    void sourceKindsGoToTheSourcePane()
    {
        SourceRig rig(QStringLiteral("APPS"));
        rig.properties->BrowserChange(rig.objectNode("PACKAGE BODY", "APPS", "XX_PO_UTIL"));
        // The header row ends in a bare LF and each stored line in CR LF, as in paneText's
        // "procedure" case.
        QVERIFY(rig.memo->text().startsWith(QStringLiteral("Create Or Replace \nPACKAGE BODY XX_PO_UTIL AS\r\n")));
        QVERIFY(rig.errors->toPlainText().startsWith(QStringLiteral("[Error] XX_PO_UTIL(Row:18, Col:28)")));
        QVERIFY(!rig.memoPanel->isHidden());
        QVERIFY(rig.list->isHidden());
    }

    void folderAndDisconnectedShowNothing()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        rig.properties->BrowserChange(rig.objectNode("TABLE", "SCOTT", "DEPT"));
        QVERIFY(!rig.list->isHidden());
        // The editor is given text so the folder step below can show that it gets emptied.
        rig.memo->setText(QStringLiteral("edited"));

        // A folder node carries no object. The list loses headings and items, the editor is
        // cleared, and the grid shows again.
        rig.properties->BrowserChange(rig.folderNode("Tables"));
        QCOMPARE(rig.list->columnCount(), 0);
        QCOMPARE(rig.list->topLevelItemCount(), 0);
        QCOMPARE(rig.memo->text(), QString());
        // The grid the list displaced comes back.
        QVERIFY(rig.list->isHidden());
        QVERIFY(!rig.grid->isHidden());

        QTreeWidgetItem *table = rig.objectNode("TABLE", "SCOTT", "DEPT");
        // The node is made before disconnecting. For the check below to run, the change must
        // return normally on a dead session, and the list must stay without headings.
        rig.session->disconnect();
        rig.properties->BrowserChange(table);
        QCOMPARE(rig.list->columnCount(), 0);
    }

    void displayErrorsGoToTheErrorHandler()
    {
        // A dictionary read that fails inside the source display (here the error list,
        // as for a user who may not read it) reaches the window's error handler; the
        // cursor and painting come back.
        SourceRig rig(QStringLiteral("SCOTT"));
        // Only the error-list query is redirected to a missing view; the source read itself is
        // left alone.
        rig.source->dbsetErrors->setSqlText(QStringLiteral("Select * From No_Such_Errors_View"));
        rig.properties->currentNodeChanged(rig.objectNode("PROCEDURE", "SCOTT", "RAISE_SALARY"));
        // Exactly one message reaches the handler. QVERIFY2 prints it if the name check fails, and
        // the name is matched case-insensitively.
        QCOMPARE(rig.handedErrors.size(), 1);
        QVERIFY2(rig.handedErrors.first().contains(QStringLiteral("NO_SUCH_ERRORS_VIEW"), Qt::CaseInsensitive),
                 qPrintable(rig.handedErrors.first()));
        // The stored source still reaches the pane, even though reading its error list failed.
        QVERIFY(rig.memo->text().startsWith(QStringLiteral("Create Or Replace \nPROCEDURE")));
        // Painting and the override cursor are restored on the failure path as well: updates are
        // on again and no override cursor is left on the stack.
        QVERIFY(rig.window.updatesEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void reselectionRereads()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        QTreeWidgetItem *dept = rig.objectNode("TABLE", "SCOTT", "DEPT");
        rig.properties->BrowserChange(dept);
        rig.properties->BrowserChange(rig.objectNode("TABLE", "SCOTT", "EMP"));
        // Going DEPT, then EMP, then DEPT again must reread DEPT rather than keep EMP's eight
        // rows; DEPT has three columns.
        rig.properties->BrowserChange(dept);
        QCOMPARE(rig.rows().size(), 3);
        QCOMPARE(rig.rows().at(0), (QStringList{"DEPTNO", "NUMBER(2)", "", ""}));
    }

    // A column's width is the text width of the widest of its heading and cells. Cells count at
    // most MaxCellWidth, and widths never shrink.
    void widthRule()
    {
        SourceRig rig(QStringLiteral("SCOTT"));
        hub::PropertyList &list = rig.properties->list();
        list.clear();
        list.addHeading(QStringLiteral("Name"));
        list.addHeading(QStringLiteral("Value"));
        QCOMPARE(rig.list->columnWidth(0), list.textWidth("Name"));
        list.addCell(0, QStringLiteral("A_MUCH_LONGER_FIELD_NAME"));
        // Two hundred W's are wider than the cap, so column 1 stops at exactly MaxCellWidth.
        list.addCell(1, QString(200, u'W'));
        QCOMPARE(rig.list->columnWidth(0), list.textWidth("A_MUCH_LONGER_FIELD_NAME"));
        QCOMPARE(rig.list->columnWidth(1), hub::PropertyList::MaxCellWidth); // wide values stop at 300
        // Columns only grow.
        list.addCell(0, QStringLiteral("X"));
        list.addCell(1, QStringLiteral("y"));
        QCOMPARE(rig.list->columnWidth(0), list.textWidth("A_MUCH_LONGER_FIELD_NAME"));
        QCOMPARE(rig.rows().at(1), (QStringList{"X", "y"}));
        // A heading wider than the cells' limit keeps its own width.
        const QString wideHeading(60, u'M');
        // The cap applies only to cells: a 60-character heading wider than MaxCellWidth sets its
        // column to its full text width.
        list.addHeading(wideHeading);
        QVERIFY(list.textWidth(wideHeading) > hub::PropertyList::MaxCellWidth);
        QCOMPARE(rig.list->columnWidth(2), list.textWidth(wideHeading));
    }
};

// QTEST_MAIN builds a full QApplication, which the rig's widgets need.
QTEST_MAIN(TestObjectProperties)
#include "test_object_properties.moc"
