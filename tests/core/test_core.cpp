/*
 * Checks two helpers: conversion between BGR-packed colour integers and QColor in both directions,
 * and a file lookup that ignores letter case and accepts backslash separators, both directly and
 * through resolveDataPath against the current directory.
 */
#include "widgets/Colors.h"
#include "core/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCore : public QObject {
    Q_OBJECT
private slots:
    void bgrColours_data()
    {
        QTest::addColumn<quint32>("bgr");
        QTest::addColumn<QColor>("expected");
        // In BGR packing the low byte is red, so 0xFF0000 is full blue and 0x0000FF is full red.
        QTest::newRow("blue") << quint32(0xFF0000) << QColor(0, 0, 255);
        QTest::newRow("red") << quint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("light yellow") << quint32(0xC0FFFF) << QColor(255, 255, 192);
        QTest::newRow("highlight font") << quint32(0xC0FF00) << QColor(0, 255, 192);
    }
    void bgrColours()
    {
        QFETCH(quint32, bgr);
        QFETCH(QColor, expected);
        QCOMPARE(vandrel::colorFromBgr(bgr), expected);
        QCOMPARE(vandrel::bgrFromColor(expected), bgr);
    }

    void dataPathsIgnoreCaseAndBackslashes()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("wav"));
        QFile f(dir.filePath("wav/Tick.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Each path component matches whatever its case, and the result is spelled as on disk.
        QCOMPARE(vandrel::findPathIgnoringCase(dir.path(), "WAV/tick.WAV"), dir.filePath("wav/Tick.wav"));
        QVERIFY(vandrel::findPathIgnoringCase(dir.path(), "wav/Missing.Wav").isEmpty());
        const QString saved = QDir::currentPath();
        // resolveDataPath is given a relative path, so the current directory is set to the
        // temporary folder for the check and then restored.
        QDir::setCurrent(dir.path());
        QCOMPARE(QFileInfo(vandrel::resolveDataPath("wav\\TICK.Wav")).canonicalFilePath(),
                 QFileInfo(dir.filePath("wav/Tick.wav")).canonicalFilePath());
        QDir::setCurrent(saved);
    }
};

QTEST_MAIN(TestCore)
#include "test_core.moc"
