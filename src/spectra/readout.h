// The wavelength readout: a value rounded to P significant digits or to 3 decimals, whichever is
// coarser, and always written with three decimals (or in E-form when it has more than P integer digits).
#pragma once

#include <string>
#include <string_view>

namespace spectra {

// significantDigits is 3 for the main readout and 5 for the zoom readout (any other int is taken as the
// nearest of 1..100); decimalSeparator is the user's (a comma under Russian regional settings, a point
// under English ones).
std::string FormatReadout(long double value, int significantDigits, std::string_view decimalSeparator);

}  // namespace spectra
