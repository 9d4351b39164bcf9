// Colour texts and font sizes.
#include "model/colour_text.h"

#include <QStringList>

namespace panecraft {

// Red sits in the low byte and green in the next, and blue is everything from 65536 up: 65793
// gives 1,1,1. Selector -1 gives the triple, 0 to 2 give one part, any other gives an empty
// string.
QString colourPart(ColourValue colour, int selector)
{
    const ColourValue red = colour & 255;
    const ColourValue green = (colour / 256) & 255;
    const ColourValue blue = colour / 65536;
    switch (selector) {
    case -1:
        return QStringLiteral("%1,%2,%3").arg(red).arg(green).arg(blue);
    case 0:
        return QString::number(red);
    case 1:
        return QString::number(green);
    case 2:
        return QString::number(blue);
    default:
        return {};
    }
}

QString colourText(ColourValue colour)
{
    // parseColourText trims the text before splitting, so these five leading blanks do not stop it
    // from reading the text back.
    return QStringLiteral("     ") + colourPart(colour, -1);
}

std::optional<ColourValue> parseColourText(QStringView text)
{
    // Each part is trimmed too, so " 12, 34 ,56" parses, while two parts, four parts, a non-number
    // or a value outside 0 to 255 give no value.
    const QList<QStringView> parts = text.trimmed().split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    int components[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        components[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || components[i] < 0 || components[i] > 255)
            return std::nullopt;
    }
    return colourFromRgb(components[0], components[1], components[2]);
}

float pointsToHeight(float points, float pixelsPerInch, float pointsPerInch)
{
    // 12 points at 96 pixels and 72 points per inch gives 16.
    return points * (pixelsPerInch / pointsPerInch);
}

} // namespace panecraft
