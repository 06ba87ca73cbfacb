// SoftExtended, the x87 extended format in software, held to the x87 unit itself: every operation on
// many operands, random and chosen at the edges of rounding, must give the very bits that long double
// gives on x86-64.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "spectra/soft_extended.h"

using spectra::SoftExtended;

#if LDBL_MANT_DIG == 64

namespace {

// The value's bits as the x87 unit stores them: the 64-bit significand and the sign and exponent word.
struct X87Bits {
    std::uint64_t significand;
    std::uint16_t signExponent;
    friend bool operator==(const X87Bits&, const X87Bits&) = default;
};

X87Bits bitsOf(long double x) {
    X87Bits b{};
    std::memcpy(&b.significand, &x, 8);
    std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    if (std::isnan(x)) b = {0xc000000000000000u, 0xffff};  // every NaN alike: payloads are not kept
    return b;
}

std::string show(long double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", x);
    return text;
}

long double fromBits(std::uint64_t significand, int biasedExponent, bool negative) {
    long double x = 0;
    const std::uint16_t top = std::uint16_t((negative ? 0x8000 : 0) | biasedExponent);
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &top, 2);
    return x;
}

// Operands of every kind the core meets: random 64-bit significands over a wide range of exponents,
// floats and doubles (few significant bits), integers, values one unit from a power of two, and the
// core's own constants.
std::vector<long double> operands(std::mt19937_64& random, int count) {
    std::vector<long double> v = {1.0L,   -1.0L,  2.0L,    0.5L,       3.0L,   0.1L,   1e-10L,     1.239e-6L,
                                  0.001L, 10.95L, 12398.5L, 0.0001L,   7.0L,   0.7L,   115000.0L,  11000.0L,
                                  0.05L,  0.6L,   1.1L,    0xD1B71758E219652Bp-77L, 0.0012L, 40.0L, 355.0L,
                                  1e30L,  1e-30L, 0x1.fffffffffffffffep0L, 0x1.0000000000000002p0L};
    std::uniform_int_distribution<int> exponent(16383 - 80, 16383 + 80);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t significand = random() | 0x8000000000000000u;
        switch (i % 5) {
            case 0:
            case 1:
                v.push_back(fromBits(significand, exponent(random), random() & 1));
                break;
            case 2:
                v.push_back(float(fromBits(significand, exponent(random), random() & 1)));
                break;
            case 3:
                v.push_back(double(fromBits(significand, exponent(random), random() & 1)));
                break;
            default:
                v.push_back(static_cast<long double>(std::int64_t(random() % 2000001) - 1000000));
        }
    }
    return v;
}

void expectSame(long double expected, const SoftExtended& actual, const std::string& what) {
    const long double got = actual;
    EXPECT_EQ(bitsOf(got), bitsOf(expected)) << what << ": x87 " << show(expected) << ", software " << show(got);
}

// The four operations and every comparison of one pair, held to the x87 unit's.
void expectPairLikeX87(long double x, long double y) {
    const SoftExtended sx(x), sy(y);
    const std::string args = show(x) + ", " + show(y);
    expectSame(x + y, sx + sy, "add " + args);
    expectSame(x - y, sx - sy, "subtract " + args);
    expectSame(x * y, sx * sy, "multiply " + args);
    expectSame(x / y, sx / sy, "divide " + args);
    EXPECT_EQ(x < y, sx < sy) << args;
    EXPECT_EQ(x <= y, sx <= sy) << args;
    EXPECT_EQ(x > y, sx > sy) << args;
    EXPECT_EQ(x >= y, sx >= sy) << args;
    EXPECT_EQ(x == y, sx == sy) << args;
    EXPECT_EQ(x != y, sx != sy) << args;
}

class SoftExtendedTest : public ::testing::Test {
protected:
    std::mt19937_64 random{20261217};
};

TEST_F(SoftExtendedTest, ConversionsFromLongDoubleAreExact) {
    for (long double x : operands(random, 20000)) expectSame(x, SoftExtended(x), "load " + show(x));
    for (long double x : {0.0L, -0.0L, HUGE_VALL, -HUGE_VALL}) expectSame(x, SoftExtended(x), "load " + show(x));
}

TEST_F(SoftExtendedTest, ArithmeticRoundsLikeTheX87Unit) {
    const std::vector<long double> a = operands(random, 3000), b = operands(random, 3000);
    for (long double x : a) {
        for (std::size_t k = 0; k < 40; ++k) expectPairLikeX87(x, b[(std::size_t(random()) % b.size())]);
        if (::testing::Test::HasFailure()) return;
    }
}

// Cancellation and carries: operands that differ in the last places or only in their exponents.
TEST_F(SoftExtendedTest, NearlyEqualOperands) {
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t significand = random() | 0x8000000000000000u;
        const long double x = fromBits(significand, 16383 + int(random() % 9) - 4, false);
        const std::uint64_t nearby = (significand + (random() % 5) - 2) | 0x8000000000000000u;
        const long double y = fromBits(nearby, 16383 + int(random() % 5) - 2 - int(random() % 70), random() & 1);
        const std::string args = show(x) + ", " + show(y);
        expectSame(x + y, SoftExtended(x) + SoftExtended(y), "add " + args);
        expectSame(x - y, SoftExtended(x) - SoftExtended(y), "subtract " + args);
        expectSame(x / y, SoftExtended(x) / SoftExtended(y), "divide " + args);
        expectSame(x * y, SoftExtended(x) * SoftExtended(y), "multiply " + args);
        if (::testing::Test::HasFailure()) return;
    }
}

// Significands at the ends of their range, where the estimates of a quotient or a root are least sure.
TEST_F(SoftExtendedTest, ExtremeSignificands) {
    std::vector<long double> v;
    for (std::uint64_t significand : {0x8000000000000000u, 0x8000000000000001u, 0xffffffffffffffffu,
                                      0xfffffffffffffffeu, 0xb504f333f9de6484u, 0xb504f333f9de6485u,
                                      0xc000000000000000u, 0xaaaaaaaaaaaaaaabu})
        for (int exponent : {16383, 16384, 16383 - 1, 16383 + 7})
            v.push_back(fromBits(significand, exponent, false));
    for (long double x : v) {
        expectSame(sqrtl(x), sqrtl(SoftExtended(x)), "sqrt " + show(x));
        for (long double y : v) {
            const std::string args = show(x) + ", " + show(y);
            expectSame(x / y, SoftExtended(x) / SoftExtended(y), "divide " + args);
            expectSame(x * y, SoftExtended(x) * SoftExtended(y), "multiply " + args);
            expectSame(x - y, SoftExtended(x) - SoftExtended(y), "subtract " + args);
        }
    }
}

TEST_F(SoftExtendedTest, SquareRootRintAndConversionsToFloatAndDouble) {
    for (long double x : operands(random, 100000)) {
        const SoftExtended s(x);
        expectSame(sqrtl(x), sqrtl(s), "sqrt " + show(x));
        expectSame(rintl(x), rintl(s), "rint " + show(x));
        const float f = float(x), sf = float(s);
        EXPECT_EQ(std::memcmp(&f, &sf, 4), 0) << "to float " << show(x) << ": " << f << " against " << sf;
        const double d = double(x), sd = double(s);
        EXPECT_EQ(std::memcmp(&d, &sd, 8), 0) << "to double " << show(x) << ": " << d << " against " << sd;
        if (::testing::Test::HasFailure()) return;
    }
}

// Ties and the last bit: halves for rint, values exactly between two floats or doubles, subnormal and
// overflowing results of the conversions.
TEST_F(SoftExtendedTest, RoundingEdges) {
    const std::vector<long double> edges = {
        0.5L, 1.5L, 2.5L, -2.5L, 0.49999999999999999997L, 4503599627370496.5L, 0x1.000001p0L, 0x1.000003p0L,
        0x1.0000010000000002p0L, 0x1.00000000000008p0L, 0x1.00000000000018p0L, 0x1p-149L, 0x1p-150L,
        0x1.8p-150L, 0x1p-151L, 0x1.fffffep127L, 0x1.ffffffp127L, 0x1p128L, 0x1p-1074L, 0x1p-1075L,
        0x1.8p-1075L, 0x1.fffffffffffff8p1023L, 0x1p-126L, 0x1.fffffcp-127L, 0x1.fffffep-127L, 1e-40L, -1e-40L};
    for (long double x : edges) {
        const SoftExtended s(x);
        expectSame(rintl(x), rintl(s), "rint " + show(x));
        const float f = float(x), sf = float(s);
        EXPECT_EQ(std::memcmp(&f, &sf, 4), 0) << "to float " << show(x);
        const double d = double(x), sd = double(s);
        EXPECT_EQ(std::memcmp(&d, &sd, 8), 0) << "to double " << show(x);
    }
}

// rint as a 64-bit integer held to +-2^62 (the plots' coordinates), against rintl on the x87 unit: random
// operands, halves, the values around the limits, the special values.
TEST_F(SoftExtendedTest, NearestHeldTo62Bits) {
    constexpr std::int64_t limit = std::int64_t(1) << 62;
    const auto expected = [](long double x) -> std::int64_t {
        const long double r = rintl(x);
        if (std::isnan(r) || r <= -0x1p62L) return -limit;
        if (r >= 0x1p62L) return limit;
        return std::int64_t(r);
    };
    std::vector<long double> v = operands(random, 100000);
    for (long double x : {0.0L, -0.0L, 0.5L, -0.5L, 1.5L, -2.5L, 0.49999999999999999997L, 4503599627370496.5L,
                          0x1p62L, -0x1p62L, 0x1p62L - 0.5L, 0x1p62L - 1.5L, 0x1p61L + 0.5L, -0x1p61L - 0.5L,
                          0x1p63L, -0x1p63L, 0x1p64L, 2147483647.5L, -2147483648.5L, 1e-4000L, HUGE_VALL,
                          -HUGE_VALL, (long double)NAN})
        v.push_back(x);
    for (long double x : v) {
        EXPECT_EQ(SoftExtended::nearestHeld62(SoftExtended(x)), expected(x)) << show(x);
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_F(SoftExtendedTest, SpecialValues) {
    const long double inf = HUGE_VALL, nan = NAN;
    const std::vector<long double> specials = {0.0L, -0.0L, inf, -inf, nan, 1.0L, -3.0L};
    for (long double x : specials) {
        for (long double y : specials) expectPairLikeX87(x, y);
        expectSame(sqrtl(x), sqrtl(SoftExtended(x)), "sqrt " + show(x));
    }
}

// single(a / b) and single(a + b), decided in double where that is safe: random operands, and quotients
// and sums made to lie within a few units in the last extended place of a midpoint between two floats,
// where the double is not precise enough and the extended result must decide.
TEST_F(SoftExtendedTest, RoundedToSingleThroughDouble) {
    auto checkBoth = [](long double x, long double y) {
        const float q = float(x / y), sq = SoftExtended::quotientToFloat(SoftExtended(x), SoftExtended(y));
        EXPECT_EQ(std::memcmp(&q, &sq, 4), 0) << "single(" << show(x) << " / " << show(y) << "): " << q << " against " << sq;
        const float s = float(x + y), ss = SoftExtended::sumToFloat(SoftExtended(x), SoftExtended(y));
        EXPECT_EQ(std::memcmp(&s, &ss, 4), 0) << "single(" << show(x) << " + " << show(y) << "): " << s << " against " << ss;
    };
    // single(a / (b * c)) with c a float, as the absorption sweep forms a photon energy.
    auto checkProduct = [](long double x, long double y, float c) {
        const float q = float(x / (y * c)), sq = SoftExtended::quotientOfProductToFloat(SoftExtended(x), SoftExtended(y), c);
        EXPECT_EQ(std::memcmp(&q, &sq, 4), 0) << "single(" << show(x) << " / (" << show(y) << " * " << c << "))";
    };
    const std::vector<long double> a = operands(random, 3000), b = operands(random, 3000);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < 20; ++k) checkBoth(a[i], b[(i * 31 + k * 7) % b.size()]);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (float c : {0.05f, 0.8621f, 1.0f, 9.9999f, float(b[i]), 0.0f})
            if (std::isfinite(c)) checkProduct(a[i], b[(i * 13) % b.size()], c);

    std::uniform_real_distribution<float> unit(1.0f, 2.0f);
    for (int i = 0; i < 200000; ++i) {
        const float f = unit(random) * std::ldexp(1.0f, int(random() % 40) - 20);
        const float next = std::nextafter(f, 2 * f);
        const long double midpoint = (static_cast<long double>(f) + next) / 2;
        const long double nudge = std::ldexp(static_cast<long double>(f), -64) * (int(random() % 9) - 4);
        const long double target = midpoint + nudge;  // a few extended units from the midpoint, or on it
        const long double y = std::ldexp(static_cast<long double>(unit(random)), int(random() % 20) - 10);
        checkBoth(target * y, y);           // quotients near the midpoint
        checkBoth(target - y / 1024, y / 1024);  // sums near the midpoint
        const float c = unit(random);
        checkProduct(target * y * c, y, c);  // quotients of a product near the midpoint
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(SoftExtendedMixed, IntegersFloatsAndLongDoubleLiteralsMixIn) {
    const SoftExtended third = SoftExtended(1) / 3;
    expectSame(1.0L / 3, third, "1 / 3");
    expectSame(1 - 1.0L / 3, 1 - third, "1 - 1/3");
    expectSame((1.0L / 3) * 0.1L, third * 0.1L, "1/3 * 0.1");
    expectSame(0.1f + 1.0L / 3, 0.1f + third, "0.1f + 1/3");
    expectSame(std::uint8_t(92) / 50.0L, SoftExtended(std::uint8_t(92)) / 50.0f, "92 / 50");
    expectSame(-9223372036854775807LL - 1, SoftExtended(-9223372036854775807LL - 1), "int64 min");
    expectSame(18446744073709551615ULL, SoftExtended(18446744073709551615ULL), "uint64 max");
    EXPECT_TRUE(third > 0);
    EXPECT_TRUE(0 < third);
    EXPECT_TRUE(third != 1);
}

// The constants of the core are rounded at compile time as the x87 format holds them.
TEST(SoftExtendedMixed, ConstantExpressions) {
    constexpr SoftExtended c = 1.239e-6L;
    constexpr SoftExtended step = 0xD1B71758E219652Bp-77L;
    constexpr SoftExtended sum = c + step * 3;
    expectSame(1.239e-6L, c, "1.239e-6");
    expectSame(0xD1B71758E219652Bp-77L, step, "step");
    expectSame(1.239e-6L + 0xD1B71758E219652Bp-77L * 3, sum, "constant sum");
}

}  // namespace

#else

TEST(SoftExtended, NeedsTheX87FormatToCompareWith) {
    GTEST_SKIP() << "long double is not the x87 format here";
}

#endif
