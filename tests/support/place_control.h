// Placing a control's record as addControl does, without a design window: the type's counter
// goes up, a record with the creation defaults is appended, and its Tag comes back.
#pragma once

#include "model/app_state.h"
#include "model/catalogue.h"
#include "model/records.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace panecraft::test {

// `bounds` in design pixels. Without a caption the record gets the type's word and number,
// "Button 1", as a control drawn with the toolbox does.
inline QString placeControlRecord(AppState &state, ControlType type,
                                  const QRect &bounds = QRect(10, 20, 75, 23),
                                  const std::optional<QString> &caption = std::nullopt)
{
    const ControlTypeInfo &info = controlInfo(type);
    const int number = ++state.counters.of(type);
    const QString tag = makeTag(QString::fromLatin1(info.typeName), state.nextControlIndex());
    addControlRecord(
        state, std::int16_t(bounds.x()), std::int16_t(bounds.y()), std::int16_t(bounds.width()),
        std::int16_t(bounds.height()), tag,
        caption.value_or(QLatin1StringView(info.word) + u' ' + QString::number(number)));
    return tag;
}

} // namespace panecraft::test
