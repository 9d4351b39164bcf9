// How a number of an interface file reads: the reader's rule, which --check reports against.
#include "model/file_numbers.h"

#include <gtest/gtest.h>

using namespace panecraft;

TEST(FileNumbers, ReadAsTheReaderReadsThem)
{
    using F = FileNumberFault;
    // An empty value means the reader keeps what it had. Whole is false when the text carried a
    // nonzero fraction.
    struct Row
    {
        const char *text;
        std::optional<int> value; // nothing: the reader keeps what it had
        bool whole = true;
        std::optional<F> fault = std::nullopt;
    };
    // Surrounding blanks, tabs and line breaks are ignored, a leading sign is allowed, and "7."
    // and ".5" both read. Fractions round half to even on the whole value, so 10.5 gives 10, 11.5
    // gives 12 and 10.05 gives 10. The 16-bit range is checked after rounding, so 32767.5 becomes
    // 32768 and is OutOfRange, while -32768.5 becomes -32768 and passes. Exponents, hex, inner
    // spaces, units, commas and non-ASCII digits are NotANumber.
    const Row rows[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", 7},
        {" 12 ", 12},
        {"\t12\r\n", 12},
        {"12.0", 12},
        {"12.000", 12},
        {"12.5", 12, false},
        {"10.5", 10, false},
        {"11.5", 12, false},
        {"10.51", 11, false},
        {"10.4999", 10, false},
        {"10.05", 10, false},
        {"-10.5", -10, false},
        {"-11.5", -12, false},
        {".5", 0, false},
        {"7.", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.4", 32767, false},
        {"-32768.5", -32768, false},
        {"32767.5", std::nullopt, true, F::OutOfRange},
        {"32768", std::nullopt, true, F::OutOfRange},
        {"40000", std::nullopt, true, F::OutOfRange},
        {"-32769", std::nullopt, true, F::OutOfRange},
        {"99999999999999999999", std::nullopt, true, F::OutOfRange},
        {"abc", std::nullopt, true, F::NotANumber},
        {"", std::nullopt, true, F::NotANumber},
        {"-", std::nullopt, true, F::NotANumber},
        {".", std::nullopt, true, F::NotANumber},
        {"1e3", std::nullopt, true, F::NotANumber},
        {"0x10", std::nullopt, true, F::NotANumber},
        {"1 2", std::nullopt, true, F::NotANumber},
        {"12px", std::nullopt, true, F::NotANumber},
        {"1,5", std::nullopt, true, F::NotANumber},
        {"\xd9\xa3", std::nullopt, true, F::NotANumber}, // Arabic-Indic three
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const FileNumber read = readFileNumber(QString::fromUtf8(row.text));
        EXPECT_EQ(read.fault, row.fault);
        // A value must exist exactly when there is no fault, so a faulty row never reaches the
        // value checks.
        ASSERT_EQ(!read.fault, row.value.has_value());
        if (row.value) {
            EXPECT_EQ(read.value, *row.value);
            EXPECT_EQ(read.whole, row.whole);
        }
        // The bytes of a file's attribute read the same as its text.
        const FileNumber bytes = readFileNumber(std::string_view(row.text));
        // The byte overload must agree with the text overload on both the fault and the value for
        // every row.
        EXPECT_EQ(bytes.fault, read.fault);
        EXPECT_EQ(bytes.value, read.value);
    }
}
