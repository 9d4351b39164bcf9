// Dialog-unit arithmetic. Everything here is plain arithmetic so the reader and the writer
// share one definition of each conversion.
#include "model/dialog_units.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace panecraft {

double roundHalfEven(double value)
{
    // NaN and the infinities come back unchanged, so callers such as snapToGrid must test the
    // result for finiteness themselves.
    if (!std::isfinite(value))
        return value;
    // For example, 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(value); // default rounding mode is to nearest, ties to even
}

std::int16_t clampToInt16(long long value)
{
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

namespace {

std::int16_t clampDouble(double value)
{
    // NaN maps to 0, and values at or past a bound map to that bound; callers pass values they
    // have already floored or rounded, so the cast drops nothing.
    if (std::isnan(value))
        return 0;
    if (value <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (value >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

} // namespace

float effectiveFactor(float pixelsPerDlgUnit)
{
    // The negated comparison also catches NaN, because NaN > 0 is false; negative factors fall
    // back too.
    if (!(pixelsPerDlgUnit > 0.0f) || !std::isfinite(pixelsPerDlgUnit))
        return kFallbackPixelsPerDlgUnit;
    return pixelsPerDlgUnit;
}

float factorFromSampleWidth(double sampleWidthPx, double baseWidth)
{
    if (!(sampleWidthPx > 0.0) || !(baseWidth > 0.0))
        return 0.0f;
    // For example, a 434 px sample gives 434 / 62 = 7, and with baseWidth 8 the factor is 7 * 2 /
    // 8 = 1.75.
    const double average = roundHalfEven(sampleWidthPx / 62.0);
    return static_cast<float>(average * 2.0 / baseWidth);
}

std::int16_t pixelsToDlgUnits(int pixels, float pixelsPerDlgUnit)
{
    const double factor = effectiveFactor(pixelsPerDlgUnit);
    // The result is floored, not truncated: at 1.5, 20 px gives 13.33, which becomes 13, and -1 px
    // gives -0.67, which becomes -1.
    return clampDouble(std::floor(double(pixels) / factor));
}

std::int16_t dlgUnitsToPixels(double units, float pixelsPerDlgUnit)
{
    const double factor = effectiveFactor(pixelsPerDlgUnit);
    // At 1.5, 3 units gives 4.5, which rounds to 4, and 10 units gives 15.
    return clampDouble(roundHalfEven(units * factor));
}

std::int16_t dlgUnitsToPixelsExact(int units, float pixelsPerDlgUnit)
{
    const double factor = effectiveFactor(pixelsPerDlgUnit);
    const auto toUnits = [factor](long long px) { return std::floor(double(px) / factor); };
    // Worked case: 13 units at 1.5 starts at ceil(19.5) = 20; toUnits(20) = 13, so the first loop
    // does nothing; toUnits(19) = 12, so the second loop stops and the result is 20.
    long long px = static_cast<long long>(std::ceil(double(units) * factor));
    // The float quotient can land a step either side of the ideal value; settle on the
    // smallest pixel value whose conversion gives back `units`.
    while (toUnits(px) < units)
        ++px;
    while (toUnits(px - 1) == units)
        --px;
    // px is held as a long long so that the loops can step past the 16-bit range before the final
    // clamp.
    return clampToInt16(px);
}

int snapToGrid(double c, int g)
{
    // Treating a step below 1 as 1 keeps the division below from dividing by zero.
    if (g < 1)
        g = 1;
    const double rounded = roundHalfEven(c);
    if (!std::isfinite(rounded))
        return 0;
    const long long whole = static_cast<long long>(rounded);
    // Because division truncates toward zero, negative values snap toward zero: -7.5 rounds to -8,
    // then -8 / 5 * 5 gives -5; 12.5 rounds to 12, and 12 / 5 * 5 gives 10.
    return static_cast<int>((whole / g) * g); // C++ division truncates toward zero
}

int snapInt(int v, int g)
{
    if (g < 1)
        g = 1;
    // The same truncation applies here, so -7 with step 5 gives -5.
    return (v / g) * g;
}

QString shortestFloatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the length comes from result.ptr.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString pixelsAndDialogUnits(int x, int y, float pixelsPerDlgUnit)
{
    return QStringLiteral("%1 , %2 (%3 , %4 du)")
        .arg(x)
        .arg(y)
        .arg(pixelsToDlgUnits(x, pixelsPerDlgUnit))
        .arg(pixelsToDlgUnits(y, pixelsPerDlgUnit));
}

QSize designSurfacePixels(QSize outer, float pixelsPerDlgUnit)
{
    // Each dimension is converted with the exact inverse before the frame is taken off: 100 by 100
    // du at 1.5 gives 150 - 8 = 142 by 150 - 26 = 124. A very small window can come out negative.
    return {dlgUnitsToPixelsExact(outer.width(), pixelsPerDlgUnit) - kDesignFrameWidth,
            dlgUnitsToPixelsExact(outer.height(), pixelsPerDlgUnit) - kDesignFrameHeight};
}

bool liesOnDesignSurface(const QRect &control, QSize surfacePixels, float pixelsPerDlgUnit)
{
    const auto pixels = [pixelsPerDlgUnit](int units) {
        return int(dlgUnitsToPixelsExact(units, pixelsPerDlgUnit));
    };
    // Each edge and each extent is converted on its own, so the right edge is pixels(x) +
    // pixels(width), not pixels(x + width).
    const int left = pixels(control.x());
    const int top = pixels(control.y());
    return left >= 0 && top >= 0 && left + pixels(control.width()) <= surfacePixels.width() &&
           top + pixels(control.height()) <= surfacePixels.height();
}

} // namespace panecraft
