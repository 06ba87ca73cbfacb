// check_pictures: checks the committed built-in pictures against what the program relies on.
//
//   check_pictures RESOURCES_DIR
//
// Each picture has its size and is 24-bit RGB, and so has each language's variant of a picture that carries
// words (a missing variant is named); the
// toolbar glyphs keep pure white (shown as transparent) to their surroundings; the quiz formulas keep their
// layout (one-pixel fraction bar, numerator above it, denominator below); the window icon PNGs show the
// rectangles of icon.svg. Prints one line per check and "N passed, N failed".

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void report(const QString& name, const QString& problem) {
    if (problem.isEmpty()) {
        ++passed;
        std::printf("ok      %s\n", qPrintable(name));
    } else {
        ++failed;
        std::printf("FAILED  %s: %s\n", qPrintable(name), qPrintable(problem));
    }
}

bool isDark(QRgb c) {
    return qGray(c) < 128;
}
bool isPureWhite(QRgb c) {
    return (c & 0xffffff) == 0xffffff;
}
QString at(int x, int y) {
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

enum class Kind { Caption, Toolbar, Icon, Quiz1, Quiz6 };

struct Expected {
    const char* name;
    int width;
    int height;
    Kind kind;
    int barLeft = 0;  // quiz 6: first column of the fraction bar
};

const std::vector<Expected> kPictures = {
    {"imX.png", 21, 27, Kind::Caption},     {"imY.png", 23, 23, Kind::Caption},
    {"imY2.png", 27, 35, Kind::Caption},    {"bbGo.png", 30, 19, Kind::Toolbar},
    {"bbZoom.png", 20, 20, Kind::Toolbar},  {"icon32.png", 32, 32, Kind::Icon},
    {"icon64.png", 64, 64, Kind::Icon},     {"icon128.png", 128, 128, Kind::Icon},
    {"icon192.png", 192, 192, Kind::Icon},  {"icon512.png", 512, 512, Kind::Icon},
    {"i1_1.png", 92, 20, Kind::Quiz1},      {"i1_2.png", 98, 20, Kind::Quiz1},
    {"i1_3.png", 104, 20, Kind::Quiz1},     {"i1_4.png", 104, 20, Kind::Quiz1},
    {"i2_1.png", 108, 55, Kind::Quiz6, 50}, {"i2_2.png", 102, 55, Kind::Quiz6, 51},
    {"i2_3.png", 108, 55, Kind::Quiz6, 50}, {"i2_4.png", 110, 55, Kind::Quiz6, 51},
};

// The pictures that carry words: those that some language's folder has a variant of (en/bbGo.png). A
// language other than Russian has its own variant of each, of the same size, under the same name in its
// folder; a picture without words serves every language.
QStringList wordedPictures(const QDir& dir) {
    QStringList worded;
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (folder != QLatin1String("texts"))
            worded << QDir(dir.filePath(folder)).entryList({QStringLiteral("*.png")}, QDir::Files);
    worded.removeDuplicates();
    worded.sort();
    return worded;
}

// The languages other than Russian: those with a text catalogue (texts/LANGUAGE.json) and those with a
// folder of pictures.
QStringList otherLanguages(const QDir& dir) {
    QStringList languages;
    for (const QString& folder : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (folder != QLatin1String("texts")) languages << folder;
    for (const QFileInfo& catalogue :
         QDir(dir.filePath(QStringLiteral("texts"))).entryInfoList({QStringLiteral("*.json")}, QDir::Files))
        if (catalogue.completeBaseName() != QLatin1String("ru")) languages << catalogue.completeBaseName();
    languages.removeDuplicates();
    languages.sort();
    return languages;
}

// Every pure white pixel must be reachable from the border through pure white pixels: pure white is shown
// as transparent, and a hole inside the drawing would show the toolbar through it.
QString checkNoTransparentHoles(const QImage& image) {
    const int w = image.width(), h = image.height();
    std::vector<char> outside(static_cast<size_t>(w * h), 0);
    std::vector<QPoint> stack;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        char& seen = outside[static_cast<size_t>(y * w + x)];
        if (seen || !isPureWhite(image.pixel(x, y))) return;
        seen = 1;
        stack.push_back({x, y});
    };
    for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        visit(p.x() + 1, p.y()), visit(p.x() - 1, p.y()), visit(p.x(), p.y() + 1), visit(p.x(), p.y() - 1);
    }
    int drawn = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool white = isPureWhite(image.pixel(x, y));
            if (white && !outside[static_cast<size_t>(y * w + x)]) return "transparent hole at " + at(x, y);
            drawn += white ? 0 : 1;
        }
    }
    if (drawn * 2 < w * h) return QStringLiteral("less than half of the glyph is drawn");
    return {};
}

// Nothing but white on the outermost rows and columns: the drawing is not cut off.
QString checkWhiteFrame(const QImage& image) {
    const int w = image.width(), h = image.height();
    for (int x = 0; x < w; ++x) {
        for (int y : {0, h - 1}) {
            if (!isPureWhite(image.pixel(x, y))) return "ink on the border at " + at(x, y);
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x : {0, w - 1}) {
            if (!isPureWhite(image.pixel(x, y))) return "ink on the border at " + at(x, y);
        }
    }
    return {};
}

bool rowHasInk(const QImage& image, int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        if (isDark(image.pixel(x, y))) return true;
    }
    return false;
}

QString checkQuiz1(const QImage& image) {
    if (QString frame = checkWhiteFrame(image); !frame.isEmpty()) return frame;
    const int w = image.width();
    bool startsAtColumn1 = false;
    for (int y = 0; y < image.height(); ++y) startsAtColumn1 |= isDark(image.pixel(1, y));
    if (!startsAtColumn1) return QStringLiteral("the text does not start at column 1");
    if (!rowHasInk(image, 13, 1, w - 2)) return QStringLiteral("nothing stands on row 13");
    for (int y = 15; y < image.height(); ++y) {
        if (rowHasInk(image, y, 0, w - 1)) return "ink below the baseline on row " + QString::number(y);
    }
    // The right third holds the м; the dash is a one-pixel line on row 9 between the two powers.
    int dashRun = 0, longest = 0;
    for (int x = w / 4; x < 3 * w / 4; ++x) {
        dashRun = isDark(image.pixel(x, 9)) && !isDark(image.pixel(x, 8)) && !isDark(image.pixel(x, 10))
                      ? dashRun + 1
                      : 0;
        longest = std::max(longest, dashRun);
    }
    if (longest < 5) return QStringLiteral("no dash on row 9");
    return {};
}

QString checkQuiz6(const QImage& image, int barLeft) {
    if (QString frame = checkWhiteFrame(image); !frame.isEmpty()) return frame;
    constexpr int kBarRow = 30, kBarLength = 31;
    for (int x = barLeft; x < barLeft + kBarLength; ++x) {
        if ((image.pixel(x, kBarRow) & 0xffffff) != 0)
            return "the fraction bar is not black at " + at(x, kBarRow);
    }
    for (int x : {barLeft - 1, barLeft + kBarLength}) {
        if (isDark(image.pixel(x, kBarRow))) return "the fraction bar runs on at " + at(x, kBarRow);
    }
    const int x0 = barLeft, x1 = barLeft + kBarLength - 1;
    if (rowHasInk(image, kBarRow - 1, x0, x1) || rowHasInk(image, kBarRow + 1, x0, x1)) {
        return QStringLiteral("the fraction bar is not one pixel thick");
    }
    // Numerator: stands on row 22, its exponent reaches up near row 5. Denominator: stands on row 50.
    if (!rowHasInk(image, 22, x0, x1)) return QStringLiteral("the numerator does not stand on row 22");
    for (int y = 24; y < kBarRow; ++y) {
        if (rowHasInk(image, y, x0, x1))
            return "ink between the numerator and the bar on row " + QString::number(y);
    }
    if (!rowHasInk(image, 6, x0, x1)) return QStringLiteral("the numerator has no raised exponent");
    if (!rowHasInk(image, 50, x0, x1) || rowHasInk(image, 52, x0, x1)) {
        return QStringLiteral("the denominator does not stand on row 50");
    }
    if (!rowHasInk(image, 34, 3, 12)) return QStringLiteral("no P standing on row 34");
    return {};
}

// The rectangles of icon.svg with the fill of their group, in units of the 32-unit grid.
struct SvgRect {
    QRectF rect;
    QColor fill;
};

std::vector<SvgRect> svgRects(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    std::vector<SvgRect> rects;
    std::vector<QString> fills{QStringLiteral("#000000")};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) fills.pop_back();
        if (!xml.isStartElement()) continue;
        const auto a = xml.attributes();
        const QString fill = a.hasAttribute("fill") ? a.value("fill").toString() : fills.back();
        if (xml.name() == QLatin1String("g")) fills.push_back(fill);
        if (xml.name() == QLatin1String("rect")) {
            rects.push_back({QRectF(a.value("x").toDouble(), a.value("y").toDouble(),
                                    a.value("width").toDouble(), a.value("height").toDouble()),
                             QColor(fill)});
        }
    }
    if (xml.hasError()) *error = xml.errorString();
    return rects;
}

QString checkIcon(const QImage& image, const QDir& dir) {
    QString error;
    const std::vector<SvgRect> rects = svgRects(dir.filePath(QStringLiteral("icon.svg")), &error);
    if (!error.isEmpty()) return error;
    if (rects.size() < 4) return QStringLiteral("icon.svg has too few rectangles");
    const double unit = image.width() / 32.0;
    for (const SvgRect& r : rects) {
        if (r.rect == QRectF(0, 0, 32, 32)) continue;  // the background
        const int x0 = qRound(r.rect.left() * unit), x1 = qRound(r.rect.right() * unit);
        const int y0 = qRound(r.rect.top() * unit), y1 = qRound(r.rect.bottom() * unit);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if ((image.pixel(x, y) & 0xffffff) != (r.fill.rgb() & 0xffffff)) {
                    return QStringLiteral("at %1 the picture is %2 where icon.svg has %3")
                        .arg(at(x, y), QColor(image.pixel(x, y)).name(), r.fill.name());
                }
            }
        }
    }
    // The 32 x 32 icon is crisp: only the colours of the drawing, no smoothing.
    if (image.width() == 32) {
        QSet<QRgb> colours;
        for (const SvgRect& r : rects) colours.insert(r.fill.rgb() & 0xffffff);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (!colours.contains(image.pixel(x, y) & 0xffffff)) return "a blended colour at " + at(x, y);
            }
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_pictures RESOURCES_DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    std::vector<std::pair<QString, Expected>> toCheck;
    for (const Expected& e : kPictures) toCheck.emplace_back(QString::fromLatin1(e.name), e);
    const QStringList worded = wordedPictures(dir);
    for (const QString& name : worded)
        if (std::none_of(kPictures.begin(), kPictures.end(),
                         [&](const Expected& e) { return QLatin1String(e.name) == name; }))
            report(name, QStringLiteral("a language variant of a picture the program does not have"));
    for (const QString& language : otherLanguages(dir)) {
        for (const QString& name : worded) {
            for (const Expected& e : kPictures)
                if (QLatin1String(e.name) == name)
                    toCheck.emplace_back(language + QLatin1Char('/') + name, e);
        }
    }
    for (const auto& [name, e] : toCheck) {
        const QString path = dir.filePath(name);
        const QImage image(path);
        QString problem;
        if (!QFile::exists(path)) {
            problem = QStringLiteral("missing: every picture that carries words needs a variant in each language");
        } else if (image.isNull()) {
            problem = QStringLiteral("cannot read it");
        } else if (image.width() != e.width || image.height() != e.height) {
            problem = QStringLiteral("%1 x %2, not %3 x %4")
                          .arg(image.width())
                          .arg(image.height())
                          .arg(e.width)
                          .arg(e.height);
        } else if (image.format() != QImage::Format_RGB32) {  // how Qt reads a PNG of 8-bit RGB
            problem = QStringLiteral("not stored as 24-bit RGB");
        } else {
            switch (e.kind) {
                case Kind::Caption:
                    problem = checkWhiteFrame(image);
                    break;
                case Kind::Toolbar:
                    problem = checkNoTransparentHoles(image);
                    break;
                case Kind::Icon:
                    problem = checkIcon(image, dir);
                    break;
                case Kind::Quiz1:
                    problem = checkQuiz1(image);
                    break;
                case Kind::Quiz6:
                    problem = checkQuiz6(image, e.barLeft);
                    break;
            }
        }
        report(name, problem);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
