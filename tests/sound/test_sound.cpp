// PlaySoundAsync and the sound players: paths, threads, the default sound, and the real
// player on a machine without audio output.
#include "core/DataPaths.h"
#include "sound/PlaySound.h"
#include "sound/SoundPlayer.h"
#include "sound/WaveCheck.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Returns an empty array when the file cannot be opened, so a missing data file shows up in a
// later size check.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY here only returns from this helper; the failure is still recorded for the running test.
// Truncate keeps no old tail when shorter bytes are written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Writes value little-endian into bytes at..at+3, which must already exist; 1000000 (0x000F4240)
// becomes 0x40 0x42 0x0F 0x00.
void putLe32(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Paths as the programs write them, with backslashes; mid(4) drops the "wav\" prefix, so
// "wav\Tick.Wav" gives "Tick.Wav".
const QStringList kSounds{"wav\\Tick.Wav", "wav\\Type.Wav", "wav\\Whoosh.Wav",
                          "wav\\Beep.Wav", "wav\\Help.Wav", "wav\\Sigh.Wav"};

// The forward-slash path under the data folder that the recorder is expected to report.
QString dataFile(const QString &name)
{
    return QDir(vandrel::dataDirectory()).filePath("wav/" + name);
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private:
    // Installed before each test and removed after it, so PlaySoundAsync reaches this recorder and
    // no audio device.
    vandrel::RecordingSoundPlayer m_recorder;

private slots:
    void init()
    {
        // Clearing first makes played() and defaultSounds() count only this test's calls.
        m_recorder.clear();
        vandrel::setSoundPlayer(&m_recorder);
    }
    void cleanup()
    {
        QCoreApplication::processEvents(); // nothing queued may reach the next test
        vandrel::setSoundPlayer(nullptr);
    }

    // Backslashes, other letter case and forward slashes must all resolve to the file's exact name
    // on disk.
    void pathsResolveInTheDataFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::newRow("as the programs write it") << "wav\\Tick.Wav" << "Tick.Wav";
        QTest::newRow("other case") << "WAV\\whoosh.wav" << "Whoosh.Wav";
        QTest::newRow("forward slashes") << "wav/Sigh.Wav" << "Sigh.Wav";
    }
    void pathsResolveInTheDataFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        PlaySoundAsync(path);
        QCOMPARE(m_recorder.played(), QStringList{dataFile(file)});
        QCOMPARE(m_recorder.playedFileNames(), QStringList{file});
        // No default sound proves the lookup found the file.
        QCOMPARE(m_recorder.defaultSounds(), 0);
    }

    void twentyCallsInARowEachPlayTheirOwnPath()
    {
        QStringList expected;
        for (int i = 0; i < 20; ++i) {
            QString path = kSounds.at(i % kSounds.size());
            PlaySoundAsync(path);
            path = "wav\\Changed.Wav"; // the caller's string is its own business afterwards
            // The expectation comes from kSounds, not from path, which was overwritten after the
            // call.
            expected.append(dataFile(kSounds.at(i % kSounds.size()).mid(4)));
        }
        QCOMPARE(m_recorder.played(), expected);
    }

    void callsFromOtherThreadsReturnAtOnceAndPlayInTheGuiThread()
    {
        std::vector<std::unique_ptr<QThread>> threads;
        QStringList expected;
        for (int i = 0; i < 20; ++i) {
            const QString sound = kSounds.at(i % kSounds.size());
            expected.append(dataFile(sound.mid(4)));
            // sound is captured by value and path is filled with 'x' after the call; the original
            // paths must still be played.
            threads.emplace_back(QThread::create([sound] {
                QString path = sound;
                PlaySoundAsync(path);
                path.fill(u'x');
            }));
            threads.back()->start();
        }
        for (auto &thread : threads)
            QVERIFY(thread->wait(10000));
        // Every call returned while the GUI thread was busy here, so nothing has played yet.
        QCOMPARE(m_recorder.played().size(), 0);

        // QTRY_COMPARE runs the event loop, which lets the queued calls play in the GUI thread.
        QTRY_COMPARE(m_recorder.played().size(), 20);
        QStringList played = m_recorder.played();
        // Both lists are sorted because the threads finish in no fixed order.
        played.sort();
        expected.sort();
        QCOMPARE(played, expected);
        for (QThread *thread : m_recorder.callThreads())
            QCOMPARE(thread, QCoreApplication::instance()->thread());
    }

    // Four paths that name no regular file under the data folder.
    void missingFileGivesTheDefaultSound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no such file") << "wav\\NoSuch.Wav";
        QTest::newRow("no such folder") << "sounds\\Tick.Wav";
        QTest::newRow("a folder, not a file") << "wav";
        QTest::newRow("empty path") << "";
    }
    void missingFileGivesTheDefaultSound()
    {
        QFETCH(QString, path);
        PlaySoundAsync(path);
        // A missing file plays nothing by path and gives exactly one default sound.
        QCOMPARE(m_recorder.played(), QStringList{});
        QCOMPARE(m_recorder.defaultSounds(), 1);
    }

    // Damaged wave files: Qt's sample loader never finishes on a file that ends too
    // early, and the next sound would then block the GUI thread; the player must refuse them.
    void waveCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        // The offsets below assume the canonical layout: RIFF size at 4, format at 20, bits per
        // sample at 34 and data size at 40, with the samples starting at 44.
        const QByteArray good = fileBytes(dataFile("Beep.Wav"));
        QVERIFY(good.size() > 44);
        QByteArray dataTooLong = good;
        // The data size becomes the whole file size, which is always 44 more than the bytes that
        // follow the header.
        putLe32(dataTooLong, 40, quint32(good.size()));
        QByteArray riffSizeWrong = good;
        putLe32(riffSizeWrong, 4, 1000000);
        QByteArray compressed = good;
        compressed[20] = char(85);
        QByteArray twelveBits = good;
        twelveBits[34] = char(12);

        QTest::newRow("a generated sound") << good << true;
        // Trailing bytes and a wrong RIFF size are tolerated; only a data chunk that does not fit
        // or an unusable format is refused.
        QTest::newRow("trailing bytes after the data") << good + "junk" << true;
        QTest::newRow("a wrong RIFF size") << riffSizeWrong << true;
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("header cut short") << good.left(30) << false;
        // The explicit length keeps the zero bytes that a plain C string would cut off.
        QTest::newRow("RIFF header only") << QByteArray("RIFF\x10\x00\x00\x00WAVE", 12) << false;
        QTest::newRow("data chunk longer than the file") << dataTooLong << false;
        QTest::newRow("sound cut short") << good.left(2000) << false;
        QTest::newRow("no data chunk") << good.left(36) << false;
        QTest::newRow("compressed format") << compressed << false;
        QTest::newRow("12-bit samples") << twelveBits << false;
        QTest::newRow("not a wave file") << QByteArray("ID3\x03 an mp3 pretending") << false;
    }
    void waveCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        QTemporaryDir dir;
        const QString path = dir.filePath("Sound.Wav");
        writeBytes(path, bytes);
        QCOMPARE(vandrel::isPlayableWaveFile(path), playable);
    }

    void realPlayerWithoutAudioNeverBlocksOrCrashes()
    {
        // With the recorder removed, the calls below go to the player this test calls the real
        // one; the test passes if it finishes without hanging or crashing.
        vandrel::setSoundPlayer(nullptr);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray good = fileBytes(dataFile("Beep.Wav"));
        const QStringList damaged{dir.filePath("Empty.Wav"), dir.filePath("Cut.Wav"), dir.filePath("Junk.Wav")};
        writeBytes(damaged.at(0), QByteArray());
        writeBytes(damaged.at(1), good.left(2000));
        writeBytes(damaged.at(2), "RIFF\x10\x00\x00\x00WAVEjunk that is no wave at all");

        // Between the damaged files come good ones: each change of sound would block
        // behind a load that never ends.
        for (const QString &bad : damaged) {
            PlaySoundAsync(bad);
            // qWait runs the event loop so that each queued call is handled before the next.
            QTest::qWait(50);
            PlaySoundAsync("wav\\Tick.Wav");
            QTest::qWait(50);
        }
        for (int i = 0; i < 30; ++i)
            PlaySoundAsync(kSounds.at(i % kSounds.size())); // each interrupts the last
        PlaySoundAsync("wav\\NoSuch.Wav");
        // A call from a worker thread must also come back within the wait.
        std::unique_ptr<QThread> worker(QThread::create([] { PlaySoundAsync("wav\\Beep.Wav"); }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QTest::qWait(600); // long enough for loading, playing or failing
        // A last sound after the long wait shows the player still takes new sounds.
        PlaySoundAsync("wav\\Help.Wav");
        QTest::qWait(100);
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
