/*
 * Finds a zip archive's central directory through its end record, then walks that directory for
 * one member and unpacks it through zlib, keeping only its last bytes. A file cut short fails both
 * checks, while a zip64 archive passes without being read.
 */
#include "XlsxArchive.h"

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace vxlsx {

namespace {

constexpr qint64 EndRecordSize = 22;

quint32 little32(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 little16(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// The central directory's place (offset, size) from the end record; false without one.
bool centralDirectory(QFile &file, qint64 &offset, qint64 &size)
{
    const qint64 fileSize = file.size();
    if (fileSize < EndRecordSize)
        return false;
    // The end record can be followed by a comment of up to 0xFFFF bytes, so the last signature
    // within that tail is the record.
    const qint64 tailSize = qMin<qint64>(fileSize, EndRecordSize + 0xFFFF); // the record and a comment
    if (!file.seek(fileSize - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    const qsizetype at = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (at < 0 || at + EndRecordSize > tail.size())
        return false;
    size = little32(tail, at + 12);
    offset = little32(tail, at + 16);
    const qint64 endRecord = fileSize - tailSize + at;
    if (size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
        offset = size = -1; // a zip64 archive (over 4 GB): its record was written, which is the end
        return true;
    }
    // A directory that would run past the start of the end record means the file is damaged.
    return offset + size <= endRecord;
}

} // namespace

bool endsAsAWorkbook(const QString &path)
{
    QFile file(path);
    qint64 offset = 0, size = 0;
    if (!file.open(QIODevice::ReadOnly) || !centralDirectory(file, offset, size))
        return false;
    // A zip64 archive passes; otherwise the directory must start with an entry signature.
    return offset < 0 || (file.seek(offset) && file.read(4) == QByteArrayView("PK\x01\x02", 4));
}

bool memberEndsWith(const QString &path, const char *member, const char *tail)
{
    QFile file(path);
    qint64 offset = 0, size = 0;
    if (!file.open(QIODevice::ReadOnly) || !centralDirectory(file, offset, size))
        return false;
    if (offset < 0)
        return true; // zip64: not looked into
    if (!file.seek(offset))
        return false;
    const QByteArray directory = file.read(size);
    const QByteArrayView wanted(member);
    constexpr qsizetype EntrySize = 46;
    // Each entry is 46 fixed bytes followed by its name, extra field and comment, whose lengths
    // are at offsets 28, 30 and 32.
    for (qsizetype at = 0; at + EntrySize <= directory.size();) {
        if (little32(directory, at) != 0x02014b50)
            return false;
        const quint16 method = little16(directory, at + 10);
        const qint64 packed = little32(directory, at + 20);
        const qint64 unpacked = little32(directory, at + 24);
        const qsizetype nameLength = little16(directory, at + 28);
        const qsizetype entryLength = EntrySize + nameLength + little16(directory, at + 30) + little16(directory, at + 32);
        const qint64 localHeader = little32(directory, at + 42);
        if (at + entryLength > directory.size())
            return false;
        // The name must match byte for byte, including case.
        if (QByteArrayView(directory).sliced(at + EntrySize, nameLength) != wanted) {
            at += entryLength;
            continue;
        }
        // The local header's own name and extra lengths say where the data starts.
        if (!file.seek(localHeader))
            return false;
        const QByteArray local = file.read(30);
        if (local.size() < 30 || little32(local, 0) != 0x04034b50)
            return false;
        // The data follows the 30-byte local header and its own name and extra field, whose
        // lengths at offsets 26 and 28 may differ from the directory's.
        if (!file.seek(localHeader + 30 + little16(local, 26) + little16(local, 28)))
            return false;
        QByteArray last; // the last bytes of the unpacked text
        qint64 total = 0;
        const auto keep = [&](const char *data, qsizetype length) {
            total += length;
            last.append(data, length);
            // Only the last 256 bytes are kept, so memory stays bounded, while total still counts
            // every byte for the size check.
            if (last.size() > 256)
                last.remove(0, last.size() - 256);
        };
        if (method == 0) {
            for (qint64 left = packed; left > 0;) {
                const QByteArray piece = file.read(qMin<qint64>(left, 1 << 16));
                // A read that comes back empty before all packed bytes are read means the file is
                // cut short.
                if (piece.isEmpty())
                    return false;
                keep(piece.constData(), piece.size());
                left -= piece.size();
            }
        } else if (method == 8) {
            z_stream stream{};
            // Negative window bits select raw deflate, which has no zlib header.
            if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
                return false;
            char out[1 << 16];
            int status = Z_OK;
            for (qint64 left = packed; status == Z_OK && left > 0;) {
                QByteArray piece = file.read(qMin<qint64>(left, 1 << 16));
                if (piece.isEmpty())
                    break;
                left -= piece.size();
                stream.next_in = reinterpret_cast<Bytef *>(piece.data());
                stream.avail_in = uInt(piece.size());
                do {
                    stream.next_out = reinterpret_cast<Bytef *>(out);
                    stream.avail_out = sizeof out;
                    status = inflate(&stream, Z_NO_FLUSH);
                    keep(out, qsizetype(sizeof out - stream.avail_out));
                } while (status == Z_OK && stream.avail_out == 0);
            }
            inflateEnd(&stream);
            // Packed bytes that run out before the stream ends leave status at Z_OK and fail here.
            if (status != Z_STREAM_END)
                return false;
        } else {
            return true; // a packing this check does not read
        }
        // The unpacked size is checked unless the directory holds the zip64 marker.
        if (unpacked != 0xFFFFFFFF && total != unpacked)
            return false;
        return last.trimmed().endsWith(tail);
    }
    return false;
}

} // namespace vxlsx
