// The readout format works on the value's decimal expansion to 18 significant digits, so that what the
// student reads does not depend on the binary noise below them.
#include "spectra/readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace spectra {
namespace {

constexpr int kExpansionDigits = 18;
constexpr int kDecimals = 3;
// Far beyond any readout, and small enough that the place arithmetic below cannot overflow.
constexpr int kMaxSignificantDigits = 100;

}  // namespace

std::string FormatReadout(long double value, int significantDigits, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    significantDigits = std::clamp(significantDigits, 1, kMaxSignificantDigits);

    // d.ddddddddddddddddde+X: 18 significant digits and the exponent of the first one.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", kExpansionDigits - 1, value);
    const bool negative = buf[0] == '-';
    const char* s = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *s != 'e'; ++s)
        if (*s != '.') digits += *s;
    int exponent = std::atoi(s + 1);  // value = 0.d1d2... x 10^(exponent + 1)

    // Keep the digits down to the place u = max(10^(exponent - P + 1), 10^-3); halves go up in magnitude.
    const int lastPlace = std::max(exponent - significantDigits + 1, -kDecimals);
    int keep = exponent - lastPlace + 1;  // digits of the expansion that stay
    bool roundUp = false;
    if (keep < 0) {
        digits.clear();
        keep = 0;
    } else {
        roundUp = keep < int(digits.size()) && digits[keep] >= '5';
        digits.resize(std::min<std::size_t>(digits.size(), std::size_t(keep)));
        digits.append(std::size_t(keep) - digits.size(), '0');
    }
    if (roundUp) {
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');  // a carry out of the first digit: 999.6 -> 1000
            ++exponent;
        }
    }
    if (digits.find_first_not_of('0') == std::string::npos) {
        std::string zero = "0";
        zero += decimalSeparator;
        zero += "000";
        return zero;
    }

    // digits now spell the rounded magnitude: its first digit has place `exponent`, its last `lastPlace`.
    const int integerDigits = exponent + 1;
    std::string out = negative ? "-" : "";
    if (integerDigits <= significantDigits) {
        // Fixed form: the integer part ("0" when there is none), the separator, exactly three decimals.
        std::string all = digits;                             // places exponent .. lastPlace
        all.append(std::size_t(lastPlace + kDecimals), '0');  // down to place -3
        if (integerDigits <= 0) all.insert(0, std::size_t(1 - integerDigits), '0');
        const std::size_t intLen = all.size() - kDecimals;
        out += all.substr(0, intLen);
        out += decimalSeparator;
        out += all.substr(intLen);
        return out;
    }
    // E-form: the first digit, the other significant digits if any, "E", the exponent with >= 3 digits.
    const std::size_t lastNonZero = digits.find_last_not_of('0');
    out += digits[0];
    if (lastNonZero > 0) {
        out += decimalSeparator;
        out += digits.substr(1, lastNonZero);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%s%03d", exponent < 0 ? "-" : "", std::abs(exponent));
    return out + exp;
}

}  // namespace spectra
