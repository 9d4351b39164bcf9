// The application-wide state: one object owned by the application, passed to what needs it.
#pragma once

#include "model/catalogue.h"
#include "model/object_ref.h"
#include "model/records.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace panecraft {

// The seconds between recovery writes while editing goes on, as the options allow them.
inline constexpr int kMinRecoveryInterval = 10;
inline constexpr int kMaxRecoveryInterval = 300;
inline constexpr int kDefaultRecoveryInterval = 30;

// AppSettings: signed 16-bit fields, flags -1 true / 0 false, GridSize in pixels,
// RecoveryInterval in seconds.
struct Settings
{
    std::int16_t GridShow = kTrue;
    std::int16_t GridSnap = kTrue;
    std::int16_t GridSize = 10;
    std::int16_t ToolbarText = kTrue;
    std::int16_t AutoUpdate = kTrue;
    std::int16_t ShowSplash = kTrue;
    std::int16_t KeepRecovery = kTrue;
    std::int16_t RecoveryInterval = kDefaultRecoveryInterval;
};

// Per-type counters shared by every design window, plus iWindowCount. Never reset. They are
// ints, as record indices are: a long session places more than 32,767 controls of a type, and
// the Ids made from them ("Button32768") must stay positive and keep growing. A counter only
// rises with a placement, and every placement keeps a record, so memory runs out long before
// an int does.
class Counters
{
public:
    int &of(ControlType type) { return m_counts[static_cast<std::size_t>(type)]; }
    int of(ControlType type) const { return m_counts[static_cast<std::size_t>(type)]; }

    int iWindowCount = 0;

private:
    std::array<int, kControlTypeCount> m_counts{};
};

class AppState
{
public:
    AppState();

    Settings AppSettings;
    // Element 0 of both arrays is a placeholder; records start at 1 and are never removed.
    std::vector<ControlRecord> ControlProperties;
    std::vector<WindowRecord> WindowProperties;
    Counters counters;
    float pixelsPerDlgUnit = 0.0f;
    std::array<QString, 5> recentFiles;

    // The record a Tag names, or nullptr when the Tag is empty or out of range.
    ControlRecord *controlRecord(QStringView tag);
    const ControlRecord *controlRecord(QStringView tag) const;
    WindowRecord *windowRecord(QStringView tag);
    const WindowRecord *windowRecord(QStringView tag) const;
    // The record an object names, or nullptr when it names nothing, names a record out of
    // range or is of the other kind (a window never leads to a control record, nor back).
    ControlRecord *controlRecord(const ObjectRef &ref);
    const ControlRecord *controlRecord(const ObjectRef &ref) const;
    WindowRecord *windowRecord(const ObjectRef &ref);
    const WindowRecord *windowRecord(const ObjectRef &ref) const;

    // The index the next appended record will get.
    int nextControlIndex() const { return int(ControlProperties.size()); }
    int nextWindowIndex() const { return int(WindowProperties.size()); }
};

} // namespace panecraft
