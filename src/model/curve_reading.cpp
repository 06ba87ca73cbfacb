// The curve read from the pixels: its height column by column, and the steep stretches and peaks in it.
#include "model/curve_reading.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {

// A plot's origin: the cursor at offset 0 stands on column 10; the x axis lies on row H - 11 and the top
// of the y axis on row 10.
constexpr int kOriginColumn = 10;
constexpr int kAxisAboveBottom = 11;
constexpr int kAxisTop = 10;

// A steep stretch: consecutive steep steps of one sign, over the offsets first..last.
struct Run {
    int sign;  // +1 rising, -1 falling
    int first;
    int last;
};

}  // namespace

CurveReading::CurveReading(const spectra::Bitmap& plot, int maxOffset, CurveStart start) {
    const int count = std::max(0, maxOffset + 1);
    const int axisRow = plot.height() - kAxisAboveBottom;
    m_plotHeight = std::max(1, axisRow - kAxisTop);
    m_heights.assign(std::size_t(count), std::nullopt);
    // The lowest curve pixel of each column as well: a column that holds a vertical stroke is where a jump
    // stands.
    std::vector<int> lowest(std::size_t(count), 0);
    // Whether a column's curve runs off the top of the bitmap: a curve that enters or leaves the picture
    // there comes from above, not from the axis.
    std::vector<bool> clipped(std::size_t(count), false);
    for (int offset = 0; offset < count; ++offset) {
        const int x = offset + kOriginColumn;
        if (x < 0 || x >= plot.width()) continue;
        for (int y = 0; y < plot.height(); ++y) {
            if (plot.pixel(x, y) != spectra::kRed) continue;
            if (!m_heights[std::size_t(offset)]) {
                m_heights[std::size_t(offset)] = axisRow - y;
                clipped[std::size_t(offset)] = y == 0;
            }
            lowest[std::size_t(offset)] = axisRow - y;
        }
    }
    const auto drawn = [&](int offset) { return offset >= 0 && offset < count && m_heights[std::size_t(offset)]; };
    const auto extent = [&](int offset) { return *m_heights[std::size_t(offset)] - lowest[std::size_t(offset)]; };

    // The steep steps, gathered into runs of one sign. A curve that begins with a vertical stroke of its
    // own column rises steeply there (falls, when it comes in from above the picture); one that ends so
    // falls (rises, when it leaves over the top).
    std::vector<Run> runs;
    const auto add = [&](int sign, int first, int last) {
        if (!runs.empty() && runs.back().sign == sign && runs.back().last >= first)
            runs.back().last = std::max(runs.back().last, last);
        else
            runs.push_back({sign, first, last});
    };
    for (int offset = 0; offset < count; ++offset) {
        if (!drawn(offset)) continue;
        // A stroke that runs off the top without reaching down to the axis comes from above.
        const int stroke = clipped[std::size_t(offset)] && lowest[std::size_t(offset)] > kSteepPixels ? -1 : +1;
        if (!drawn(offset - 1) && extent(offset) >= kSteepPixels) add(stroke, offset, offset);
        if (drawn(offset + 1)) {
            const int step = *m_heights[std::size_t(offset + 1)] - *m_heights[std::size_t(offset)];
            if (step >= kSteepPixels) add(+1, offset, offset + 1);
            if (step <= -kSteepPixels) add(-1, offset, offset + 1);
        } else if (extent(offset) >= kSteepPixels) {
            add(-stroke, offset, offset);
        }
    }

    // A steep rise and the steep fall right after it, fewer than kSteepPixels columns apart, make one
    // peak, which stands at its highest column. Any other run is a jump, which stands at the column of the
    // longest vertical stroke in it.
    const auto highest = [&](int first, int last) {
        int best = first;
        for (int o = first; o <= last; ++o)
            if (*m_heights[std::size_t(o)] > *m_heights[std::size_t(best)]) best = o;
        return best;
    };
    const auto steepest = [&](int first, int last) {
        int best = first;
        for (int o = first; o <= last; ++o)
            if (extent(o) > extent(best)) best = o;
        return best;
    };
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        CurvePlace place;
        if (run.sign > 0 && i + 1 < runs.size() && runs[i + 1].sign < 0 &&
            runs[i + 1].first - run.last < kSteepPixels) {
            const Run& fall = runs[++i];
            place = {highest(run.first, fall.last), CurveFeature::Peak, run.first, fall.last};
        } else {
            place = {steepest(run.first, run.last), run.sign > 0 ? CurveFeature::SteepRise : CurveFeature::SteepFall,
                     run.first, run.last};
        }
        // Stops go strictly left to right.
        if (m_places.empty() || place.stop > m_places.back().stop) m_places.push_back(place);
    }

    // The short-wave limit: the first column of the curve, when that lies right of the y axis. A jump or
    // peak standing on that column is the limit; any other place keeps its own stop.
    if (start == CurveStart::AtLimit) {
        int first = 0;
        while (first < count && !drawn(first)) ++first;
        if (first > 0 && first < count) {
            if (!m_places.empty() && m_places.front().stop == first) {
                m_places.front().kind = CurveFeature::Limit;
            } else {
                m_places.insert(m_places.begin(), {first, CurveFeature::Limit, first, first});
            }
        }
    }
}

std::optional<int> CurveReading::height(int offset) const {
    if (offset < 0 || offset >= offsets()) return std::nullopt;
    return m_heights[std::size_t(offset)];
}

std::optional<int> CurveReading::heightPercent(int offset) const {
    const std::optional<int> h = height(offset);
    if (!h) return std::nullopt;
    const int clamped = std::clamp(*h, 0, m_plotHeight);
    return int(std::lround(100.0 * clamped / m_plotHeight));
}

CurveFeature CurveReading::featureAt(int offset) const {
    CurveFeature found = CurveFeature::None;
    for (const CurvePlace& place : m_places) {
        if (place.stop == offset) return place.kind;
        if (found == CurveFeature::None && place.first <= offset && offset <= place.last) found = place.kind;
    }
    return found;
}

std::optional<int> CurveReading::next(int offset) const {
    for (const CurvePlace& place : m_places)
        if (place.stop > offset) return place.stop;
    return std::nullopt;
}

std::optional<int> CurveReading::previous(int offset) const {
    for (auto it = m_places.rbegin(); it != m_places.rend(); ++it)
        if (it->stop < offset) return it->stop;
    return std::nullopt;
}

double toneFrequency(int percent) {
    const double share = std::clamp(percent, 0, 100) / 100.0;
    return kLowestTone * std::pow(kHighestTone / kLowestTone, share);
}

std::vector<std::int16_t> toneSamples(const std::vector<Tone>& tones, int sampleRate) {
    std::vector<std::int16_t> samples;
    if (sampleRate < 1) return samples;
    constexpr double kAmplitude = 0.2 * 32767;
    constexpr double kFadeSeconds = 0.005;
    constexpr double kTwoPi = 6.283185307179586;
    for (const Tone& tone : tones) {
        const long count = std::lround(std::clamp(tone.seconds, 0.0, 60.0) * sampleRate);
        const double fade = std::min(kFadeSeconds * sampleRate, count / 4.0);
        for (long i = 0; i < count; ++i) {
            if (tone.frequency <= 0) {
                samples.push_back(0);
                continue;
            }
            const double envelope = fade > 0 ? std::min({1.0, i / fade, (count - 1 - i) / fade}) : 1.0;
            samples.push_back(std::int16_t(
                std::lround(kAmplitude * envelope * std::sin(kTwoPi * tone.frequency * double(i) / sampleRate))));
        }
    }
    return samples;
}

}  // namespace model
