#include "base/dialog_font.h"

#include "base/log.h"
#include "model/dialog_units.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QWidget>

namespace panecraft {

namespace {

constexpr const char *kWineFontFolder = "/usr/share/wine/fonts/";

} // namespace

QString ensureWineFont(const QString &family, std::initializer_list<const char *> files)
{
    if (!QFontDatabase::families().contains(family)) {
        for (const char *file : files)
            QFontDatabase::addApplicationFont(QLatin1StringView(kWineFontFolder) +
                                              QLatin1StringView(file));
    }
    return QFontInfo(QFont(family)).family();
}

QString ensureDialogFont()
{
    // Only the regular face: fonts-wine's tahomabd.ttf draws its letters no heavier than the
    // regular ones (and fontconfig reads no characters from it), so a bold Tahoma came out
    // looking regular. Without it Qt emboldens the regular face, which does look bold.
    ensureWineFont(QStringLiteral("Tahoma"), {"tahoma.ttf"});
    return QFontInfo(tahoma()).family();
}

QFont tahoma(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

float CalcPixelsPerDlgUnit(const QWidget *window, const Log &log)
{
    log.writeLog(QStringLiteral("Function Called:  CalcPixelsPerDlgUnit"));
    float result = 0.0f;
    if (window) {
        const QFont font = window->font();
        const QFontMetricsF metrics(font, window);
        const double width = metrics.horizontalAdvance(QLatin1StringView(kDialogUnitSample));
        const double baseWidth = 8.0 * window->logicalDpiX() / 96.0;
        result = factorFromSampleWidth(width, baseWidth);
        // Without Tahoma the factor comes from another font; say which, since every size
        // written to a file then differs from what the add-on's dialogs measure.
        const QString family = QFontInfo(font).family();
        if (family != QLatin1StringView("Tahoma"))
            log.writeLog(QStringLiteral("    Measured font:  ") + family);
    }
    log.writeLog(QStringLiteral("Dialog Units:  ") + shortestFloatText(result));
    return result;
}

} // namespace panecraft
