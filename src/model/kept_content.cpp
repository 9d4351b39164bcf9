// Reading back what a kept node is.
#include "model/kept_content.h"

namespace panecraft {

QString keptElementName(const QString &xml)
{
    const QString text = xml.trimmed();
    // Text that does not start with '<' is character data and has no name.
    if (!text.startsWith(QLatin1Char('<')) || text.size() < 2)
        return {};
    const QChar first = text.at(1);
    // Comments, DOCTYPE or CDATA sections, processing instructions and end tags all give an empty
    // name.
    if (first == QLatin1Char('!') || first == QLatin1Char('?') || first == QLatin1Char('/'))
        return {};
    qsizetype end = 1;
    // The name ends at white space, '>' or '/', so "<ns:Extra a=\"1\"/>" gives "ns:Extra".
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char('>') &&
           text.at(end) != QLatin1Char('/'))
        ++end;
    return text.mid(1, end - 1);
}

} // namespace panecraft
