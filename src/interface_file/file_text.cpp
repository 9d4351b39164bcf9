// Decoding interface files and the whole-text tests of the Open command.
#include "interface_file/file_text.h"

#include "base/text_helpers.h"
#include "interface_file/file_splice.h"
#include "interface_file/file_walk.h"
#include "interface_file/format.h"
#include "interface_file/xml_document.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <array>
#include <string_view>

namespace panecraft {

namespace {

// Windows-1252 for 0x80 to 0x9F; the five bytes the code page leaves undefined map to the C1
// control of the same value, as the system's own conversion does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

QString fromUtf16Le(const char *data, qsizetype byteCount)
{
    const qsizetype units = byteCount / 2; // an odd last byte is dropped
    QString text(units, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(data, units, text.data());
    return text;
}

} // namespace

QString decodeInterfaceBytes(const QByteArray &bytes)
{
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return fromUtf16Le(bytes.constData() + 2, bytes.size() - 2);

    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return text; // marked as UTF-8: keep it, with replacement characters where it is broken
    return fromWindows1252(bytes);
}

InterfaceFileText readInterfaceFileText(const QString &path)
{
    InterfaceFileText result;
    // Only an ordinary file has an end to read to: a pipe would wait for a writer for ever and a
    // device such as /dev/zero would never stop giving bytes.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.error = QStringLiteral("It is not a file.");
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.size() > kMaxInterfaceFileBytes) {
        result.error = QStringLiteral("The file is too large to be an interface file.");
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.text = decodeInterfaceBytes(bytes);
    result.bytesHash = fileBytesHash(bytes);
    result.utf16Bom = bytes.startsWith("\xFF\xFE");
    return result;
}

bool isInterfaceText(QStringView text)
{
    return text.contains(QLatin1StringView("<?xml version"), Qt::CaseSensitive) &&
           text.contains(QLatin1StringView("<Window"), Qt::CaseSensitive);
}

int countWindowTags(QStringView text)
{
    // "<window" with its letters in any case, as lowering the whole text and counting found it
    // (no other character lowers to one of these letters alone), without copying and lowering a
    // text that can be megabytes long.
    constexpr std::u16string_view tag = u"<window";
    int count = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0 && at + qsizetype(tag.size()) <= text.size();
         at = text.indexOf(u'<', at + 1)) {
        bool same = true;
        for (std::size_t i = 1; same && i < tag.size(); ++i) {
            char16_t c = text[at + qsizetype(i)].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            same = c == tag[i];
        }
        count += same ? 1 : 0;
    }
    return count;
}

QStringList listWindowIds(QStringView text)
{
    // Ids are taken as written, as the reader matches them: read normalised, a tab or line
    // break in an Id would become a blank and the chosen entry would find no window.
    XmlDocument document;
    if (!document.loadXML(text, XmlDocument::TextMode::AsWritten))
        return {};
    return listWindowIds(document);
}

QStringList listWindowIds(const XmlDocument &document)
{
    QStringList ids;
    QString previous;
    forEachWindow(interfacesElement(document.pugiDocument()), [&](pugi::xml_node window) {
        if (const pugi::xml_attribute id = window.attribute(kIdAttribute))
            previous = fromPugi(id.value());
        ids.append(previous);
    });
    return ids;
}

} // namespace panecraft
