// A design window's document without widgets: a window record of the given Id and size in
// dialog units, and the outer size in pixels the design window would report.
#pragma once

#include "document/window_document.h"
#include "model/app_state.h"

#include <QSize>
#include <QString>

#include <memory>

namespace panecraft::test {

inline std::unique_ptr<WindowDocument>
makeWindowDocument(AppState &state, const QString &id, int widthUnits, int heightUnits, QSize outer)
{
    WindowRecord record;
    record.sId = id;
    record.iPosWidth = std::int16_t(widthUnits);
    record.iPosHeight = std::int16_t(heightUnits);
    const int index = state.nextWindowIndex();
    state.WindowProperties.push_back(record);
    auto document = std::make_unique<WindowDocument>(state);
    document->setWindowRecord(index);
    document->noteOuterSize(outer);
    return document;
}

} // namespace panecraft::test
