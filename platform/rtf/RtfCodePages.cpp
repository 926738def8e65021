#include "RtfCodePages.h"

#include <QHash>
#include <QStringDecoder>

namespace vrtf {

int codePageOfCharset(int charset)
{
    static const QHash<int, int> codePages{
        {2, SymbolCodePage}, {77, 10000}, {128, 932}, {129, 949}, {134, 936}, {136, 950},
        {161, 1253},         {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
        {204, 1251},         {222, 874},  {238, 1250}, {255, 437},
    };
    return codePages.value(charset, 0);
}

namespace {

// The name under which this system's converters know a code page, found once per page.
QByteArray decoderName(int codePage)
{
    thread_local QHash<int, QByteArray> names;
    const auto known = names.constFind(codePage);
    if (known != names.cend())
        return *known;
    QByteArray found = "windows-1252";
    for (const char *prefix : {"windows-", "cp", "IBM"}) {
        const QByteArray name = prefix + QByteArray::number(codePage);
        if (QStringDecoder(name.constData()).isValid()) {
            found = name;
            break;
        }
    }
    names.insert(codePage, found);
    return found;
}

} // namespace

QString decodeCodePage(int codePage, QByteArrayView bytes)
{
    // A symbol font's codes stay codes: what they show depends on the font (SymbolFonts).
    if (codePage == SymbolCodePage)
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(decoderName(codePage > 0 ? codePage : 1252).constData());
    QString text = decoder.decode(bytes);
    if (decoder.hasError() && text.isEmpty())
        return QString::fromLatin1(bytes);
    return text;
}

} // namespace vrtf
