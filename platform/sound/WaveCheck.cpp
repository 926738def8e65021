#include "sound/WaveCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace vandrel {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

bool supportedFormat(const QByteArray &fmt)
{
    if (fmt.size() < 16)
        return false;
    const quint16 format = qFromLittleEndian<quint16>(fmt.constData());
    const quint16 channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
    const quint32 rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
    const quint16 bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
    if (channels == 0 || rate == 0)
        return false;
    if (format == kFormatFloat)
        return bits == 32;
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
        const QByteArray header = file.read(8);
        if (header.size() < 8)
            return false;
        const qint64 chunkSize = qFromLittleEndian<quint32>(header.constData() + 4);
        const qint64 body = pos + 8;
        if (body + chunkSize > size)
            return false; // the chunk runs past the end of the file
        const QByteArray id = header.left(4);
        if (id == "fmt ") {
            if (!supportedFormat(file.read(qMin<qint64>(chunkSize, 40))))
                return false;
            formatSeen = true;
        } else if (id == "data") {
            return formatSeen;
        }
        pos = body + chunkSize + (chunkSize & 1);
    }
    return false; // no data chunk
}

} // namespace vandrel
