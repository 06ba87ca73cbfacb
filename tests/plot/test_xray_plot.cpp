// The built xray-plot program, run as a user runs it: its pictures against the core's own bitmap and
// operation log for the same inputs, its answers to bad input, how it replaces files, and the atlas.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "refusal_cases.h"
#include "spectra/canvas.h"
#include "spectra/plots.h"
#include "support/svg_reader.h"

using namespace spectra;
using spectra::testing::readSvgItems;
using spectra::testing::segmentsOf;
using spectra::testing::SvgItem;

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome runPlot(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(XRAY_PLOT), args);
    Outcome run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Runs xray-plot with arguments passed as the bytes they are (QProcess would pass them as text), in the
// folder `cwd`, with files limited to `fileLimit` bytes the way a full disk limits them: a write beyond
// the limit fails with "File too large" (SIGXFSZ is ignored, so the write fails instead of killing).
struct RawOutcome {
    int status = -1;
    std::string err;
    std::string out;
};
RawOutcome runRaw(const std::vector<std::string>& args, const std::string& cwd,
                  rlim_t fileLimit = RLIM_INFINITY) {
    const std::string errPath =
        QDir::tempPath().toStdString() + "/xray-plot-stderr-" + std::to_string(::getpid());
    const std::string outPath =
        QDir::tempPath().toStdString() + "/xray-plot-stdout-" + std::to_string(::getpid());
    std::vector<char*> argv{const_cast<char*>(XRAY_PLOT)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || out < 0 || ::dup2(err, 2) < 0 || ::dup2(out, 1) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(127);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileLimit, fileLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execv(XRAY_PLOT, argv.data());
        ::_exit(127);
    }
    RawOutcome run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    const auto contentsOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::filesystem::remove(path);
        return text.str();
    };
    run.err = contentsOf(errPath);
    run.out = contentsOf(outPath);
    return run;
}

// The names in a folder as bytes, sorted.
std::vector<std::string> rawEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty when the PNG holds exactly the bitmap's pixels, else the first difference.
std::string pngDifference(const QString& path, const Bitmap& expected) {
    QImage image(path);
    if (image.isNull()) return "not a readable picture";
    if (image.width() != expected.width() || image.height() != expected.height())
        return "size " + std::to_string(image.width()) + " x " + std::to_string(image.height());
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Color c = expected.pixel(x, y);
            if (row[x] != (0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return {};
}

Color onWhite(const CanvasOp& op) {
    if (op.mode == PenMode::Copy) return op.color;
    return {std::uint8_t(op.color.r ^ 255), std::uint8_t(op.color.g ^ 255), std::uint8_t(op.color.b ^ 255)};
}

// The wavelength under the bench's main cursor, after a full-range plot of the kind on its 384 x 355 pane.
single absorptionCursorCentre(std::uint8_t element, int cursor) {
    Bitmap pane(384, 355);
    return single(
        AbsorptionCursorWavelength(cursor, DrawAbsorptionGraphic(element, pane).value_or(PlotScale{})));
}
single emissionCursorCentre(std::uint8_t element, std::uint32_t voltage, int cursor) {
    Bitmap pane(384, 355);
    return single(
        EmissionCursorWavelength(cursor, DrawEmissionGraphic(element, voltage, pane).value_or(PlotScale{})));
}

struct KindCase {
    const char* name;
    QStringList args;  // without --output
    int width, height;
    std::function<void(RecordingBitmap&)> draw;
};

const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {"U absorption, cursor line at 100",
         {"absorption", "--element", "U", "--cursor-line", "100"},
         384,
         355,
         [](RecordingBitmap& b) {
             DrawAbsorptionGraphic(10, b);
             DrawCursor(b, 100);
         }},
        {"Hg (hidden, by number) absorption on a larger bitmap",
         {"absorption", "--element", "15", "--size", "600x500"},
         600,
         500,
         [](RecordingBitmap& b) { DrawAbsorptionGraphic(15, b); }},
        {"Kr zoomed absorption around 0.86 A",
         {"absorption-zoom", "--element", "Kr", "--centre", "0.86"},
         181,
         355,
         [](RecordingBitmap& b) { DrawZoomedAbsorptionGraphic(3, b, 0.86f); }},
        {"Fe zoomed absorption under the main cursor at 200, zoom cursor at 80",
         {"absorption-zoom", "--element", "Fe", "--cursor", "200", "--cursor-line", "80"},
         181,
         355,
         [](RecordingBitmap& b) {
             const single centre = absorptionCursorCentre(2, 200);
             EXPECT_NEAR(centre, 2.793681, 5e-6);  // the bench's readout at offset 200
             DrawZoomedAbsorptionGraphic(2, b, centre);
             DrawCursor(b, 80);
         }},
        {"Fe emission at the default 11000 V",
         {"emission", "--element", "Fe"},
         384,
         355,
         [](RecordingBitmap& b) { DrawEmissionGraphic(2, 11000, b); }},
        {"U emission at 115000 V, cursor line at 364",
         {"emission", "--element", "U", "--voltage", "115000", "--cursor-line", "364"},
         384,
         355,
         [](RecordingBitmap& b) {
             DrawEmissionGraphic(10, 115000, b);
             DrawCursor(b, 364);
         }},
        {"Fe zoomed emission under the main cursor at 99",
         {"emission-zoom", "--element", "Fe", "--cursor", "99"},
         181,
         355,
         [](RecordingBitmap& b) {
             const single centre = emissionCursorCentre(2, 11000, 99);
             EXPECT_NEAR(centre, 1.93036, 5e-6);  // the K-L2 line of iron
             DrawZoomedEmissionGraphic(2, 11000, b, centre);
         }},
        {"Hg zoomed emission around 0.05 A at 115000 V, far above the bitmap",
         {"emission-zoom", "--element", "Hg", "--voltage", "115000", "--centre", "0.05"},
         181,
         355,
         [](RecordingBitmap& b) { DrawZoomedEmissionGraphic(15, 115000, b, 0.05f); }},
    };
    return cases;
}

}  // namespace

TEST(XrayPlot, PngIsTheBenchBitmapAndSvgHasItsVertices) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        RecordingBitmap expected(c.width, c.height);
        c.draw(expected);
        QTemporaryDir dir;

        const QString png = dir.filePath("plot.png"), svg = dir.filePath("plot.svg");
        const Outcome pngRun = runPlot(c.args + QStringList{"--output", png});
        ASSERT_EQ(pngRun.status, 0) << pngRun.err.toStdString();
        EXPECT_TRUE(pngRun.err.isEmpty()) << pngRun.err.toStdString();
        EXPECT_EQ(pngDifference(png, expected), "");

        const Outcome svgRun = runPlot(c.args + QStringList{"--output", svg});
        ASSERT_EQ(svgRun.status, 0) << svgRun.err.toStdString();
        const auto items = readSvgItems(contents(svg).toStdString());
        const auto segments = segmentsOf(items);
        const auto lineTos = expected.lineTos();
        ASSERT_EQ(segments.size(), lineTos.size());
        for (std::size_t i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE("line-to " + std::to_string(i));
            ASSERT_EQ(segments[i].a, lineTos[i].from);
            ASSERT_EQ(segments[i].b, lineTos[i].p);
            ASSERT_EQ(segments[i].color, onWhite(lineTos[i]));
        }
        const auto texts = std::count_if(
            items.begin(), items.end(), [](const SvgItem& item) { return item.kind == SvgItem::Kind::Text; });
        const auto textOuts =
            std::count_if(expected.ops().begin(), expected.ops().end(),
                          [](const CanvasOp& op) { return op.kind == CanvasOp::Kind::TextOut; });
        EXPECT_EQ(texts, textOuts);
        EXPECT_EQ(entries(dir.path()), (QStringList{"plot.png", "plot.svg"}));
    }
}

TEST(XrayPlot, HelpPrintsTheUsage) {
    QTemporaryDir dir;
    const Outcome run = runPlot({"absorption", "--output", dir.filePath("a.png"), "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains("xray-plot atlas --output"));
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(XrayPlot, AnExistingFileIsReplacedOnlyAsAWhole) {
    QTemporaryDir dir;
    const QString target = dir.filePath("a.png"), link = dir.filePath("link.png");
    const QByteArray old = "the old picture";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }

    // A failing run leaves the old file as it was.
    for (const QStringList& bad :
         {QStringList{"absorption", "--element", "Xx", "--output", target},
          QStringList{"emission", "--element", "U", "--voltage", "0", "--output", target}}) {
        EXPECT_EQ(runPlot(bad).status, 2);
        EXPECT_EQ(contents(target).toStdString(), old.toStdString());
    }

    // A successful run puts a new file in its place instead of writing into the old one: a second name
    // of the old file still shows the old contents, and no temporary file is left behind.
    std::filesystem::create_hard_link(target.toStdString(), link.toStdString());
    const Outcome run = runPlot({"absorption", "--element", "U", "--output", target});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(contents(link).toStdString(), old.toStdString());
    Bitmap expected(384, 355);
    DrawAbsorptionGraphic(10, expected);
    EXPECT_EQ(pngDifference(target, expected), "");
    EXPECT_EQ(entries(dir.path()), (QStringList{"a.png", "link.png"}));
}

TEST(XrayPlot, AtlasHasEveryElementsTwoPlotsAndAnIndex) {
    QTemporaryDir dir;
    const QString atlas = dir.filePath("atlas");  // made by the program
    const Outcome run = runPlot({"atlas", "--voltage", "21400", "--output", atlas});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(entries(atlas).size(), 2 * kElementCount + 1);

    const QString index = QString::fromUtf8(contents(atlas + "/index.html"));
    EXPECT_TRUE(index.contains("21400 В"));
    const QStringList rows = index.split("<tr").filter("<td");
    ASSERT_EQ(rows.size(), kElementCount);
    for (int i = 1; i <= kElementCount; ++i) {
        const auto& e = Elements[i];
        const QString symbol = QString::fromUtf8(e.Name.data(), qsizetype(e.Name.size()));
        const QString& row = rows[i - 1];
        SCOPED_TRACE(symbol.toStdString());
        EXPECT_TRUE(row.contains(">" + symbol + "</td><td>" + QString::number(e.Z) + "</td>"));
        EXPECT_EQ(row.contains("скрытый"), i > kNamedElementCount);

        // Every picture the row shows is there and is the bench's plot.
        const QRegularExpression source("src=\"([^\"]+)\"");
        auto images = source.globalMatch(row);
        int shown = 0;
        for (; images.hasNext(); ++shown) {
            const QString name = images.next().captured(1);
            Bitmap expected(384, 355);
            if (name.endsWith("-emission.png"))
                DrawEmissionGraphic(std::uint8_t(i), 21400, expected);
            else
                DrawAbsorptionGraphic(std::uint8_t(i), expected);
            EXPECT_EQ(pngDifference(atlas + "/" + name, expected), "") << name.toStdString();
        }
        EXPECT_EQ(shown, 2);
    }
}

// The atlas pictures in docs/ are shown in the README; they must still be what the bench draws. Redraw
// them with: xray-plot atlas --output /tmp/atlas, then copy the ones in docs/atlas from there.
TEST(XrayPlot, AtlasPicturesInTheDocsAreCurrent) {
    const QDir docs(QStringLiteral(XRAY_SOURCE_DIR "/docs/atlas"));
    const QStringList pictures = docs.entryList({"*.png"}, QDir::Files);
    EXPECT_GE(pictures.size(), 3);
    const QRegularExpression name("^(\\d\\d)-[A-Za-z]+-(absorption|emission)\\.png$");
    for (const QString& picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        const auto match = name.match(picture);
        ASSERT_TRUE(match.hasMatch());
        const auto element = std::uint8_t(match.captured(1).toInt());
        Bitmap expected(384, 355);
        if (match.captured(2) == "emission")
            DrawEmissionGraphic(element, 11000, expected);
        else
            DrawAbsorptionGraphic(element, expected);
        EXPECT_EQ(pngDifference(docs.filePath(picture), expected), "");
    }
}

// A full disk, imitated with a file size limit of 1024 bytes: every picture is larger, so every write
// fails. The program says so in one line that names the cause, with status 1, the file it would have replaced is untouched,
// and nothing else is left in the folder, whether the failure came at the first write or at the last.
TEST(XrayPlot, AFullDiskFailsWithStatus1AndLeavesTheOldFileAsItWas) {
    const struct {
        const char* name;
        std::vector<std::string> args;  // the output is "keep" plus the extension
        const char* extension;
    } cases[] = {
        {"PNG of the bench's size", {"absorption", "--element", "U"}, ".png"},
        {"large PNG", {"emission", "--element", "U", "--size", "3000x2000"}, ".png"},
        {"SVG", {"emission", "--element", "Fe"}, ".svg"},
    };
    for (const auto& c : cases) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (existing ? ", over an existing file" : ", new file"));
            QTemporaryDir dir;
            const std::string target = std::string("keep") + c.extension;
            const QByteArray old = "the old picture";
            if (existing) {
                QFile f(dir.filePath(QString::fromStdString(target)));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--output", target});
            const RawOutcome run = runRaw(args, dir.path().toStdString(), 1024);
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_TRUE(run.err.starts_with("xray-plot: не удалось записать «keep")) << run.err;
            // The cause is the system's own (EFBIG under the limit, ENOSPC on a real disk), never "Unknown error".
            EXPECT_TRUE(run.err.ends_with(": File too large\n")) << run.err;
            if (existing) {
                EXPECT_EQ(contents(dir.filePath(QString::fromStdString(target))), old);
                EXPECT_EQ(rawEntries(dir.path().toStdString()), std::vector<std::string>{target});
            } else {
                EXPECT_TRUE(rawEntries(dir.path().toStdString()).empty());
            }
        }
    }
}

// An atlas that fails part way leaves the pictures it finished, each whole and correct, and no cut file;
// index.html, written last, is there only when everything else is.
TEST(XrayPlot, AFailedAtlasLeavesOnlyWholeFiles) {
    for (const rlim_t limit : {rlim_t(1024), rlim_t(1700), rlim_t(2000), rlim_t(4000)}) {
        SCOPED_TRACE("file size limit " + std::to_string(limit));
        QTemporaryDir dir;
        const RawOutcome run = runRaw({"atlas", "--output", "atlas"}, dir.path().toStdString(), limit);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        const QString atlas = dir.filePath("atlas");
        for (const QString& name : entries(atlas)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_NE(name, "index.html");
            const auto match =
                QRegularExpression("^(\\d\\d)-[A-Za-z]+-(absorption|emission)\\.png$").match(name);
            ASSERT_TRUE(match.hasMatch());
            Bitmap expected(384, 355);
            if (match.captured(2) == "emission")
                DrawEmissionGraphic(std::uint8_t(match.captured(1).toInt()), 11000, expected);
            else
                DrawAbsorptionGraphic(std::uint8_t(match.captured(1).toInt()), expected);
            EXPECT_EQ(pngDifference(atlas + "/" + name, expected), "");
        }
    }
}

// Every refused command line (refusal_cases.h, the table the parser's test holds too), run as a user
// runs it, with its arguments as bytes: status 2, one line on standard error that names the fault, and
// nothing written, not even into a folder that a path which is not UTF-8 would turn into.
TEST(XrayPlot, EveryRefusalExitsWith2AndWritesNothing) {
    for (const plot_refusals::Refusal& c : plot_refusals::refusals()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::string root = dir.path().toStdString();
        plot_refusals::prepareFolder(root, c);
        const auto before = rawEntries(root);
        const RawOutcome run = runRaw(c.args, root);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with("xray-plot: ")) << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(rawEntries(root), before);
        for (const std::string& folder : c.folders) EXPECT_TRUE(rawEntries(root + "/" + folder).empty());
        EXPECT_EQ(contents(dir.filePath("picture.png")), plot_refusals::kOldPicture);
        EXPECT_EQ(rawEntries(root + "/old-atlas"), std::vector<std::string>{"index.html"});
        EXPECT_EQ(rawEntries(root + "/piped-atlas"), std::vector<std::string>{"16-Th-emission.png"});
        EXPECT_TRUE(std::filesystem::is_fifo(root + "/pipe.png"));
        std::filesystem::remove_all(root);  // QTemporaryDir cannot remove a name that is not UTF-8
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // QProcess wants one
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
