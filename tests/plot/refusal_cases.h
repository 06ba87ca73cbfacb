// Every command line that xray-plot refuses, as one table: the parser's faults, those that need the file
// system, and hostile bytes. test_plot_options holds each row to parseCommandLine and checkOutputLocation
// (one line that names the fault, no control character); test_xray_plot runs the built program on each
// (status 2, the same line on standard error, nothing written).
//
// Each row runs in a folder of its own (its working directory), made by prepareFolder: `folders` first,
// then the things xray-plot must not write through or over (see prepareFolder).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plot_refusals {

// What picture.png of a row's folder holds; it must hold it still after the row has run.
inline constexpr const char* kOldPicture = "the old picture";

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* fault;  // a part of the message that points at the fault
    std::vector<std::string> folders = {};
};

inline const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> rows = {
        // The kind.
        {"nothing", {}, "не указан вид графика"},
        {"no kind", {"--element", "U", "--output", "a.png"}, "не указан вид графика"},
        {"unknown kind", {"spectrum", "--element", "U", "--output", "a.png"}, "«spectrum»"},
        {"escape and tab in the kind",
         {"absorp\x1b[2Jtion\t", "--element", "U", "--output", "a.png"},
         "«absorp\\x1b[2Jtion\\t»"},
        // The element.
        {"unknown element",
         {"absorption", "--element", "Xx", "--output", "a.png"},
         "неизвестный элемент «Xx»"},
        {"element in the wrong case",
         {"absorption", "--element", "hg", "--output", "a.png"},
         "неизвестный элемент «hg»"},
        {"element index 0", {"absorption", "--element", "0", "--output", "a.png"}, "неизвестный элемент «0»"},
        {"element index 17",
         {"emission", "--element", "17", "--output", "a.png"},
         "неизвестный элемент «17»"},
        {"empty element", {"absorption", "--element", "", "--output", "a.png"}, "неизвестный элемент «»"},
        {"line feed in the element",
         {"absorption", "--element", "Fe\nx", "--output", "a.png"},
         "неизвестный элемент «Fe\\nx»"},
        {"no element", {"absorption", "--output", "a.png"}, "не указан --element"},
        // The voltage.
        {"voltage 0",
         {"emission", "--element", "U", "--voltage", "0", "--output", "e.png"},
         "напряжение «0»"},
        {"voltage beyond 32 bits",
         {"emission", "--element", "U", "--voltage", "4294967296", "--output", "e.png"},
         "напряжение «4294967296»"},
        {"negative voltage",
         {"emission", "--element", "U", "--voltage", "-1", "--output", "e.png"},
         "напряжение «-1»"},
        {"fractional voltage",
         {"emission", "--element", "U", "--voltage", "11000.5", "--output", "e.png"},
         "напряжение «11000.5»"},
        {"atlas at voltage 0", {"atlas", "--voltage", "0", "--output", "atlas"}, "напряжение «0»"},
        // The size.
        {"width 0",
         {"absorption", "--element", "U", "--size", "0x355", "--output", "a.png"},
         "размер «0x355»"},
        {"height 0",
         {"absorption", "--element", "U", "--size", "384x0", "--output", "a.png"},
         "размер «384x0»"},
        {"width too large",
         {"absorption", "--element", "U", "--size", "10001x355", "--output", "a.png"},
         "размер «10001x355»"},
        {"height too large",
         {"absorption", "--element", "U", "--size", "384x10001", "--output", "a.svg"},
         "размер «384x10001»"},
        {"negative size",
         {"absorption", "--element", "U", "--size", "-384x355", "--output", "a.png"},
         "размер «-384x355»"},
        {"capital X in the size",
         {"absorption", "--element", "U", "--size", "384X355", "--output", "a.png"},
         "размер «384X355»"},
        {"three sides",
         {"absorption", "--element", "U", "--size", "384x355x2", "--output", "a.png"},
         "размер «384x355x2»"},
        {"bytes that are not UTF-8 in the size",
         {"absorption", "--element", "U", "--size", "\xff\xfe", "--output", "a.png"},
         "размер «\\xff\\xfe»"},
        // The centre and the cursors.
        {"centre not a number",
         {"absorption-zoom", "--element", "U", "--centre", "nan", "--output", "z.png"},
         "центр «nan»"},
        {"centre infinite",
         {"emission-zoom", "--element", "U", "--centre", "inf", "--output", "z.png"},
         "центр «inf»"},
        {"centre minus infinity",
         {"absorption-zoom", "--element", "U", "--centre", "-inf", "--output", "z.png"},
         "центр «-inf»"},
        {"centre beyond single",
         {"absorption-zoom", "--element", "U", "--centre", "1e39", "--output", "z.png"},
         "центр «1e39»"},
        {"centre below single",
         {"absorption-zoom", "--element", "U", "--centre", "-1e39", "--output", "z.png"},
         "центр «-1e39» (--centre): по модулю больше"},
        {"decimal comma in the centre",
         {"absorption-zoom", "--element", "U", "--centre", "0,86", "--output", "z.png"},
         "центр «0,86»"},
        {"C1 control character in the centre",
         {"absorption-zoom", "--element", "U", "--centre", "1\xc2\x85", "--output", "z.png"},
         "центр «1\\u0085»"},
        {"cursor beyond 16 bits",
         {"absorption-zoom", "--element", "U", "--cursor", "65536", "--output", "z.png"},
         "смещение «65536» (--cursor)"},
        {"negative cursor line",
         {"absorption", "--element", "U", "--cursor-line", "-1", "--output", "a.png"},
         "смещение «-1» (--cursor-line)"},
        {"both --centre and --cursor",
         {"absorption-zoom", "--element", "U", "--centre", "1", "--cursor", "5", "--output", "z.png"},
         "--centre и --cursor"},
        // The output.
        {"no output", {"absorption", "--element", "U"}, "не указан --output"},
        {"atlas without output", {"atlas", "--voltage", "20000"}, "не указан --output"},
        {"output neither PNG nor SVG", {"absorption", "--element", "U", "--output", "a.jpg"}, "«a.jpg»"},
        {"output without a suffix", {"absorption", "--element", "U", "--output", "a"}, "«a»"},
        {"output folder missing",
         {"absorption", "--element", "U", "--output", "missing/a.png"},
         "missing» для --output не существует"},
        {"atlas folder in a missing folder",
         {"atlas", "--output", "missing/atlas"},
         "missing» для --output не существует"},
        {"output name not UTF-8",
         {"absorption", "--element", "U", "--output", "\xff\xfe.png"},
         "«\\xff\\xfe.png» (--output): путь не в кодировке UTF-8"},
        // The bytes would be opened as text, as U+FFFD, and write into the folder of that name.
        {"output folder not UTF-8, a folder U+FFFD beside it",
         {"absorption", "--element", "U", "--output", "\xff/o.png"},
         "путь не в кодировке UTF-8",
         {"\xff", "\uFFFD"}},
        {"atlas folder not UTF-8",
         {"atlas", "--output", "atlas\xff"},
         "«atlas\\xff» (--output): путь не в кодировке UTF-8"},
        {"a file name longer than the file system allows",
         {"absorption", "--element", "U", "--output", std::string(300, 'n') + ".png"},
         "имя файла длиннее"},
        {"a dangling symbolic link",
         {"absorption", "--element", "U", "--output", "link.png"},
         "«link.png» (--output) — символическая ссылка на несуществующий файл"},
        // Only regular files are written: nothing through a link, nothing over a device, pipe or folder.
        {"a symbolic link to a file",
         {"absorption", "--element", "U", "--output", "to-picture.png"},
         "«to-picture.png» (--output) — символическая ссылка; xray-plot пишет только в обычный файл"},
        {"a symbolic link to a device",
         {"emission", "--element", "Fe", "--output", "to-null.svg"},
         "«to-null.svg» (--output) — символическая ссылка"},
        {"a symbolic link to a folder",
         {"absorption", "--element", "U", "--output", "to-folder.png"},
         "«to-folder.png» (--output) — символическая ссылка"},
        {"a named pipe", {"absorption", "--element", "U", "--output", "pipe.png"}, "«pipe.png» (--output) — не обычный файл"},
        {"a folder", {"absorption", "--element", "U", "--output", "folder.png"}, "«folder.png» (--output) — папка"},
        {"an atlas whose index is a link to a device",
         {"atlas", "--output", "old-atlas"},
         "«old-atlas/index.html» (--output) — символическая ссылка"},
        {"an atlas with a pipe for a picture",
         {"atlas", "--output", "piped-atlas/"},
         "«piped-atlas/16-Th-emission.png» (--output) — не обычный файл"},
        // Options that mean nothing for the kind asked for, and the command line's own faults.
        {"centre for a full-range plot",
         {"absorption", "--element", "U", "--centre", "1", "--output", "a.png"},
         "--centre не относится к виду absorption"},
        {"cursor for a full-range plot",
         {"emission", "--element", "U", "--cursor", "10", "--output", "a.png"},
         "--cursor не относится к виду emission"},
        {"voltage for an absorption zoom",
         {"absorption-zoom", "--element", "U", "--voltage", "20000", "--output", "a.png"},
         "--voltage не относится к виду absorption-zoom"},
        {"element for the atlas",
         {"atlas", "--element", "U", "--output", "atlas"},
         "--element не относится к виду atlas"},
        {"unknown option",
         {"absorption", "--element", "U", "--colour", "red", "--output", "a.png"},
         "неизвестный параметр «--colour»"},
        {"carriage return in an unknown option",
         {"absorption", "--colour\r", "red"},
         "неизвестный параметр «--colour\\r»"},
        {"option without a value",
         {"absorption", "--element", "U", "--output"},
         "у параметра --output нет значения"},
        {"option given twice",
         {"absorption", "--element", "U", "--element", "Fe", "--output", "a.png"},
         "--element указан дважды"},
        {"extra argument",
         {"absorption", "extra", "--element", "U", "--output", "a.png"},
         "лишний аргумент «extra»"},
    };
    return rows;
}

// Makes a row's folder in `dir` (which exists and is empty): the row's `folders`, then link.png, a
// symbolic link to nothing; picture.png, a regular file, and to-picture.png, a link to it; to-null.svg, a
// link to /dev/null (no test ever writes a real device); to-folder.png, a link to folder.png, a folder;
// pipe.png, a named pipe; old-atlas, an atlas folder whose index.html is a link to /dev/null, and
// piped-atlas, one whose last picture is a named pipe.
inline void prepareFolder(const std::filesystem::path& dir, const Refusal& row) {
    namespace fs = std::filesystem;
    for (const std::string& folder : row.folders) fs::create_directory(dir / folder);
    fs::create_symlink("nowhere/x.png", dir / "link.png");
    std::ofstream(dir / "picture.png") << kOldPicture;
    fs::create_symlink("picture.png", dir / "to-picture.png");
    fs::create_symlink("/dev/null", dir / "to-null.svg");
    fs::create_directory(dir / "folder.png");
    fs::create_directory_symlink("folder.png", dir / "to-folder.png");
    ::mkfifo((dir / "pipe.png").c_str(), 0600);
    fs::create_directory(dir / "old-atlas");
    fs::create_symlink("/dev/null", dir / "old-atlas" / "index.html");
    fs::create_directory(dir / "piped-atlas");
    ::mkfifo((dir / "piped-atlas" / "16-Th-emission.png").c_str(), 0600);
}

}  // namespace plot_refusals
