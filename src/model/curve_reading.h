// What the curve of a plot does under each place of its cursor, read from the plotted pixels as a sighted
// student reads it: how high the curve stands in that column, and where it jumps or peaks. Only the
// picture counts (never the element's table), so a hidden sample stays hidden and a line that the plot
// does not show is not found.
//
//   const model::CurveReading curve(bitmap, 364);   // after the plot is drawn, before its cursor is
//   curve.heightPercent(100);                        // 37: the curve at 37 % of the plot's height
//   curve.next(100);                                 // the next cursor offset where it jumps or peaks
//   curve.featureAt(curve.next(100));                // CurveFeature::SteepFall
//   model::CurveReading(emission, 364, model::CurveStart::AtLimit).next(-1);   // the short-wave limit
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "spectra/canvas.h"

namespace model {

// The one threshold of the reading: a step of the curve's height between neighbouring columns of at
// least this many pixels is steep, and a steep rise followed by a steep fall fewer than this many columns
// later is one peak. On the absorption plots it lies above every step between edges (at most 2 pixels)
// and at or below the larger part of every edge, also of one that the pixels split over two columns; on
// the emission plots the lines rise by more, and so does the continuum where the eye too sees it climb
// or drop steeply (near the short-wave limit at high voltages).
inline constexpr int kSteepPixels = 3;

// What the curve does at a place: nothing remarkable, a steep rise, a steep fall, a peak, or the
// short-wave limit where the curve of an emission plot begins.
enum class CurveFeature { None, SteepRise, SteepFall, Peak, Limit };

// Where the curve of a plot begins. Open: wherever its first point falls, nothing to find there (an
// absorption plot, whose range the curve fills). AtLimit: a curve that begins right of the y axis begins
// at the spectrum's short-wave limit (an emission plot: a tube voltage V gives no wavelength below
// 12398.5 / V angstrom), which is a place of its own, whatever the curve does there; one that begins at
// the y axis comes in from a range left of the plot's (a zoom past the limit), and has none.
enum class CurveStart { Open, AtLimit };

// One place where the curve jumps or peaks: the cursor offset a feature key stops at, and the offsets
// over which the steep stretch lies (first..last, the stop among them).
struct CurvePlace {
    int stop = 0;
    CurveFeature kind = CurveFeature::None;
    int first = 0;
    int last = 0;
    friend bool operator==(const CurvePlace&, const CurvePlace&) = default;
};

class CurveReading {
public:
    // Nothing plotted: no curve anywhere, no places.
    CurveReading() = default;
    // Reads the curve (its red pixels) of a plot bitmap in the columns of the cursor offsets 0..maxOffset
    // (offset o stands on column o + 10, where a cursor at o is drawn). Call it before the cursor is drawn:
    // the cursor's XOR line changes the colour of the curve in its column.
    CurveReading(const spectra::Bitmap& plot, int maxOffset, CurveStart start = CurveStart::Open);

    // The height of the curve's highest pixel above the x axis at cursor offset `offset`, in pixels;
    // nullopt where the column shows no curve (or the offset is outside the range).
    std::optional<int> height(int offset) const;
    // That height as a whole percentage (0..100) of the plot's height, from the x axis to the top of the y
    // axis; nullopt where there is no curve.
    std::optional<int> heightPercent(int offset) const;
    // The places where the curve jumps or peaks, left to right.
    const std::vector<CurvePlace>& places() const { return m_places; }
    // What the curve does at `offset`: the feature whose steep stretch holds it, else None.
    CurveFeature featureAt(int offset) const;
    // The stop of the first place right of `offset`, or of the last place left of it; nullopt when none.
    std::optional<int> next(int offset) const;
    std::optional<int> previous(int offset) const;

    // The number of cursor offsets read (maxOffset + 1), and the plot's height in pixels (x axis to the
    // top of the y axis).
    int offsets() const { return int(m_heights.size()); }
    int plotHeight() const { return m_plotHeight; }

private:
    std::vector<std::optional<int>> m_heights;
    std::vector<CurvePlace> m_places;
    int m_plotHeight = 0;
};

// The pitch of a tone for the curve at `percent` % of the plot's height: from kLowestTone at the x axis
// to kHighestTone (two octaves up) at the top, rising evenly on the musical scale.
inline constexpr double kLowestTone = 220.0;
inline constexpr double kHighestTone = 880.0;
double toneFrequency(int percent);

// A tone to play: its pitch in Hz (0: a rest of that length) and its length in seconds.
struct Tone {
    double frequency = 0;
    double seconds = 0;
    friend bool operator==(const Tone&, const Tone&) = default;
};

// The tones as sound for a player that takes samples: one channel of signed 16-bit samples at
// `sampleRate` per second, each tone a sine wave faded in and out over a few milliseconds so that it does
// not click, each rest silence. Nothing for a rate below 1.
std::vector<std::int16_t> toneSamples(const std::vector<Tone>& tones, int sampleRate);

}  // namespace model
