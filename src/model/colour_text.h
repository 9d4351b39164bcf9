// Colour texts and font sizes as the grid's dialogs use them.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace panecraft {

// A colour as the records hold it: 0x00BBGGRR.
using ColourValue = std::uint32_t;

constexpr ColourValue colourFromRgb(int red, int green, int blue)
{
    return ColourValue(red & 255) | (ColourValue(green & 255) << 8) |
           (ColourValue(blue & 255) << 16);
}

// Selector -1: "r,g,b"; 0, 1, 2: red, green or blue alone; anything else: empty.
QString colourPart(ColourValue colour, int selector);

// The text a colour row shows: five spaces, then colourPart(colour, -1).
QString colourText(ColourValue colour);

// Reads a colour text back ("     255,0,0"); nullopt when it is not three components 0..255.
std::optional<ColourValue> parseColourText(QStringView text);

// points x (pixelsPerInch / pointsPerInch), as a single-precision number.
float pointsToHeight(float points, float pixelsPerInch, float pointsPerInch = 72.0f);

} // namespace panecraft
