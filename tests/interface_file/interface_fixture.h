// Helpers shared by the interface-file tests: building windows in an AppState the way the
// design window does, and reading fixture bytes.
#pragma once

#include "model/app_state.h"
#include "model/dialog_units.h"
#include "model/records.h"
#include "model/window_model.h"
#include "place_control.h"
#include "test_files.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace panecraft::test {

inline QString interfaceData(const char *name)
{
    return QStringLiteral(PANECRAFT_TEST_DATA "/interface/") + QLatin1StringView(name);
}

// Builds one design window's model and records, as doNew and addControl leave them.
class WindowBuilder
{
public:
    WindowBuilder(AppState &state, const QString &id, int widthUnits, int heightUnits)
        : m_state(state)
    {
        WindowRecord record;
        record.sId = id;
        record.iPosWidth = std::int16_t(widthUnits);
        record.iPosHeight = std::int16_t(heightUnits);
        m_model.recordIndex = state.nextWindowIndex();
        state.WindowProperties.push_back(record);
    }

    // Places a control with its rectangle in design pixels; returns its record index.
    int add(ControlType type, int left, int top, int width, int height, const QString &caption,
            const QString &id = {})
    {
        const int index = getTagIndex(
            placeControlRecord(m_state, type, QRect(left, top, width, height), caption));
        if (!id.isEmpty())
            m_state.ControlProperties[std::size_t(index)].sId = id;
        m_model.controls.push_back({type, m_state.counters.of(type), index, true});
        return index;
    }

    // Places a control whose rectangle is given in dialog units, at the pixels the reader
    // would give it.
    int addUnits(ControlType type, int left, int top, int width, int height, const QString &caption,
                 const QString &id = {})
    {
        const float f = m_state.pixelsPerDlgUnit;
        return add(type, dlgUnitsToPixelsExact(left, f), dlgUnitsToPixelsExact(top, f),
                   dlgUnitsToPixelsExact(width, f), dlgUnitsToPixelsExact(height, f), caption, id);
    }

    WindowModel &model() { return m_model; }

private:
    AppState &m_state;
    WindowModel m_model;
};

} // namespace panecraft::test
