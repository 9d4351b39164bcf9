// Small text helpers shared by every subsystem. Letter case always counts.
#pragma once

#include <QString>

#include <cstdint>

namespace panecraft {

// The text after the last path separator; both "\" and "/" separate here.
QString getFileName(QStringView path);
// Occurrences of `find` in `text`, overlapping ones included; 0 for an empty `find`.
int countOccurrences(QStringView text, QStringView find);
bool isBlank(QStringView text);
// True for exactly "True".
bool textToBool(QStringView text);
// 1 (checked) for -1, else 0.
int boolToCheck(std::int16_t flag);

} // namespace panecraft
