// The six sound files the programs play: present under their exact names, short,
// 16-bit PCM mono at 22050 Hz, audible, and each its own sound.
#include "core/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QTest>

namespace {

// Zero defaults mean that a file readWave cannot parse fails every format comparison in soundFile.
struct Wave {
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    QByteArray samples;
};

// Reads the chunks of a RIFF wave file; leaves the format empty when it is not one.
Wave readWave(const QByteArray &bytes)
{
    Wave wave;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return wave;
    qsizetype pos = 12;
    // A chunk is read only while its whole 8-byte header fits.
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const char *body = bytes.constData() + pos + 8;
        // A chunk whose body runs past the end stops the walk, keeping the fields read so far.
        if (pos + 8 + qsizetype(size) > bytes.size())
            break;
        // In the fmt body, format is at offset 0, channels at 2, sample rate at 4 and bits per
        // sample at 14.
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.rate = qFromLittleEndian<quint32>(body + 4);
            wave.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            wave.samples = QByteArray(body, size);
        }
        // Chunks are padded to an even length: a body of 17 bytes moves pos on by 8 + 17 + 1 = 26.
        pos += 8 + size + (size & 1);
    }
    return wave;
}

} // namespace

class TestWavFiles : public QObject {
    Q_OBJECT
private slots:
    void soundFile_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Tick.Wav", "Type.Wav", "Whoosh.Wav", "Beep.Wav", "Help.Wav", "Sigh.Wav"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void soundFile()
    {
        QFETCH(QString, name);
        // The exact name, so that the case-insensitive lookup is not what finds it.
        const QString path = QDir(vandrel::dataDirectory()).filePath("wav/" + name);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const Wave wave = readWave(file.readAll());
        QCOMPARE(wave.format, quint16(1));
        QCOMPARE(wave.channels, quint16(1));
        QCOMPARE(wave.bits, quint16(16));
        QCOMPARE(wave.rate, quint32(22050));
        // 16-bit mono means two bytes per frame; below 22050 / 2 = 11025 frames is under half a
        // second.
        const qsizetype frames = wave.samples.size() / 2;
        QVERIFY2(frames > 0 && frames < 22050 / 2, qPrintable(QString::number(frames)));

        int peak = 0;
        for (qsizetype i = 0; i < frames; ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wave.samples.constData() + 2 * i))));
        // The peak must pass 3000 out of 32767, so a silent or near-silent file fails.
        QVERIFY2(peak > 3000, qPrintable(QString::number(peak)));
    }

    void everySoundIsItsOwn()
    {
        QSet<QByteArray> contents;
        const QDir wav(QDir(vandrel::dataDirectory()).filePath("wav"));
        for (const char *name : {"Tick.Wav", "Type.Wav", "Whoosh.Wav", "Beep.Wav", "Help.Wav", "Sigh.Wav"}) {
            QFile file(wav.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Identical sample data collapses in the set, so six entries mean no two sounds share
            // their samples.
            contents.insert(readWave(file.readAll()).samples);
        }
        QCOMPARE(contents.size(), 6);
    }
};

QTEST_GUILESS_MAIN(TestWavFiles)
#include "test_wav_files.moc"
