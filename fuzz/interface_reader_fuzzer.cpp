// Feeds arbitrary file bytes through everything the Open command does before a window is
// placed: decoding, the text tests, the window list and the reader.
#include "interface_file/file_text.h"
#include "interface_file/reader.h"
#include "interface_file/xml_document.h"

#include <cstddef>
#include <cstdint>

using namespace panecraft;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = decodeInterfaceBytes(bytes);
    isInterfaceText(text);
    countWindowTags(text);
    const QStringList ids = listWindowIds(text);

    // The first window, then each listed one as the chooser would ask for it.
    const ReadWindow first = readWindowText(text, u"", 1.5f);
    if (first.found && first.parseFailure)
        __builtin_trap(); // a parse failure never yields a window
    for (const QString &id : ids.mid(0, 4))
        readWindowText(text, id, 1.75f);

    XmlDocument document;
    if (document.loadXML(text)) {
        const XmlNode root = document.documentElement();
        root.text();
        for (const XmlNode &node : root.childNodes()) {
            node.nodeName();
            node.attributes();
        }
    } else if (!document.parseFailure() || document.parseFailure()->line < 1 ||
               document.parseFailure()->linepos < 1) {
        __builtin_trap();
    }
    return 0;
}
