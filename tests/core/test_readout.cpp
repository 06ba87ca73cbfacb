// The readout format: significant digits or three decimals, whichever is coarser.
#include <gtest/gtest.h>

#include <cstdint>

#include "spectra/readout.h"

using namespace spectra;

TEST(Readout, FormatRules) {
    struct Case {
        long double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {12.3456f, 3, "12.300"},      {12.3456f, 5, "12.346"},   {1.23456f, 3, "1.230"},
        {1.23456f, 5, "1.235"},       {0.0123456f, 3, "0.012"},  {0.0123456f, 5, "0.012"},
        {-0.0004f, 3, "0.000"},       {-0.0006f, 3, "-0.001"},   {999.6f, 3, "1E003"},
        {12516800.0f, 3, "1.25E007"}, {0.0L, 3, "0.000"},        {0.0L, 5, "0.000"},
        {2.793681L, 3, "2.790"},      {10.321152L, 3, "10.300"}, {0.9996L, 3, "1.000"},
        {0.0005L, 3, "0.001"},        {-2.5e-5L, 5, "0.000"},    {-12345678.0L, 3, "-1.23E007"},
        {7.097493L, 3, "7.100"},      {100.04L, 3, "100.000"},   {1000.0L, 5, "1000.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatReadout(c.value, c.digits, "."), c.text)
            << double(c.value) << " with P = " << c.digits;
}

TEST(Readout, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(FormatReadout(2.793681L, 3, ","), "2,790");
    EXPECT_EQ(FormatReadout(0.0L, 3, ","), "0,000");
    EXPECT_EQ(FormatReadout(12516800.0f, 3, ","), "1,25E007");
}

// Any int as the number of significant digits is taken as the nearest of 1..100, with no overflow in
// the place arithmetic (INT32_MAX once overflowed there).
TEST(Readout, SignificantDigitsOutsideTheRangeAreTakenAsTheNearestEnd) {
    for (const long double value : {2.793681L, -12516800.0L, 1e-300L, 1e300L, 0.0L}) {
        SCOPED_TRACE(double(value));
        EXPECT_EQ(FormatReadout(value, 0, "."), FormatReadout(value, 1, "."));
        EXPECT_EQ(FormatReadout(value, -5, "."), FormatReadout(value, 1, "."));
        EXPECT_EQ(FormatReadout(value, INT32_MIN, "."), FormatReadout(value, 1, "."));
        EXPECT_EQ(FormatReadout(value, INT32_MAX, "."), FormatReadout(value, 100, "."));
    }
    EXPECT_EQ(FormatReadout(2.793681L, 1, "."), "3.000");
    EXPECT_EQ(FormatReadout(12516800.0L, 1, "."), "1E007");
}
