// The 80-bit extended format in software, for machines whose long double is not the x87 type (in
// WebAssembly it is IEEE binary128, with 113 bits of significand and slow software arithmetic).
//
// SoftExtended has the x87 format's 64-bit significand, and + - * /, sqrt, rint, comparisons and the
// conversions from and to float, double, integers and long double give exactly the result of the x87
// instructions under the default control word (64-bit precision, round to nearest, ties to even): the
// exact result rounded once to 64 bits. So a plot computed with it visits the same wavelengths and
// paints the same pixels as on x86-64, and at a fraction of binary128's cost.
//
// Two simplifications, neither reachable by the plots: the exponent is not limited to the x87 range
// (a result beyond 2^16383 or below 2^-16382 stays finite and normal instead of becoming infinite or
// subnormal), and a NaN carries no payload. log10l and powl are computed in double: the x87 library
// functions are not correctly rounded either, and the plots use them only where a value is rounded to a
// whole pixel or to a readout's few digits.
#pragma once

#include <bit>  // countl_zero; bit casts use the builtin, which older C++ libraries lack in std
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Every operation is small and used in tight loops: inlined, its operands stay in registers instead of
// passing through memory.
#define SPECTRA_SOFT_INLINE [[gnu::always_inline]] inline

namespace spectra {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    constexpr SoftExtended(float f) : SoftExtended(fromFloat(f)) {}
    constexpr SoftExtended(double d) : SoftExtended(fromDouble(d)) {}
    constexpr SoftExtended(long double x) : SoftExtended(fromLongDouble(x)) {}
    template <typename I>
        requires std::is_integral_v<I>
    constexpr SoftExtended(I i) {
        if constexpr (std::is_signed_v<I>) {
            const bool negative = i < 0;
            // The magnitude of the most negative value too, computed without overflow.
            const std::uint64_t magnitude =
                negative ? std::uint64_t(0) - std::uint64_t(std::int64_t(i)) : std::uint64_t(i);
            *this = fromMagnitude(negative, magnitude);
        } else {
            *this = fromMagnitude(false, std::uint64_t(i));
        }
    }

    explicit constexpr operator float() const { return __builtin_bit_cast(float, std::uint32_t(roundToBinary(24, 8))); }
    explicit constexpr operator double() const { return __builtin_bit_cast(double, roundToBinary(53, 11)); }
    // Implicit, so that code written for long double (a readout, a value stored as long double) takes a
    // SoftExtended unchanged; the conversion is exact, since long double has at least 64 bits.
    operator long double() const { return toLongDouble(); }

    constexpr bool isNaN() const { return m_class == Class::NaN; }
    constexpr bool isInf() const { return m_class == Class::Inf; }
    constexpr bool isZero() const { return m_class == Class::Finite && m_significand == 0; }
    constexpr bool negative() const { return m_negative; }

    // The value as significand * 2^(exponent - 63), the significand's top bit set (0 for zero).
    constexpr std::uint64_t significand() const { return m_significand; }
    constexpr std::int32_t exponent() const { return m_exponent; }

    constexpr SoftExtended operator-() const {
        SoftExtended r = *this;
        r.m_negative = !r.m_negative;
        return r;
    }

    SPECTRA_SOFT_INLINE friend constexpr SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) { return add(a, b, false); }
    SPECTRA_SOFT_INLINE friend constexpr SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return add(a, b, true); }
    SPECTRA_SOFT_INLINE friend constexpr SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) { return multiply(a, b); }
    SPECTRA_SOFT_INLINE friend constexpr SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) { return divide(a, b); }

    constexpr SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) { return compare(a, b) == 0; }
    friend constexpr bool operator<(const SoftExtended& a, const SoftExtended& b) { return compare(a, b) == -1; }
    friend constexpr bool operator>(const SoftExtended& a, const SoftExtended& b) { return compare(a, b) == 1; }
    friend constexpr bool operator<=(const SoftExtended& a, const SoftExtended& b) {
        const int c = compare(a, b);
        return c == -1 || c == 0;
    }
    friend constexpr bool operator>=(const SoftExtended& a, const SoftExtended& b) {
        const int c = compare(a, b);
        return c == 1 || c == 0;
    }

    static constexpr SoftExtended sqrt(const SoftExtended& a);
    // Rounded to a whole number, ties to even (FRNDINT under the default control word).
    static constexpr SoftExtended rint(const SoftExtended& a);
    // rint(a) as a 64-bit integer, held to +-2^62 (a NaN gives -2^62): the rounding done once, on the
    // significand's bits, with no extended result and no comparison in between.
    static constexpr std::int64_t nearestHeld62(const SoftExtended& a);

    // single(a / b) and single(a + b), the extended result rounded once more to single: that is, the
    // float nearest the extended result. Mostly decided in double: the double result lies within 2^-50
    // of the exact one (relative), so when no midpoint between two floats lies that close to it, the
    // exact result, the extended result and the double result all round to the same float. Otherwise,
    // and outside the normal float range, the extended result is computed and rounded.
    static float quotientToFloat(const SoftExtended& a, const SoftExtended& b) {
        if (a.ordinary() && b.ordinary() && inFloatReach(a) && inFloatReach(b)) {
            const double q = truncatedDouble(a) / truncatedDouble(b);
            if (const float f = float(q); clearOfMidpoints(q, f, std::fabs(q))) return f;
        }
        return float(a / b);
    }
    // single(a / (b * c)), the product rounded to extended first: decided in double the same way (the
    // product's and the quotient's double roundings and the truncations stay within 2^-50, relative).
    static float quotientOfProductToFloat(const SoftExtended& a, const SoftExtended& b, float c) {
        if (a.ordinary() && b.ordinary() && c != 0 && std::isfinite(c) && inFloatReach(a) && inFloatReach(b)) {
            const double q = truncatedDouble(a) / (truncatedDouble(b) * double(c));
            if (const float f = float(q); clearOfMidpoints(q, f, std::fabs(q))) return f;
        }
        return float(a / (b * SoftExtended(c)));
    }
    static float sumToFloat(const SoftExtended& a, const SoftExtended& b) {
        if (a.ordinary() && b.ordinary() && inFloatReach(a) && inFloatReach(b)) {
            const double x = truncatedDouble(a), y = truncatedDouble(b), sum = x + y;
            // Opposite signs may cancel: the bound is relative to |x| + |y|.
            if (const float f = float(sum); clearOfMidpoints(sum, f, std::fabs(x) + std::fabs(y))) return f;
        }
        return float(a + b);
    }

    // Whether every value within 2^-49 * scale of x rounds to the float f (f = float(x), normal).
    SPECTRA_SOFT_INLINE static bool clearOfMidpoints(double x, float f, double scale) {
        const float magnitude = std::fabs(f);
        if (!(magnitude >= FLT_MIN && magnitude < FLT_MAX)) return false;
        const std::uint32_t bits = __builtin_bit_cast(std::uint32_t, magnitude);
        const double m = double(magnitude);
        // Midpoints to the neighbours, exact in double.
        const double below = (m + double(__builtin_bit_cast(float, bits - 1))) * 0.5;
        const double above = (m + double(__builtin_bit_cast(float, bits + 1))) * 0.5;
        const double margin = scale * 0x1p-49;
        const double ax = std::fabs(x);
        return ax - below > margin && above - ax > margin;
    }

    // The long double functions that the core calls unqualified, for SoftExtended arguments. Hidden
    // friends: only argument-dependent lookup finds them, so they never hide ::sqrtl and the others
    // from a call with a plain long double.
    friend SoftExtended sqrtl(const SoftExtended& x) { return sqrt(x); }
    friend SoftExtended rintl(const SoftExtended& x) { return rint(x); }
    friend SoftExtended log10l(const SoftExtended& x) { return std::log10(double(x)); }
    template <typename X, typename Y>
        requires(std::is_same_v<X, SoftExtended> || std::is_same_v<Y, SoftExtended>)
    friend SoftExtended powl(const X& x, const Y& y) {
        return std::pow(double(SoftExtended(x)), double(SoftExtended(y)));
    }

private:
    enum class Class : std::uint8_t { Finite, Inf, NaN };

    std::uint64_t m_significand = 0;
    std::int32_t m_exponent = 0;
    bool m_negative = false;
    Class m_class = Class::Finite;

    struct U128 {
        std::uint64_t hi, lo;
    };

    static constexpr SoftExtended special(Class c, bool negative) {
        SoftExtended r;
        r.m_class = c;
        r.m_negative = negative;
        return r;
    }
    static constexpr SoftExtended zero(bool negative) {
        SoftExtended r;
        r.m_negative = negative;
        return r;
    }

    SPECTRA_SOFT_INLINE static constexpr SoftExtended fromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return zero(negative);
        const int shift = std::countl_zero(magnitude);
        SoftExtended r;
        r.m_negative = negative;
        r.m_significand = magnitude << shift;
        r.m_exponent = 63 - shift;
        return r;
    }

    // Exponents for which the double shortcuts stay clear of overflow, underflow and subnormals.
    SPECTRA_SOFT_INLINE static bool inFloatReach(const SoftExtended& a) { return a.m_exponent > -500 && a.m_exponent < 500; }

    // The double with the first 53 bits of the significand (truncated: within 2^-52, relative).
    SPECTRA_SOFT_INLINE static double truncatedDouble(const SoftExtended& a) {
        const std::uint64_t bits = (std::uint64_t(a.m_negative) << 63) | (std::uint64_t(a.m_exponent + 1023) << 52) |
                                   ((a.m_significand >> 11) & ((std::uint64_t(1) << 52) - 1));
        return __builtin_bit_cast(double, bits);
    }

    SPECTRA_SOFT_INLINE static constexpr SoftExtended fromFloat(float f) {
        const std::uint32_t bits = __builtin_bit_cast(std::uint32_t, f);
        const int biased = int((bits >> 23) & 0xff);
        if (biased == 0 || biased == 0xff) return fromDouble(double(f));  // zero, subnormal, Inf, NaN: exact
        SoftExtended r;
        r.m_negative = (bits >> 31) != 0;
        r.m_significand = std::uint64_t((bits & 0x7fffffu) | 0x800000u) << 40;
        r.m_exponent = biased - 127;
        return r;
    }

    SPECTRA_SOFT_INLINE static constexpr SoftExtended fromDouble(double d) {
        const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, d);
        const bool negative = (bits >> 63) != 0;
        const int biased = int((bits >> 52) & 0x7ff);
        const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
        if (biased == 0x7ff) return special(fraction ? Class::NaN : Class::Inf, negative);
        if (biased == 0) {
            if (fraction == 0) return zero(negative);
            SoftExtended r = fromMagnitude(negative, fraction);
            r.m_exponent -= 1074;  // fraction * 2^-1074
            return r;
        }
        SoftExtended r;
        r.m_negative = negative;
        r.m_significand = ((std::uint64_t(1) << 52) | fraction) << 11;
        r.m_exponent = biased - 1023;
        return r;
    }

    // The significand and exponent, with round bit and sticky bits below it, rounded once to 64 bits.
    // `hi` has its top bit set; `lo` holds the bits below it (any nonzero rest ORed into its last bit).
    SPECTRA_SOFT_INLINE static constexpr SoftExtended rounded(bool negative, std::int32_t exponent, U128 v) {
        const bool roundBit = (v.lo >> 63) != 0;
        const bool sticky = (v.lo << 1) != 0;
        if (roundBit && (sticky || (v.hi & 1))) {
            ++v.hi;
            if (v.hi == 0) {  // 0xfff...f + 1: the next power of two
                v.hi = std::uint64_t(1) << 63;
                ++exponent;
            }
        }
        SoftExtended r;
        r.m_negative = negative;
        r.m_significand = v.hi;
        r.m_exponent = exponent;
        return r;
    }

    // v >> n for a 128-bit v, with every bit shifted out ORed into the last bit (sticky).
    SPECTRA_SOFT_INLINE static constexpr U128 shiftRightSticky(U128 v, int n) {
        if (n == 0) return v;
        if (n < 64) {
            const bool lost = (v.lo << (64 - n)) != 0;
            return {v.hi >> n, (v.hi << (64 - n)) | (v.lo >> n) | std::uint64_t(lost)};
        }
        if (n == 64) return {0, v.hi | std::uint64_t(v.lo != 0)};
        if (n < 128) {
            const bool lost = v.lo != 0 || (v.hi << (128 - n)) != 0;
            return {0, (v.hi >> (n - 64)) | std::uint64_t(lost)};
        }
        return {0, std::uint64_t(v.hi != 0 || v.lo != 0)};
    }

    SPECTRA_SOFT_INLINE static constexpr U128 multiply64(std::uint64_t a, std::uint64_t b) {
        // Four 32 x 32 -> 64 products: WebAssembly has no 64 x 64 -> 128 multiplication.
        const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffu)};
    }

    // A signed 128-bit integer in two's complement, for the remainder that an estimated root leaves.
    struct S128 {
        std::int64_t hi;
        std::uint64_t lo;
    };
    SPECTRA_SOFT_INLINE static constexpr S128 minus(U128 a, U128 b) {
        return {std::int64_t(a.hi - b.hi - std::uint64_t(a.lo < b.lo)), a.lo - b.lo};
    }
    SPECTRA_SOFT_INLINE static constexpr double toDouble(S128 a) { return double(a.hi) * 0x1p64 + double(a.lo); }

    // floor((hi * 2^64 + lo) / d) and the remainder, for hi < d and d with its top bit set: long division
    // in two 32-bit digits, each estimated with one 64-bit division and corrected (Knuth's algorithm D).
    SPECTRA_SOFT_INLINE static constexpr std::uint64_t divide128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                                                 std::uint64_t& remainder) {
        constexpr std::uint64_t b = std::uint64_t(1) << 32;
        const std::uint64_t d1 = d >> 32, d0 = d & 0xffffffffu;
        const std::uint64_t l1 = lo >> 32, l0 = lo & 0xffffffffu;

        std::uint64_t q1 = hi / d1, r = hi - q1 * d1;
        while (q1 >= b || q1 * d0 > ((r << 32) | l1)) {
            --q1;
            r += d1;
            if (r >= b) break;
        }
        const std::uint64_t u21 = (hi << 32) + l1 - q1 * d;  // modulo 2^64: the true value is < d

        std::uint64_t q0 = u21 / d1;
        r = u21 - q0 * d1;
        while (q0 >= b || q0 * d0 > ((r << 32) | l0)) {
            --q0;
            r += d1;
            if (r >= b) break;
        }
        remainder = (u21 << 32) + l0 - q0 * d;
        return (q1 << 32) | q0;
    }

    // Finite and not zero: the operands of the inlined fast paths. Zeros, infinities and NaNs take the
    // out-of-line paths below, which keep the inlined code small.
    SPECTRA_SOFT_INLINE constexpr bool ordinary() const { return m_class == Class::Finite && m_significand != 0; }

    static constexpr SoftExtended addSpecial(const SoftExtended& a, const SoftExtended& b) {
        if (a.isNaN() || b.isNaN()) return special(Class::NaN, false);
        if (a.isInf() || b.isInf()) {
            if (a.isInf() && b.isInf() && a.m_negative != b.m_negative) return special(Class::NaN, true);
            return a.isInf() ? a : b;
        }
        if (b.isZero()) return a.isZero() ? zero(a.m_negative && b.m_negative) : a;
        return b;  // a is zero
    }

    SPECTRA_SOFT_INLINE static constexpr SoftExtended add(const SoftExtended& a, SoftExtended b, bool subtract) {
        if (subtract) b.m_negative = !b.m_negative;
        if (!(a.ordinary() && b.ordinary())) return addSpecial(a, b);

        // x is the larger magnitude.
        const bool aLarger = a.m_exponent > b.m_exponent ||
                             (a.m_exponent == b.m_exponent && a.m_significand >= b.m_significand);
        const SoftExtended& x = aLarger ? a : b;
        const SoftExtended& y = aLarger ? b : a;
        const std::int64_t distance = std::int64_t(x.m_exponent) - y.m_exponent;
        const U128 ys = shiftRightSticky({y.m_significand, 0}, distance > 200 ? 200 : int(distance));

        if (x.m_negative == y.m_negative) {
            std::uint64_t lo = ys.lo;  // x contributes nothing below its 64 bits
            std::uint64_t hi = x.m_significand + ys.hi;
            std::int32_t exponent = x.m_exponent;
            if (hi < x.m_significand) {  // carry out: one more bit in front
                const U128 s = shiftRightSticky({hi, lo}, 1);
                hi = s.hi | (std::uint64_t(1) << 63);
                lo = s.lo;
                ++exponent;
            }
            return rounded(x.m_negative, exponent, {hi, lo});
        }

        // x - y >= 0 in magnitude; equal magnitudes cancel to +0.
        std::uint64_t lo = std::uint64_t(0) - ys.lo;
        std::uint64_t hi = x.m_significand - ys.hi - std::uint64_t(ys.lo != 0);
        if (hi == 0 && lo == 0) return zero(false);
        // Cancellation moves the leading one left; with the sticky bit below 64 guard bits, a shift of
        // more than one happens only when y was shifted by at most one bit, that is exactly.
        const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
        if (shift >= 64) {
            hi = lo << (shift - 64);
            lo = 0;
        } else if (shift > 0) {
            hi = (hi << shift) | (lo >> (64 - shift));
            lo <<= shift;
        }
        return rounded(x.m_negative, x.m_exponent - shift, {hi, lo});
    }

    static constexpr SoftExtended multiplySpecial(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.m_negative != b.m_negative;
        if (a.isNaN() || b.isNaN()) return special(Class::NaN, false);
        if (a.isInf() || b.isInf()) {
            if (a.isZero() || b.isZero()) return special(Class::NaN, true);
            return special(Class::Inf, negative);
        }
        return zero(negative);
    }

    SPECTRA_SOFT_INLINE static constexpr SoftExtended multiply(const SoftExtended& a, const SoftExtended& b) {
        if (!(a.ordinary() && b.ordinary())) return multiplySpecial(a, b);
        const bool negative = a.m_negative != b.m_negative;
        if (((a.m_significand | b.m_significand) & 0xffffffffu) == 0) {
            // Two significands of at most 32 bits (a float's, a small integer's): one 64-bit product,
            // exact, nothing to round.
            const std::uint64_t p = (a.m_significand >> 32) * (b.m_significand >> 32);
            const int top = p >> 63 != 0 ? 0 : 1;
            SoftExtended r;
            r.m_negative = negative;
            r.m_significand = p << top;
            r.m_exponent = a.m_exponent + b.m_exponent + 1 - top;
            return r;
        }
        U128 p = multiply64(a.m_significand, b.m_significand);
        std::int32_t exponent = a.m_exponent + b.m_exponent + 1;
        if ((p.hi >> 63) == 0) {  // the product of two significands in [1, 2) is in [1, 4)
            p = {(p.hi << 1) | (p.lo >> 63), p.lo << 1};
            --exponent;
        }
        return rounded(negative, exponent, p);
    }

    static constexpr SoftExtended divideSpecial(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.m_negative != b.m_negative;
        if (a.isNaN() || b.isNaN()) return special(Class::NaN, false);
        if (a.isInf()) return b.isInf() ? special(Class::NaN, true) : special(Class::Inf, negative);
        if (b.isInf()) return zero(negative);
        if (b.isZero()) return a.isZero() ? special(Class::NaN, true) : special(Class::Inf, negative);
        return zero(negative);  // a is zero
    }

    SPECTRA_SOFT_INLINE static constexpr SoftExtended divide(const SoftExtended& a, const SoftExtended& b) {
        if (!(a.ordinary() && b.ordinary())) return divideSpecial(a, b);
        const bool negative = a.m_negative != b.m_negative;

        // A quotient of two significands in [1, 2) lies in (1/2, 2); the dividend is halved first
        // when it is not smaller, so that the 64-bit quotient gets all 64 bits.
        std::uint64_t hi = a.m_significand, lo = 0;
        std::int32_t exponent = a.m_exponent - b.m_exponent - 1;
        if (hi >= b.m_significand) {
            lo = hi << 63;
            hi >>= 1;
            ++exponent;
        }
        std::uint64_t remainder = 0;
        const std::uint64_t q = divide128(hi, lo, b.m_significand, remainder);
        // The rest, remainder / divisor in [0, 1), as round bit and sticky bit.
        const bool half = remainder >= b.m_significand - remainder;  // 2 r >= d, without overflow
        const bool exactHalf = remainder == b.m_significand - remainder;
        const std::uint64_t rest =
            (half ? std::uint64_t(1) << 63 : 0) | std::uint64_t(remainder != 0 && !exactHalf);
        return rounded(negative, exponent, {q, rest});
    }

    SPECTRA_SOFT_INLINE static constexpr int compare(const SoftExtended& a, const SoftExtended& b) {
        // -1, 0, 1; 2 when unordered.
        if (a.isNaN() || b.isNaN()) return 2;
        if (a.isZero() && b.isZero()) return 0;
        if (a.m_negative != b.m_negative) return a.m_negative ? -1 : 1;
        int magnitude;  // |a| against |b|
        if (a.isInf() || b.isInf())
            magnitude = a.isInf() == b.isInf() ? 0 : (a.isInf() ? 1 : -1);
        else if (a.isZero() || b.isZero())
            magnitude = a.isZero() ? -1 : 1;
        else if (a.m_exponent != b.m_exponent)
            magnitude = a.m_exponent > b.m_exponent ? 1 : -1;
        else
            magnitude = a.m_significand == b.m_significand ? 0 : (a.m_significand > b.m_significand ? 1 : -1);
        return a.m_negative ? -magnitude : magnitude;
    }

    // The bits of the nearest binary float with `precision` significand bits (hidden bit included) and
    // `exponentBits` exponent bits, subnormals and overflow included.
    SPECTRA_SOFT_INLINE constexpr std::uint64_t roundToBinary(int precision, int exponentBits) const {
        const std::uint64_t sign = std::uint64_t(m_negative) << (precision + exponentBits - 1);
        const std::int32_t maxExponent = (1 << (exponentBits - 1)) - 1;
        const std::int32_t minExponent = 1 - maxExponent;
        const std::uint64_t infinity = std::uint64_t((1 << exponentBits) - 1) << (precision - 1);
        if (isNaN()) return sign | infinity | (std::uint64_t(1) << (precision - 2));
        if (isInf()) return sign | infinity;
        if (isZero()) return sign;
        if (m_exponent > maxExponent) return sign | infinity;
        // Keep `precision` bits, fewer below the smallest normal exponent.
        const std::int64_t shift = 64 - precision + (m_exponent < minExponent ? minExponent - m_exponent : 0);
        if (shift > 64) return sign;  // below half the smallest subnormal
        std::uint64_t q, rest;
        if (shift == 64) {
            q = 0;
            rest = m_significand;
        } else {
            q = m_significand >> shift;
            rest = m_significand << (64 - shift);
        }
        const bool up = (rest >> 63) != 0 && ((rest << 1) != 0 || (q & 1));
        // A normal q carries its hidden bit into the exponent field, hence the biased exponent less one;
        // a rounding carry moves on into the exponent (or to infinity) by itself.
        const std::uint64_t field =
            m_exponent < minExponent ? 0 : std::uint64_t(m_exponent + maxExponent - 1) << (precision - 1);
        return sign | (field + q + std::uint64_t(up));
    }

    static constexpr SoftExtended fromLongDouble(long double x) {
        if constexpr (LDBL_MANT_DIG == 64) {
            // The x87 format itself: the significand and the biased exponent, as they are.
            if (std::is_constant_evaluated()) return fromLongDoubleByArithmetic(x);
            unsigned char bytes[sizeof(long double)] = {};
            std::memcpy(bytes, &x, sizeof x);
            std::uint64_t significand = 0;
            std::memcpy(&significand, bytes, 8);
            const int top = bytes[9] << 8 | bytes[8];
            const bool negative = (top >> 15) != 0;
            const int biased = top & 0x7fff;
            if (biased == 0x7fff) return special(significand << 1 ? Class::NaN : Class::Inf, negative);
            if (significand == 0) return zero(negative);
            SoftExtended r = fromMagnitude(negative, significand);
            r.m_exponent += (biased == 0 ? 1 : biased) - 16383 - 63;
            return r;
        } else {
            return fromLongDoubleByArithmetic(x);
        }
    }

    // Wider formats (binary128): scale into [2^63, 2^64) by powers of two, which is exact, and round the
    // rest of the significand once. Works in constant expressions too, for the literals of the core.
    static constexpr SoftExtended fromLongDoubleByArithmetic(long double x) {
        if (x != x) return special(Class::NaN, false);
        const bool negative = __builtin_copysignl(1.0L, x) < 0;
        if (x == 0) return zero(negative);
        long double v = negative ? -x : x;
        if (v > LDBL_MAX) return special(Class::Inf, negative);
        std::int32_t exponent = 63;
        constexpr long double two63 = 9223372036854775808.0L, two64 = 2 * two63;
        while (v >= two64 * 0x1p1000L) v *= 0x1p-1000L, exponent += 1000;
        while (v < two63 * 0x1p-1000L) v *= 0x1p1000L, exponent -= 1000;
        while (v >= two64) v *= 0.5L, ++exponent;
        while (v < two63) v *= 2.0L, --exponent;
        const auto whole = std::uint64_t(v);  // truncates; v - whole is the exact rest below the last bit
        const long double rest = v - (long double)whole;
        std::uint64_t restBits = 0;
        if (rest > 0) {
            // rest in (0, 1): its first 63 bits and a sticky bit are enough for one rounding.
            const long double scaled = rest * 0x1p63L;
            const auto top = std::uint64_t(scaled);
            restBits = (top << 1) | std::uint64_t(scaled != (long double)top);
        }
        return rounded(negative, exponent, {whole, restBits});
    }

    long double toLongDouble() const {
        if (isNaN()) return m_negative ? -NAN : NAN;
        if (isInf()) return m_negative ? -HUGE_VALL : HUGE_VALL;
        if (isZero()) return m_negative ? -0.0L : 0.0L;
        const long double magnitude = std::ldexp((long double)m_significand, m_exponent - 63);  // exact
        return m_negative ? -magnitude : magnitude;
    }
};

SPECTRA_SOFT_INLINE constexpr SoftExtended SoftExtended::sqrt(const SoftExtended& a) {
    if (a.isNaN()) return special(Class::NaN, false);
    if (a.isZero()) return a;
    if (a.m_negative) return special(Class::NaN, true);
    if (a.isInf()) return a;

    // a = R * 2^(2k) with the 128-bit integer R = significand * 2^63 or * 2^64, chosen so that the
    // power of two is even; then sqrt(a) = sqrt(R) * 2^k with sqrt(R) in [2^63, 2^64).
    const std::int64_t scale = std::int64_t(a.m_exponent) - 63;
    const int shift = ((scale - 63) % 2 == 0) ? 63 : 64;
    const std::uint64_t rHi = shift == 64 ? a.m_significand : a.m_significand >> 1;
    const std::uint64_t rLo = shift == 64 ? 0 : a.m_significand << 63;
    const std::int64_t k = (scale - shift) / 2;

    // s = floor(sqrt(R)): an estimate in double (within 2^12), the remainder R - s^2 computed exactly,
    // one correction (R - s^2) / 2s estimated in double, then at most a few steps by one.
    const double estimate = std::sqrt(double(rHi) * 0x1p64 + double(rLo));
    std::uint64_t s = estimate >= 0x1p64 ? ~std::uint64_t(0) : std::uint64_t(estimate);
    if (s < (std::uint64_t(1) << 63)) s = std::uint64_t(1) << 63;
    {
        const S128 r = minus(U128{rHi, rLo}, multiply64(s, s));
        const std::int64_t c = std::int64_t(toDouble(r) / (2.0 * double(s)));
        if (c > 0) s = ~s < std::uint64_t(c) ? ~std::uint64_t(0) : s + std::uint64_t(c);
        else s -= std::uint64_t(-c);
    }
    const auto square = [](std::uint64_t x) { return multiply64(x, x); };
    const auto above = [](U128 x, std::uint64_t hi, std::uint64_t lo) {
        return x.hi > hi || (x.hi == hi && x.lo > lo);
    };
    while (above(square(s), rHi, rLo)) --s;
    while (s != ~std::uint64_t(0) && !above(square(s + 1), rHi, rLo)) ++s;
    // R - s^2 is the remainder; the square root is never exactly halfway, so the rounding is up when
    // (s + 1/2)^2 < R, that is when R - s^2 > s.
    const U128 sq = square(s);
    const std::uint64_t remLo = rLo - sq.lo;
    const std::uint64_t remHi = rHi - sq.hi - std::uint64_t(rLo < sq.lo);
    const bool up = remHi != 0 || remLo > s;
    const bool exact = remHi == 0 && remLo == 0;
    return rounded(false, std::int32_t(k + 63), {s, (up ? std::uint64_t(1) << 63 : 0) | std::uint64_t(up || !exact)});
}

SPECTRA_SOFT_INLINE constexpr SoftExtended SoftExtended::rint(const SoftExtended& a) {
    if (a.isNaN() || a.isInf() || a.isZero() || a.m_exponent >= 63) return a;
    if (a.m_exponent < -1) return zero(a.m_negative);  // below one half
    const int shift = 63 - a.m_exponent;                 // 1..64 bits below the units
    std::uint64_t q = shift == 64 ? 0 : a.m_significand >> shift;
    const std::uint64_t rest = shift == 64 ? a.m_significand : a.m_significand << (64 - shift);
    if ((rest >> 63) != 0 && ((rest << 1) != 0 || (q & 1))) ++q;
    return q == 0 ? zero(a.m_negative) : fromMagnitude(a.m_negative, q);
}

SPECTRA_SOFT_INLINE constexpr std::int64_t SoftExtended::nearestHeld62(const SoftExtended& a) {
    constexpr std::int64_t kLimit = std::int64_t(1) << 62;
    if (a.m_class == Class::Finite && a.m_exponent < 62) {
        if (a.m_exponent < -1) return 0;      // below one half, zero included
        const int shift = 63 - a.m_exponent;  // 2..64 bits below the units
        std::uint64_t q = shift == 64 ? 0 : a.m_significand >> shift;
        const std::uint64_t rest = shift == 64 ? a.m_significand : a.m_significand << (64 - shift);
        if ((rest >> 63) != 0 && ((rest << 1) != 0 || (q & 1))) ++q;  // at most 2^62
        return a.m_negative ? -std::int64_t(q) : std::int64_t(q);
    }
    return a.m_class == Class::NaN || a.m_negative ? -kLimit : kLimit;
}

// Mixed arithmetic with built-in numbers: the number is converted first (exactly, for float, double and
// integers; long double rounds to 64 bits, as an x87 load would have rounded the literal). Templates, so
// that these win over the built-in operators that the conversion to long double would otherwise offer.
template <typename T>
concept SoftExtendedOperand = std::is_arithmetic_v<T>;

#define SPECTRA_SOFT_EXTENDED_MIXED(op, result)                                                  \
    template <SoftExtendedOperand T>                                                             \
    constexpr result operator op(const SoftExtended& a, T b) { return a op SoftExtended(b); }   \
    template <SoftExtendedOperand T>                                                             \
    constexpr result operator op(T a, const SoftExtended& b) { return SoftExtended(a) op b; }
SPECTRA_SOFT_EXTENDED_MIXED(+, SoftExtended)
SPECTRA_SOFT_EXTENDED_MIXED(-, SoftExtended)
SPECTRA_SOFT_EXTENDED_MIXED(*, SoftExtended)
SPECTRA_SOFT_EXTENDED_MIXED(/, SoftExtended)
SPECTRA_SOFT_EXTENDED_MIXED(==, bool)
SPECTRA_SOFT_EXTENDED_MIXED(!=, bool)
SPECTRA_SOFT_EXTENDED_MIXED(<, bool)
SPECTRA_SOFT_EXTENDED_MIXED(>, bool)
SPECTRA_SOFT_EXTENDED_MIXED(<=, bool)
SPECTRA_SOFT_EXTENDED_MIXED(>=, bool)
#undef SPECTRA_SOFT_EXTENDED_MIXED

}  // namespace spectra

#undef SPECTRA_SOFT_INLINE
