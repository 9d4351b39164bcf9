/*
 * Stateless string helpers; each works on its argument alone.
 */
#include "base/text_helpers.h"

namespace panecraft {

QString getFileName(QStringView path)
{
    // With neither separator present, lastIndexOf gives -1 and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1).toString();
}

int countOccurrences(QStringView text, QStringView find)
{
    if (find.isEmpty())
        return 0;
    int count = 0;
    // Moving one past each match counts overlaps: "aaa" holds "aa" twice.
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + 1))
        ++count;
    return count;
}

bool isBlank(QStringView text)
{
    return text.isEmpty();
}

bool textToBool(QStringView text)
{
    return text == u"True";
}

int boolToCheck(std::int16_t flag)
{
    return flag == -1 ? 1 : 0;
}

} // namespace panecraft
