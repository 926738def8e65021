// Long scripts appended beside the window's work (MemoEditor::appendLinesAside): the
// documents kept for their Undo, and the plain way taken where Scintilla's loader fails
// its check.
#include "editor/MemoEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The address sanitizer's count of the bytes allocated (its allocator replaces malloc's,
// whose figures then say nothing); declared as its allocator_interface.h does.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using vandrel::MemoEditor;

namespace {

// The bytes the process holds from its allocator now.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// An export's script: some 2.5 MB of statements with text from everywhere.
QStringList script()
{
    QStringList pieces;
    for (int row = 0; row < 40000; ++row)
        pieces << QStringLiteral("Insert Into T (ID, NAME) Values (%1, 'Ωμέγα 日本 مرحبا');\n")
                      .arg(12345678901234567LL + row);
    return pieces;
}

bool goOn() { return true; }

} // namespace

class TestMemoAppend : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { MemoEditor::useDocumentLoader(true); }

    // Each script's Undo brings back the document from before it; only the last script's
    // is kept: four scripts hold the text shown and the one before the last, not every
    // earlier text. Any way of replacing the text lets that one go too.
    void keepsOneDocumentForTheUndo_data()
    {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("setText") << QStringLiteral("setText");
        QTest::newRow("clear") << QStringLiteral("clear");
        QTest::newRow("loadFromFile") << QStringLiteral("loadFromFile");
    }
    void keepsOneDocumentForTheUndo()
    {
        QFETCH(QString, replacement);
        const QStringList pieces = script();
        MemoEditor editor;
        editor.setText(QStringLiteral("select * from t"));
        const qint64 before = heapInUse();
        QVERIFY(editor.appendLinesAside(pieces, goOn));
        const qint64 one = heapInUse() - before;
        for (int k = 0; k < 3; ++k)
            QVERIFY(editor.appendLinesAside(pieces, goOn));
        const qint64 four = heapInUse() - before;
        // Four scripts' text shown and three kept: seven times one script's document
        // (every earlier text kept would make it ten).
        QVERIFY2(four < one * 17 / 2, qPrintable(QStringLiteral("one script %1 bytes, four %2").arg(one).arg(four)));
        QCOMPARE(editor.lines().size(), 1 + 4 * 40000);

        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("small.sql"));
        if (replacement == QLatin1String("setText")) {
            editor.setText(QStringLiteral("select 1 from dual"));
        } else if (replacement == QLatin1String("clear")) {
            editor.clear();
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write("select 1 from dual\r\n") > 0);
            out.close();
            editor.loadFromFile(file);
        }
        const qint64 after = heapInUse() - before;
        QVERIFY2(after < one / 2, qPrintable(QStringLiteral("one script %1 bytes, after %2").arg(one).arg(after)));
        QVERIFY(!editor.isUndoAvailable());
    }

    // Where the loader cannot be used, the script goes into the shown document: the same
    // text, told to the listeners, and one Undo takes it back whole.
    void plainAppendWithoutTheLoader()
    {
        QVERIFY(MemoEditor::usesDocumentLoader()); // this QScintilla's loader passes its check
        MemoEditor::useDocumentLoader(false);
        MemoEditor editor;
        editor.setText(QStringLiteral("select * from t -- Ω"));
        editor.setModified(false);
        const QStringList pieces = script().mid(0, 3);
        QVERIFY(editor.appendLinesAside(pieces, goOn));
        QCOMPARE(editor.text(), QStringLiteral("select * from t -- Ω\n") + pieces.join(QString()));
        QVERIFY(editor.isModified());
        QVERIFY(!editor.isReadOnly());
        editor.undo();
        QCOMPARE(editor.text(), QStringLiteral("select * from t -- Ω"));
        QVERIFY(!editor.isModified());
    }
};

QTEST_MAIN(TestMemoAppend)
#include "test_memo_append.moc"
