// The colour and font dialogs of the grid's "Colour" and "Font" rows. The custom colour table
// lives here for the whole run, so colours the user defines stay available.
#pragma once

#include "model/colour_text.h"
#include "properties/property_edits.h"

#include <QFont>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace panecraft {

class Prompter;

class ComDialogs
{
public:
    explicit ComDialogs(Prompter &prompter);

    // The colour dialog, opening on `start` (the row's colour); the chosen colour as
    // 0x00BBGGRR.
    std::optional<ColourValue> chooseColour(QWidget *owner, ColourValue start = 0);
    // The font dialog, opening on `start` (the font the control is drawn with), or on the
    // prepared font when there is none: the chosen font's face name, size in points and weight.
    std::optional<ChosenFont> chooseFont(QWidget *owner,
                                         const std::optional<QFont> &start = std::nullopt);

    // The font the dialog is prepared with when no control gives one: 12 pt at the screen's
    // pixels per inch, normal weight, no face name.
    static QFont preparedFont(float pixelsPerInch);

    const std::array<QRgb, 16> &customColours() const { return m_customColours; }

private:
    Prompter &m_prompter;
    std::array<QRgb, 16> m_customColours{}; // all black at start
};

} // namespace panecraft
