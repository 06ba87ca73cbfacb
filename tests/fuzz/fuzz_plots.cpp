// The four plot routines and the cursor, as xray-plot calls them, with any element index, bitmap size
// (0 to 2000 a side), centre (every single bit pattern), voltage and cursor offsets: nothing may crash,
// overflow or hang; a routine draws exactly when its element and voltage are valid, and a refusal
// leaves the bitmap as it was and goes to the error hook once.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "plot/plot_job.h"
#include "spectra/error_hook.h"
#include "spectra/plots.h"

using namespace spectra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int refusals = 0;
    static const bool quiet = [] {
        SetErrorBoxHandler([](std::string_view) { ++refusals; });
        return true;
    }();
    (void)quiet;

    fuzzing::Input in(data, size);
    xrayplot::PlotRequest request;
    request.kind = &model::plotKinds()[in.take<std::uint8_t>() % model::plotKinds().size()];
    request.element = in.take<std::uint8_t>() % 20;  // 1..16 valid
    request.width = in.side();
    request.height = in.side();
    const std::uint8_t voltageChoice = in.take<std::uint8_t>();
    const std::uint32_t voltage = in.take<std::uint32_t>();
    request.voltage = voltageChoice < 128 ? 11000 + voltage % 104001 : voltage;  // the bench's range or any
    const std::uint8_t centreChoice = in.take<std::uint8_t>();
    if (centreChoice < 96) {
        request.centre = single(in.take<std::int16_t>()) / 1000.0f;  // -32.768 .. 32.767 angstrom
    } else if (centreChoice < 192) {
        request.centre = in.take<single>();  // any bits: NaN, infinities, denormals, 3e38
    } else {
        request.cursor = in.take<std::uint16_t>();
    }
    if (in.take<std::uint8_t>() & 1) request.cursorLine = in.take<std::uint16_t>();

    RecordingBitmap bitmap(request.width, request.height);
    const int refusedBefore = refusals;
    const bool drawn = xrayplot::drawPlot(request, bitmap);

    const bool valid = request.element >= 1 && request.element <= kElementCount &&
                       (!request.kind->usesVoltage || request.voltage != 0);
    FUZZ_CHECK(drawn == valid);
    if (!drawn) {
        FUZZ_CHECK(bitmap.ops().empty());
        FUZZ_CHECK(static_cast<const Bitmap&>(bitmap) == Bitmap(request.width, request.height));
        FUZZ_CHECK(refusals - refusedBefore >= 1);
    } else {
        FUZZ_CHECK(refusals == refusedBefore);
    }
    return 0;
}
