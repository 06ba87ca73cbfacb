// Replays a user's actions on the bench model, as the web page hands them over, and writes what the
// window then shows: the two plot bitmaps in a canvas's byte order (R, G, B, A) and the view's texts.
// The page's browser test performs the same actions through the page and compares its canvases with
// these bitmaps byte for byte.
//
//   bench_steps OUT_DIR [ACTION...]
//     separator:S   the decimal separator of the readouts (before any other action)
//     arg:A         FormShow with first argument A (without it, FormShow("") runs before the actions)
//     entry:N       the user selects list entry N        go      "Получить"
//     main:P        the main cursor's bar reports P      zoom    "Увеличить"
//     zoomcursor:P  the zoom cursor's bar reports P      type:T  the type selector set to T
//     voltage:P     the voltage track bar moved to P
//     next:R, previous:R   a cursor's feature key (R: main or zoom)     sound   the sound switch
//     play:R        the whole plot heard                                  option:sound=V   the sound option
//   writes OUT_DIR/graphics.rgba, OUT_DIR/zoom.rgba and OUT_DIR/view.txt (one "name<TAB>value" a line; the
//   line "tones" holds the pitches of the tones the last action gave, blank-separated, 0 for a rest).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/bench_model.h"

namespace {

void writeRgba(const std::string& path, const model::PlotBitmap& bitmap) {
    std::vector<unsigned char> bytes;
    const std::size_t count = std::size_t(bitmap.width()) * std::size_t(bitmap.height());
    bytes.reserve(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t w = bitmap.bits()[i];
        bytes.push_back(static_cast<unsigned char>(w >> 16));
        bytes.push_back(static_cast<unsigned char>(w >> 8));
        bytes.push_back(static_cast<unsigned char>(w));
        bytes.push_back(0xff);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

int number(const std::string& action, std::size_t colon) {
    std::size_t used = 0;
    const std::string text = action.substr(colon + 1);
    const int value = std::stoi(text, &used);
    if (used != text.size()) throw std::runtime_error("not a number in \"" + action + "\"");
    return value;
}

model::PlotRange range(const std::string& action, std::size_t colon) {
    const std::string which = action.substr(colon + 1);
    if (which == "main") return model::PlotRange::Full;
    if (which == "zoom") return model::PlotRange::Zoom;
    throw std::runtime_error("no cursor \"" + which + "\" in \"" + action + "\"");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_steps OUT_DIR [ACTION...]\n";
        return 2;
    }
    try {
        const std::string outDir = argv[1];
        model::BenchModel bench;
        std::vector<std::string> actions(argv + 2, argv + argc);
        std::size_t next = 0;
        std::vector<model::Tone> tones;
        if (next < actions.size() && actions[next].rfind("separator:", 0) == 0)
            bench.setDecimalSeparator(actions[next++].substr(10));
        bench.FormCreate({384, 355}, {181, 355});
        if (next < actions.size() && actions[next].rfind("arg:", 0) == 0)
            bench.FormShow(actions[next++].substr(4));
        else
            bench.FormShow("");
        for (; next < actions.size(); ++next) {
            const std::string& a = actions[next];
            const std::size_t colon = a.find(':');
            const std::string verb = a.substr(0, colon);
            if (a == "go") bench.bbGoClick();
            else if (a == "sound") bench.toggleSound();
            else if (a == "zoom") bench.bbZoomClick();
            else if (colon == std::string::npos) throw std::runtime_error("unknown action \"" + a + "\"");
            else if (verb == "entry") bench.cbElementsChange(number(a, colon));
            else if (verb == "main") bench.scbMainScroll(number(a, colon));
            else if (verb == "zoomcursor") bench.scbZoomScroll(number(a, colon));
            else if (verb == "type") bench.chooseType(number(a, colon));
            else if (verb == "voltage") bench.Voltage_TrackChange(number(a, colon));
            else if (verb == "next") bench.nextPlace(range(a, colon));
            else if (verb == "previous") bench.previousPlace(range(a, colon));
            else if (verb == "play") bench.playSpectrum(range(a, colon));
            else if (a == "option:sound=on" || a == "option:sound=off") bench.setSoundOption(a.substr(13));
            else throw std::runtime_error("unknown action \"" + a + "\"");
            tones = bench.takeTones();
        }
        writeRgba(outDir + "/graphics.rgba", bench.graphics());
        writeRgba(outDir + "/zoom.rgba", bench.zoom());
        const model::BenchView& v = bench.view();
        std::ofstream view(outDir + "/view.txt");
        view << "readout\t" << v.readout << "\ntitle\t" << v.title << "\nvoltageLabel\t" << v.voltageLabel
             << "\ncursor\t" << bench.CursorX() << "\nzoomCursor\t" << bench.ZoomCursorX()
             << "\nmainCursorText\t" << v.mainCursorText << "\nzoomCursorText\t" << v.zoomCursorText
             << "\nzoomName\t" << v.zoomName << "\nplotDescription\t" << v.plotDescription
             << "\nzoomDescription\t" << v.zoomDescription << "\nsoundOn\t" << v.soundOn << "\ntones\t";
        view.precision(17);
        for (std::size_t i = 0; i < tones.size(); ++i) view << (i ? " " : "") << tones[i].frequency;
        view << '\n';
        view.close();
        if (!view) throw std::runtime_error("cannot write " + outDir + "/view.txt");
    } catch (const std::exception& e) {
        std::cerr << "bench_steps: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
