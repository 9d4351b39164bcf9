// The arithmetic of the open-file dialog wrapper: flags and the "|"/":" filter text.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace panecraft {

// Dialog flag bits the wrapper reads or adds.
namespace OpenFileFlag {
inline constexpr std::int32_t ReadOnly = 0x1;
inline constexpr std::int32_t HideReadOnly = 0x4;
inline constexpr std::int32_t EnableHook = 0x20;
inline constexpr std::int32_t EnableTemplate = 0x40;
inline constexpr std::int32_t AllowMultiSelect = 0x200;
inline constexpr std::int32_t FileMustExist = 0x1000;
inline constexpr std::int32_t Explorer = 0x80000;
} // namespace OpenFileFlag

// The caller's flags without the hook and template bits, with one bit added per flag argument.
std::int32_t openFileDialogFlags(std::int32_t callerFlags, bool fileMustExist, bool multiSelect,
                                 bool readOnly, bool hideReadOnly);

struct FilterPair
{
    QString description;
    QString pattern;
    bool operator==(const FilterPair &) const = default;
};

// Every "|" and ":" separates; the parts pair up as description and pattern. An empty part ends
// the list, as the double separator that closes it does; a description without a pattern is
// dropped. "All (*.*)| *.*" gives one pair, "All (*.*)" and " *.*".
QList<FilterPair> splitFilterPairs(QStringView filter);

// One pair in the dialog's own form: "Images (*.gif)". A description that already ends in its
// own patterns in parentheses is taken as it is.
QString qtNameFilter(const FilterPair &pair);
// Every pair in the dialog's form, joined by ";;".
QString qtNameFilters(const QList<FilterPair> &pairs);

} // namespace panecraft
