// How a number of an interface file reads: the one rule the reader follows and --check reports
// against.
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace panecraft {

enum class FileNumberFault {
    NotANumber, // no decimal digits, or something else than white space, sign, digits, point
    OutOfRange, // rounded, it does not fit -32768..32767
};

struct FileNumber
{
    std::optional<FileNumberFault> fault; // set when the reader keeps what it had
    std::int16_t value = 0;               // the rounded value when there is no fault
    bool whole = true;                    // false when a fraction other than zero was rounded
};

// Decimal text: white space around an optional sign, digits and an optional fraction after a
// point (either part may be missing, not both), rounded to the nearest integer with halves to
// the even neighbour, into 16 bits. Works on ASCII bytes; anything else is not a number.
FileNumber readFileNumber(std::string_view text);
FileNumber readFileNumber(QStringView text);

} // namespace panecraft
