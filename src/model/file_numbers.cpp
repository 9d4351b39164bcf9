// Numbers of interface files.
#include "model/file_numbers.h"

#include "model/file_rules.h"

#include <QByteArray>

namespace panecraft {

namespace {

bool isSpace(char c)
{
    // Only these four ASCII characters count as white space; any other, such as a form feed, makes
    // the text not a number.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

FileNumber readFileNumber(std::string_view text)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    while (begin < end && isSpace(*begin))
        ++begin;
    while (end > begin && isSpace(end[-1]))
        --end;
    bool negative = false;
    // A sign must be followed directly by digits or a point: "-" alone and "- 5" both end as
    // NotANumber.
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    constexpr long long kBeyond = 1'000'000; // anything past this is out of range anyway
    long long whole = 0;
    int digits = 0;
    while (begin < end && isDigit(*begin)) {
        // Once whole reaches kBeyond, further digits are counted but not added, so it cannot
        // overflow; any such value fails the range check later.
        if (whole < kBeyond)
            whole = whole * 10 + (*begin - '0');
        ++begin;
        ++digits;
    }
    // Rounding of the fraction: the first digit above or below 5 decides; exactly 5 with
    // nothing but zeros after it is a tie and goes to the even neighbour.
    bool roundUp = false;
    bool fractionZero = true;
    if (begin < end && *begin == '.') {
        ++begin;
        const char *fraction = begin;
        while (begin < end && isDigit(*begin))
            ++begin;
        // Fraction digits count as digits, so ".5" is a number while "." alone is not.
        digits += int(begin - fraction);
        if (begin > fraction) {
            const int first = *fraction - '0';
            bool restNonZero = false;
            for (const char *p = fraction + 1; p < begin; ++p)
                restNonZero = restNonZero || *p != '0';
            fractionZero = first == 0 && !restNonZero;
            // Examples: "2.5" gives 2, "3.5" gives 4, "2.51" gives 3, and "2.4" gives 2. The sign
            // is applied afterwards, so "-2.5" gives -2 and "-3.5" gives -4.
            roundUp = first > 5 || (first == 5 && (restNonZero || (whole % 2) == 1));
        }
    }
    FileNumber number;
    // Trailing text such as "12px" or "1e3" leaves begin short of end.
    if (begin != end || digits == 0) {
        number.fault = FileNumberFault::NotANumber;
        return number;
    }
    if (roundUp)
        ++whole;
    const long long value = negative ? -whole : whole;
    // The range is checked after rounding: "32767.5" rounds to 32768 and is OutOfRange, while
    // "-32768.4" stays at -32768 and fits.
    if (value < kFileNumberMin || value > kFileNumberMax) {
        number.fault = FileNumberFault::OutOfRange;
        return number;
    }
    number.value = static_cast<std::int16_t>(value);
    // "3.0" counts as whole; "3.01" does not, even though it rounds to 3.
    number.whole = fractionZero;
    return number;
}

FileNumber readFileNumber(QStringView text)
{
    // Any non-ASCII character becomes bytes outside the accepted set, so such text reads as
    // NotANumber.
    const QByteArray bytes = text.toUtf8();
    return readFileNumber(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace panecraft
