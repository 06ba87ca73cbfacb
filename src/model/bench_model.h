// The bench without its window: the state of the main window, one operation for each of its handlers,
// and everything a face shows. Plain C++: the Qt window and the web page both drive it.
//
// How a face uses it
//   model::BenchModel bench;
//   bench.setDecimalSeparator(",");                  // the user's, before the first readout
//   bench.FormCreate({384, 355}, {181, 355});        // the image controls' sizes; reseeds, fills the list
//   bench.writeChoice(model::chooseWork(1));      // what choosing the second work writes
//   bench.FormShow("-1");                            // the first command-line argument, "" when none
//   then, for the user's actions:
//     bench.cbElementsChange(entry)      the user selects list entry `entry` (0-based)
//     bench.selectEntry(entry)           the list's selection set by code: no handler runs
//     bench.bbGoClick()                  "Получить"
//     bench.scbMainScroll(position)      every scroll notification of the main cursor's bar
//     bench.bbZoomClick()                "Увеличить"
//     bench.scbZoomScroll(position)      every scroll notification of the zoom cursor's bar
//     bench.chooseType(index)            the user clicks item 0 or 1 of the type selector
//     bench.setTypeIndex(index)          code sets the type selector to 0 or 1 (the work chooser, the
//                                        command line); runs rg_TypeClick when the selection changes
//     bench.Voltage_TrackChange(position) every change of the voltage track bar (0..10)
//     bench.nextPlace(range), previousPlace(range)   the feature keys on a cursor: to the next (previous)
//                                        place where its plot's curve jumps or peaks
//     bench.toggleSound(), playSpectrum(range)   the sound switch, and the whole plot heard left to right
//   the sound option of the command line (sound=on) before the window is shown: setSoundOption(value)
//   and after each operation it shows:
//     bench.view()                       texts, selections, ranges, enabled and visible state (BenchView)
//     bench.graphics(), bench.zoom()     the two plot bitmaps (spectra::Bitmap, 0xffRRGGBB words);
//                                        revision() grows with every change of their pixels
//     bench.takeTones()                  the tones to play now (none while the sound is off)
//
// Operations never fail and never break on odd arguments: positions are held to their control's range,
// an unknown entry or type index is ignored, and a control that is disabled does nothing, as a disabled
// control in a window cannot be used. All texts are UTF-8.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/curve_reading.h"
#include "model/plot_kinds.h"
#include "model/plot_pane.h"
#include "spectra/plots.h"

namespace model {

// What the main window shows, control by control.
struct BenchView {
    // rg_Type: the spectrum type, 0 absorption, 1 emission, and whether the selector is shown.
    int typeIndex = 0;
    bool typeSelectorVisible = true;
    // cbElements: the sorted entries and the selected one (-1 before FormCreate).
    std::vector<std::string> entries;
    int entry = -1;
    // bbZoom, "Увеличить".
    bool zoomEnabled = false;
    // GroupBox3 with Voltage_Track and Voltage_lb.
    bool voltageGroupVisible = false;
    int voltagePosition = 0;
    std::string voltageLabel;
    // st_WaveLength and stTitle, and what a screen reader says for each (the readout with its quantity
    // and unit; the plot named by its title).
    std::string readout = "0";
    std::string readoutName;
    std::string title;
    std::string plotName;
    // The hint of imGraphics: short part, "|", long part.
    std::string plotHint;
    // scbMain and scbZoom: range 0..maximum, position, enabled.
    int mainBarMaximum = 0;
    int mainBarPosition = 0;
    bool mainBarEnabled = false;
    int zoomBarMaximum = 0;
    int zoomBarPosition = 0;
    bool zoomBarEnabled = false;
    // The caption pictures: imX (wavelength) and the y axis's caption of the plot shown, the plot kind's
    // (imY, the absorption coefficient; imY2, the spectral density); empty before a plot.
    bool xCaptionVisible = false;
    std::string yCaption;
    // What a screen reader says of each cursor's place: the reading under it and what the plot's curve
    // does there ("λ = 0.091 Å, curve at 37 % of the height, steep fall"); empty before its plot.
    std::string mainCursorText;
    std::string zoomCursorText;
    // The zoomed plot's name once it shows a plot ("Zoomed spectrum of Ba around 0.860 Å"), and what each
    // plot's axes span; empty descriptions before a plot.
    std::string zoomName;
    std::string plotDescription;
    std::string zoomDescription;
    // The sound: each cursor move heard as a tone whose pitch follows the curve. Off at start.
    bool soundOn = false;
};

// What a later session needs to set the bench up as the student left it (a learning system keeps it between
// sessions): the element selected in the list as its row of the element table (0: the hidden sample's
// entry), the spectrum type, the voltage track's position, the hidden sample as drawn now and the one last
// plotted, each as its seed (model/sample_seed.h: a number that names the sample only through the model,
// so that stored data gives no answer away; 0: none yet).
struct BenchState {
    int element = 0;
    int type = 0;
    int voltagePosition = 0;
    int unknown = 0;
    int plottedUnknown = 0;
    friend bool operator==(const BenchState&, const BenchState&) = default;
};

// What choosing a work writes into the bench: its spectrum type (0 absorption, 1 emission) and whether
// the spectrum-type selector is hidden for the rest of the run.
struct WorkChoice {
    int spectrumType;
    bool hideTypeSelector;
};

// What the readout shows a reading of: the plot of the cursor last moved (full range or zoom), its
// element's row of the element table (0: the hidden sample's entry), spectrum type and voltage position.
struct ReadoutSource {
    PlotRange range = PlotRange::Full;
    int element = 0;
    int type = 0;
    int voltagePosition = 0;
    friend bool operator==(const ReadoutSource&, const ReadoutSource&) = default;
};

class BenchModel {
public:
    // The list entry of the hidden sample, and the plot hints of the two spectrum types (catalogue texts).
    static const std::string& unknownEntry();
    static const std::string& absorptionHint();
    static const std::string& emissionHint();
    static constexpr int kVoltagePositions = 11;  // track positions 0..10
    // The keys of a focused cursor, as a screen reader names them (the page's aria-keyshortcuts): the next
    // and the previous place where the curve jumps or peaks, the sound switch, the whole plot heard.
    static constexpr std::string_view kCursorKeyShortcuts = "] [ \\ '";
    // What the keys do, in words (catalogue text).
    static const std::string& cursorKeys();
    // The tone of a cursor move, and the time in which playSpectrum sweeps a whole plot.
    static constexpr double kMoveToneSeconds = 0.12;
    static constexpr double kSweepSeconds = 3.0;
    static constexpr int kStartVoltage = 11000;   // V, the tube voltage at start (track position 0)

    BenchModel();

    // The decimal separator of the readouts: the user's (a comma under Russian settings). "." at start.
    void setDecimalSeparator(std::string separator) { m_separator = std::move(separator); }

    // ---- The handlers, each with the effects of its namesake, in the same order ----

    // Reseeds the random source, sets both bars' ranges from the image widths, fills and sorts the list,
    // selects its first entry, makes both bitmaps white at the images' sizes, Voltage 11000, cursors 0.
    void FormCreate(ImageSize graphics, ImageSize zoom);
    // The first command-line argument: "-1" selects the emission type and hides the selector, "-12" the
    // absorption type; anything else changes nothing.
    void FormShow(std::string_view firstArgument);
    // The user selected list entry `entry`: it becomes the selection, then the handler runs.
    void cbElementsChange(int entry);
    void bbGoClick();
    void scbMainScroll(int position);
    // The main bar's position whose cursor stands nearest to column `column` of the main plot (a tap on
    // the plot places the cursor there).
    int mainCursorAt(int column) const;
    void bbZoomClick();
    void scbZoomScroll(int position);
    // The same for the zoom bar and column `column` of the zoomed plot.
    int zoomCursorAt(int column) const;
    // The handler of the type selector; it reads the selection. setTypeIndex runs it when due.
    void rg_TypeClick();
    // The user clicked item `index` of the type selector: setTypeIndex, unless the selector is hidden. (A
    // face whose selector runs its handler for code's writes as well calls setTypeIndex instead.)
    void chooseType(int index);
    void Voltage_TrackChange(int position);

    // ---- The keys of a focused cursor (of the full-range plot or of the zoom) ----

    // Moves the cursor to the next (previous) place where its plot's curve jumps or peaks, as its scroll
    // bar's handler would; nothing when there is none that way or the bar is disabled.
    void nextPlace(PlotRange range);
    void previousPlace(PlotRange range);
    // Switches the sound on or off.
    void toggleSound();
    void setSound(bool on);
    // The command line's sound option: "on" switches the sound on; any other value leaves it off.
    void setSoundOption(std::string_view value);
    // With the sound on, the whole plot heard from left to right, one tone per cursor place (a rest where
    // no curve shows), in kSweepSeconds; nothing before the plot.
    void playSpectrum(PlotRange range);
    // The tones due since the last call, in order; with the sound on, one per cursor move (none where the
    // cursor stands on no curve).
    std::vector<Tone> takeTones();

    // ---- Writes into the controls that are not the user's actions ----

    // Sets the list's selection without running its handler, as code setting a list's selection does.
    void selectEntry(int entry);
    // Sets the type selector to `index` (0 or 1); if that changes the selection, rg_TypeClick runs.
    // Code may set it while the selector is hidden; the user's clicks go through chooseType.
    void setTypeIndex(int index);
    // Hides the type selector for the rest of the run.
    void hideTypeSelector();
    // What choosing a work writes: the type (as code sets it, running rg_TypeClick when it changes), then
    // the selector hidden if the choice says so.
    void writeChoice(const WorkChoice& choice);
    // Sets the list's selection, the type (as code does, running rg_TypeClick when it changes), the voltage
    // and the hidden sample as `state` has them, after FormCreate; the plots stay blank until "Получить".
    // A state that no run could have left (a row, type, position or hidden sample out of its range) is
    // refused: false, and nothing changes.
    bool restore(const BenchState& state);

    // ---- Outputs ----

    const BenchView& view() const { return m_view; }
    const PlotBitmap& graphics() const { return m_main.bitmap(); }
    const PlotBitmap& zoom() const { return m_zoomPane.bitmap(); }
    // The two plot panes: the full-range plot and its zoom.
    const PlotPane& pane(PlotRange range) const { return range == PlotRange::Full ? m_main : m_zoomPane; }
    // The curves of the two plots as read from their pixels when they were drawn.
    const CurveReading& curve(PlotRange range) const { return pane(range).curve(); }
    // The scale of the last plot that succeeded in each pane; none before it. The cursors read by the
    // full-range one, whatever type is selected now.
    const std::optional<spectra::PlotScale>& scale(PlotRange range) const { return pane(range).scale(); }

    // The window's state variables.
    std::uint16_t CursorX() const { return m_main.cursor(); }
    std::uint16_t ZoomCursorX() const { return m_zoomPane.cursor(); }
    std::uint8_t UnknownElement() const { return m_unknownElement; }
    std::int32_t Voltage() const { return m_voltage; }
    // The hidden sample of the last plot made with the hidden sample's entry selected ("Получить" with
    // "Неизвестный"): the one the student has seen; 0 before any.
    std::uint8_t PlottedUnknown() const { return m_plottedUnknown; }
    BenchState state() const;
    // What the readout shows now a reading of; nullopt before the first plot.
    const std::optional<ReadoutSource>& readoutSource() const { return m_readoutSource; }
    // Whether `element` (a row of the element table) is one of the hidden samples, and the first of them.
    static bool isHiddenSample(int element);
    static int firstHiddenSample();
    static int hiddenSampleCount();

private:
    // The kind of plot of the type selected now, over the full range or zoomed.
    const PlotKind& kind(PlotRange range) const;
    const std::string& entryText() const;
    // The row of the element table that the selected entry stands for: 0 for the hidden sample's entry,
    // -1 with none selected.
    int entryElement() const;
    bool hiddenSampleSelected() const;
    std::uint8_t currentElement() const;
    long double cursorWavelength() const;
    long double cursorWavelength(int offset) const;
    std::string readout(long double wavelength, int significantDigits) const;
    void setReadout(std::string text);
    long double zoomCursorWavelength() const;
    // The readout of the cursor of `range` where it stands now: three decimals on the full range, five on
    // the zoom.
    std::string reading(PlotRange range) const;
    PlotPane& pane(PlotRange range) { return range == PlotRange::Full ? m_main : m_zoomPane; }
    // A scroll notification of the bar of `range`: the cursor moved, the readout, the texts and the tone.
    void scroll(PlotRange range, int position);
    // The bars' ranges, positions and enabled states as the panes have them.
    void showBars();
    // The cursors' texts from their readings and the curves under them.
    void describeCursors();
    // One tone for the cursor of `range` where it stands now, when the sound is on.
    void soundCursor(PlotRange range);
    // Draws the hidden sample anew (one draw of the random source) and its seed.
    void drawUnknown();

    BenchView m_view;
    // Beside each entry of the list (m_view.entries), the row of the element table it stands for.
    std::vector<int> m_entryElements;
    PlotPane m_main;
    PlotPane m_zoomPane;
    std::string m_separator = ".";
    std::uint8_t m_unknownElement = 0;
    std::uint8_t m_plottedUnknown = 0;
    std::uint32_t m_unknownSeed = 0;   // the seeds of the two (BenchState)
    std::uint32_t m_plottedSeed = 0;
    std::int32_t m_voltage = 0;
    std::vector<Tone> m_tones;
    // The plots' sources, and the one the readout shows.
    ReadoutSource plotSource(PlotRange range) const;
    std::optional<ReadoutSource> m_mainSource, m_zoomSource, m_readoutSource;
};

}  // namespace model
