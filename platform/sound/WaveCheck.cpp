/*
 * Decides whether a file is a whole wave file in a supported format by walking its RIFF chunks
 * from byte 12. The real file size, not the stored RIFF size, bounds each chunk.
 */
#include "sound/WaveCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace vandrel {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

// The first 16 bytes of a "fmt " chunk: format tag, channels, sample rate, ..., bits.
bool supportedFormat(const char (&fmt)[16])
{
    // Little-endian fields: format tag at offset 0, channels at 2, sample rate at 4, bits per
    // sample at 14.
    const quint16 format = qFromLittleEndian<quint16>(fmt);
    const quint16 channels = qFromLittleEndian<quint16>(fmt + 2);
    const quint32 rate = qFromLittleEndian<quint32>(fmt + 4);
    const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
    if (channels == 0 || rate == 0)
        return false;
    if (format == kFormatFloat)
        return bits == 32;
    // The extensible tag passes on its bit depth alone.
    if (format == kFormatPcm || format == kFormatExtensible)
        return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    return false;
}

} // namespace

bool isPlayableWaveFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) // a pipe or device would block the read below
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return false;

    bool formatSeen = false;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        if (!file.seek(pos))
            return false;
        char header[8];
        if (file.read(header, 8) != 8)
            return false;
        // Held as qint64, so body + chunkSize cannot overflow even for a size near 4 GiB.
        const qint64 chunkSize = qFromLittleEndian<quint32>(header + 4);
        const qint64 body = pos + 8;
        if (body + chunkSize > size)
            return false; // the chunk runs past the end of the file
        const QByteArray id(header, 4);
        if (id == "fmt ") {
            char fmt[16];
            if (chunkSize < 16 || file.read(fmt, 16) != 16 || !supportedFormat(fmt))
                return false;
            formatSeen = true;
        } else if (id == "data") {
            // A data chunk before any fmt chunk fails the check.
            return formatSeen;
        }
        // Odd chunks carry a pad byte: a 17-byte chunk at 12 puts the next header at 12 + 8 + 17 +
        // 1 = 38.
        pos = body + chunkSize + (chunkSize & 1);
    }
    return false; // no data chunk
}

} // namespace vandrel
