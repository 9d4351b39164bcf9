// The grid's colour and font dialogs, both through the Prompter.
#include "properties/colour_font_dialogs.h"

#include "base/prompter.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace panecraft {

ComDialogs::ComDialogs(Prompter &prompter)
    : m_prompter(prompter)
{
    m_customColours.fill(qRgb(0, 0, 0));
}

std::optional<ColourValue> ComDialogs::chooseColour(QWidget *owner, ColourValue start)
{
    const QColor initial(int(start & 255), int((start >> 8) & 255), int((start >> 16) & 255));
    const std::optional<QColor> chosen = m_prompter.chooseColour(owner, initial, m_customColours);
    if (!chosen || !chosen->isValid())
        return std::nullopt;
    return colourFromRgb(chosen->red(), chosen->green(), chosen->blue());
}

QFont ComDialogs::preparedFont(float pixelsPerInch)
{
    QFont font;
    font.setFamily(QString());
    font.setPixelSize(int(std::lround(pointsToHeight(12.0f, pixelsPerInch, 72.0f))));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

std::optional<ChosenFont> ComDialogs::chooseFont(QWidget *owner, const std::optional<QFont> &start)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const float pixelsPerInch = screen ? float(screen->logicalDotsPerInchY()) : 96.0f;
    const std::optional<QFont> chosen =
        m_prompter.chooseFont(owner, start.value_or(preparedFont(pixelsPerInch)));
    if (!chosen)
        return std::nullopt;
    // Style and colour are not used; the face name ends at its first NUL. A font given by its
    // pixel size (as the dialog is prepared) has its points worked out at the screen's density.
    const QString family = chosen->family();
    const qsizetype nul = family.indexOf(QChar(0));
    const double points = chosen->pointSizeF() > 0
                              ? chosen->pointSizeF()
                              : chosen->pixelSize() * 72.0 / double(pixelsPerInch);
    return ChosenFont{nul >= 0 ? family.left(nul) : family, points, chosen->bold()};
}

} // namespace panecraft
