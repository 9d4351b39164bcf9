// The dialog font (Tahoma 8.25 pt) and the measurement of pixelsPerDlgUnit with it.
#pragma once

#include <QFont>
#include <QString>

#include <initializer_list>

class QWidget;

namespace panecraft {

class Log;

// Makes `family` available: from fontconfig when it lists it, else from the given files of the
// fonts-wine folder. Returns the family that a request for `family` will really give.
QString ensureWineFont(const QString &family, std::initializer_list<const char *> files);

// Makes Tahoma available: from fontconfig when it lists it, else from the fonts-wine folder.
// Returns the family that a request for "Tahoma" will really give (the measurement logs it
// when it is not Tahoma).
QString ensureDialogFont();

// Tahoma at the given point size (8.25 by default), bold when asked.
QFont tahoma(double pointSize = 8.25, bool bold = false);

// Measures the 62-character sample in `window`'s font. The base width is 8 x logical DPI / 96,
// the value the system dialog base width has at 96 dpi. Logs the call and the factor; gives 0
// when there is no window to measure in.
float CalcPixelsPerDlgUnit(const QWidget *window, const Log &log);

} // namespace panecraft
