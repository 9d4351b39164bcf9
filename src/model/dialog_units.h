// Dialog units, pixels, rounding and grid snapping.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace panecraft {

// Used for every conversion when the measurement failed and the factor is 0.
inline constexpr float kFallbackPixelsPerDlgUnit = 1.5f;

// The 62-character sample measured in the dialog font.
inline constexpr const char *kDialogUnitSample =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

// Round to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// Keeps a whole number within the signed 16-bit range.
std::int16_t clampToInt16(long long value);

// The factor conversions use: the measured one, or the fallback when it is 0 (or not finite).
float effectiveFactor(float pixelsPerDlgUnit);

// Factor from a measured sample width: average = round-half-even(width / 62);
// factor = average * 2 / baseWidth. 0 when the inputs cannot give one.
float factorFromSampleWidth(double sampleWidthPx, double baseWidth);

// pixels -> dialog units: the whole part (floor) of pixels / factor.
std::int16_t pixelsToDlgUnits(int pixels, float pixelsPerDlgUnit);
// dialog units -> pixels, rounded half to even.
std::int16_t dlgUnitsToPixels(double units, float pixelsPerDlgUnit);
// The exact inverse of pixelsToDlgUnits: the smallest whole pixel value that converts back to
// `units`, so that reading and writing a file leaves its numbers unchanged.
std::int16_t dlgUnitsToPixelsExact(int units, float pixelsPerDlgUnit);

// A design window's outer size (its Position) holds its frame and caption bar besides the
// design surface the controls lie on: this many pixels across and down.
inline constexpr int kDesignFrameWidth = 8;
inline constexpr int kDesignFrameHeight = 26;

// The design surface, in pixels, of a window whose Position is `outer` dialog units, laid out
// at `pixelsPerDlgUnit` as the reader lays it out.
QSize designSurfacePixels(QSize outer, float pixelsPerDlgUnit);
// Whether a control whose Position is `control` dialog units lies wholly on that surface, placed
// as the reader places it.
bool liesOnDesignSurface(const QRect &control, QSize surfacePixels, float pixelsPerDlgUnit);

// Snap coordinate c to step g: round half to even, divide by g dropping the remainder
// (toward zero), multiply by g. g < 1 counts as 1.
int snapToGrid(double c, int g);
// The whole-number form used on rectangle edges that are already integers: (v \ g) * g.
int snapInt(int v, int g);

// A read-out's pair in pixels and dialog units: "20 , 30 (13 , 20 du)".
QString pixelsAndDialogUnits(int x, int y, float pixelsPerDlgUnit);

// The shortest decimal text that reads back as the same 32-bit float ("1.5").
QString shortestFloatText(float value);

} // namespace panecraft
