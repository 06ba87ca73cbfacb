// make_pictures: draws the built-in pictures of the X-ray spectra program and writes them as PNG files.
//
//   make_pictures OUTPUT_DIR     draws every picture into OUTPUT_DIR
//   make_pictures --check DIR    draws every picture in memory and compares it, pixel by pixel, with DIR
//
// Text is drawn from the glyph outlines of the font files named below (Debian packages fonts-dejavu-core and
// fonts-liberation), read with QRawFont and without hinting, so neither fontconfig's choice of a font nor the
// hinting settings of the machine change a pixel. The tiny toolbar glyphs and the 32 x 32 icon are drawn
// pixel by pixel. The program itself only loads the committed PNG files and needs none of these fonts.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------------------
// Fonts and text outlines

struct FontFile {
    const char* path;
    const char* package;
};

constexpr FontFile kSans{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
constexpr FontFile kSansBold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
constexpr FontFile kSerif{"/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
                          "fonts-liberation"};
constexpr FontFile kSerifItalic{"/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf",
                                "fonts-liberation"};

// Outlines are taken at this size and scaled down, so that they are exact to well below a pixel.
constexpr qreal kOutlineSize = 1000.0;

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "make_pictures: %s\n", qPrintable(message));
    std::exit(1);
}

QRawFont loadFont(const FontFile& file) {
    QRawFont font(QString::fromLatin1(file.path), kOutlineSize, QFont::PreferNoHinting);
    if (!font.isValid()) {
        fail(QStringLiteral("cannot read the font %1 (Debian package %2)")
                 .arg(QString::fromLatin1(file.path), QString::fromLatin1(file.package)));
    }
    return font;
}

// A line of text as an outline: the origin is on the baseline at the start of the line.
struct Text {
    QPainterPath path;
    qreal advance = 0;  // distance from the origin to where the next text would start

    QRectF ink() const { return path.boundingRect(); }
};

Text shape(const QRawFont& font, const QString& string, qreal pixelSize) {
    const QList<quint32> glyphs = font.glyphIndexesForString(string);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    if (glyphs.contains(0u)) {
        fail(QStringLiteral("the font %1 has no glyph for \"%2\"").arg(font.familyName(), string));
    }
    Text text;
    text.path.setFillRule(Qt::WindingFill);
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        QPainterPath glyph = font.pathForGlyph(glyphs[i]);
        glyph.translate(x, 0);
        text.path.addPath(glyph);
        x += advances[i].x();
    }
    const qreal scale = pixelSize / font.pixelSize();
    text.path = QTransform::fromScale(scale, scale).map(text.path);
    text.advance = x * scale;
    return text;
}

// The pixel size at which the ink of `reference` is `height` pixels tall.
qreal sizeForInkHeight(const QRawFont& font, const QString& reference, qreal height) {
    return height * kOutlineSize / shape(font, reference, kOutlineSize).ink().height();
}

// `text` moved so that its origin is at (x, baseline).
QPainterPath placed(const Text& text, qreal x, qreal baseline) {
    return text.path.translated(x, baseline);
}

// `text` moved so that its ink starts at column `left` and its origin is on `baseline`.
QPainterPath inkAt(const Text& text, qreal left, qreal baseline) {
    return text.path.translated(left - text.ink().left(), baseline);
}

// `path` scaled (keeping its proportions) and moved to fill as much of `box` as it can, centred in it.
QPainterPath fitted(const QPainterPath& path, const QRectF& box) {
    const QRectF ink = path.boundingRect();
    const qreal scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

QImage whiteImage(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(Qt::white);
    return image;
}

void fillSmooth(QImage& image, const std::vector<QPainterPath>& paths, const QColor& colour = Qt::black) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const QPainterPath& path : paths) painter.fillPath(path, colour);
}

// Drops the alpha channel: the file is written as 24-bit RGB.
QImage opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------------------------------------
// Axis captions

// The x axis caption: an italic lambda (wavelength).
QImage axisX() {
    QImage image = whiteImage(21, 27);
    const Text lambda = shape(loadFont(kSerifItalic), QStringLiteral("\u03bb"), kOutlineSize);
    fillSmooth(image, {fitted(lambda.path, QRectF(2, 3, 17, 20))});
    return opaque(image);
}

// The y axis caption of the absorption plot: a bold k (absorption coefficient).
QImage axisY() {
    QImage image = whiteImage(23, 23);
    const QRawFont font = loadFont(kSansBold);
    const qreal size = sizeForInkHeight(font, QStringLiteral("k"), 17);
    const Text k = shape(font, QStringLiteral("k"), size);
    // Centred across, and standing on row 19.
    fillSmooth(image, {inkAt(k, std::round((23 - k.ink().width()) / 2), 20)});
    return opaque(image);
}

// The y axis caption of the spectrum plot: I with a subscript lambda (spectral intensity density).
QImage axisY2() {
    QImage image = whiteImage(27, 35);
    const QRawFont serif = loadFont(kSerif);
    const QRawFont italic = loadFont(kSerifItalic);
    const Text i = shape(serif, QStringLiteral("I"), sizeForInkHeight(serif, QStringLiteral("I"), 20));
    const Text lambda =
        shape(italic, QStringLiteral("\u03bb"), sizeForInkHeight(italic, QStringLiteral("\u03bb"), 13));
    const qreal left = 3;
    const qreal baseline = 24;  // I spans rows 4..23
    const qreal subLeft = std::round(left + i.ink().width() + 1);
    fillSmooth(image, {inkAt(i, left, baseline), inkAt(lambda, subLeft, baseline + 6)});
    return opaque(image);
}

// ---------------------------------------------------------------------------------------------------------
// Toolbar glyphs, drawn pixel by pixel. The program takes pure white (255, 255, 255) for transparent, so
// pure white is used only around the drawing; whites that must show are (254, 254, 254).

const QRgb kTransparentWhite = qRgb(255, 255, 255);
const QRgb kOpaqueWhite = qRgb(254, 254, 254);

// Draws a pixel map: each character of `rows` picks a colour from `palette`; ' ' leaves the pixel as it is.
void stamp(QImage& image, int left, int top, const std::vector<const char*>& rows,
           const std::function<QRgb(char)>& palette) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; rows[y][x] != '\0'; ++x) {
            if (rows[y][x] != ' ') image.setPixel(left + x, top + y, palette(rows[y][x]));
        }
    }
}

// The start button: a raised red plate with a word in capitals 7 pixels tall, one column apart, black.
// Each letter is a pixel map of 7 rows; the word is centred across the plate.
using PixelLetter = std::vector<const char*>;

// "ПУСК", in letters 5 pixels wide.
const std::vector<PixelLetter> kStartRussian = {
    {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#"},  // П
    {"#...#", "#...#", "#...#", ".####", "....#", "#...#", ".###."},  // У
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // С
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // К
};

// "START", narrower, for five letters on the same plate.
const std::vector<PixelLetter> kStartEnglish = {
    {".###", "#...", "#...", ".##.", "...#", "...#", "###."},  // S
    {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."},         // T
    {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"},  // A
    {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"},  // R
    {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."},         // T
};

QImage buttonGo(const std::vector<PixelLetter>& word) {
    QImage image = whiteImage(30, 19);
    const QRgb face = qRgb(230, 40, 40);
    const QRgb light = qRgb(255, 160, 160);
    const QRgb lightInner = qRgb(250, 110, 110);
    const QRgb dark = qRgb(110, 0, 0);
    const QRgb darkInner = qRgb(170, 15, 15);
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distances to the four edges; the corner pixels stay white (transparent) to round the plate.
            const int l = x, t = y, r = w - 1 - x, b = h - 1 - y;
            if ((l == 0 || r == 0) && (t == 0 || b == 0)) continue;
            QRgb c = face;
            if (std::min(r, b) == 0) {
                c = dark;
            } else if (std::min(l, t) == 0) {
                c = light;
            } else if (std::min(r, b) == 1) {
                c = darkInner;
            } else if (std::min(l, t) == 1) {
                c = lightInner;
            }
            image.setPixel(x, y, c);
        }
    }
    int wordWidth = -1;
    for (const PixelLetter& letter : word) wordWidth += static_cast<int>(std::strlen(letter[0])) + 1;
    int x = (w - wordWidth) / 2;
    for (const PixelLetter& letter : word) {
        const int letterWidth = static_cast<int>(std::strlen(letter[0]));
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < letterWidth; ++col) {
                if (letter[row][col] == '#') image.setPixel(x + col, 6 + row, qRgb(0, 0, 0));
            }
        }
        x += letterWidth + 1;
    }
    return opaque(image);
}

// The zoom button: a black magnifying glass over a teal and white chequered square.
QImage buttonZoom() {
    QImage image = whiteImage(20, 20);
    image.fill(kTransparentWhite);
    const QRgb teal = qRgb(0, 128, 128);
    const auto chequer = [&](int x, int y, int cell) {
        return ((x / cell + y / cell) % 2 == 0) ? teal : kOpaqueWhite;
    };
    // The square under the glass, 16 x 16 pixels in 2-pixel checks.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) image.setPixel(x, y, chequer(x, y, 2));
    // The glass: a ring around (7.5, 7.5) showing the checks enlarged (3 x 3 checks of 3 pixels), and a
    // handle to the lower right.
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const double d = std::hypot(x + 0.5 - 7.5, y + 0.5 - 7.5);
            if (d < 4.7) {
                image.setPixel(x, y, chequer(x - 3, y - 3, 3));
            } else if (d < 6.6) {
                image.setPixel(x, y, black);
            }
            const bool onHandle = std::abs(x - y) <= 1 && x + y >= 25 && x <= 18 && y <= 18;
            if (onHandle) image.setPixel(x, y, black);
        }
    }
    return opaque(image);
}

// ---------------------------------------------------------------------------------------------------------
// The window icon: a line spectrum on a pair of axes. resources/icon.svg is the same drawing, on a grid of
// 32 units; the bars and axes below must stay equal to its rectangles.

struct Bar {
    int x, height;
};
constexpr int kBarWidth = 2;
constexpr int kAxisTop = 26;  // the bars stand on the x axis, whose top edge is at y = 26
const std::vector<Bar> kBars = {{7, 4}, {10, 9}, {13, 20}, {16, 14}, {19, 6}, {22, 11}};
const QColor kIconBlue(0, 0, 255);
const QColor kIconRed(255, 0, 0);

void drawIcon(QPainter& painter, bool smooth) {
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(0, 0, 32, 32), Qt::white);
    for (const Bar& bar : kBars) {
        painter.fillRect(QRectF(bar.x, kAxisTop - bar.height, kBarWidth, bar.height), kIconRed);
    }
    painter.setBrush(kIconBlue);
    painter.drawRect(QRectF(4, 6, 2, 22));   // y axis
    painter.drawRect(QRectF(4, 26, 21, 2));  // x axis
    painter.drawPolygon(QPolygonF({QPointF(5, 1), QPointF(8.5, 7), QPointF(1.5, 7)}));
    painter.drawPolygon(QPolygonF({QPointF(31, 27), QPointF(25, 23.5), QPointF(25, 30.5)}));
}

QImage icon(int size) {
    QImage image = whiteImage(size, size);
    QPainter painter(&image);
    painter.scale(size / 32.0, size / 32.0);
    drawIcon(painter, size > 32);
    painter.end();
    return opaque(image);
}

// ---------------------------------------------------------------------------------------------------------
// Quiz, question 1: the range of X-ray wavelengths, "10^a – 10^b м" in one line of sans-serif text, 20 px.
// `metre` is the unit's symbol in the picture's language: "м" in Russian, "m" in English.

const QString kMetreRussian = QStringLiteral("\u043c");
const QString kMetreEnglish = QStringLiteral("m");

QImage wavelengthRange(int width, const QString& from, const QString& to, const QString& metreSymbol) {
    QImage image = whiteImage(width, 20);
    const QRawFont sans = loadFont(kSans);
    const qreal baseline = 14;  // digits stand on row 13 and reach up to row 4
    const qreal digitSize = sizeForInkHeight(sans, QStringLiteral("1"), 10);
    const qreal expSize = sizeForInkHeight(sans, QStringLiteral("1"), 7);  // exponents span rows 2..8
    const qreal expBaseline = 9;
    const qreal metreSize = sizeForInkHeight(sans, metreSymbol, 7);  // the unit spans rows 7..13
    const Text ten = shape(sans, QStringLiteral("10"), digitSize);
    const Text metre = shape(sans, metreSymbol, metreSize);
    const int minusWidth =
        static_cast<int>(std::round(shape(sans, QStringLiteral("0"), expSize).ink().width()));
    const int dashWidth = 7;

    // Lays the line out with `gap` empty columns on each side of the dash and before the unit; returns the
    // column just right of the last ink.
    std::vector<QPainterPath> paths;
    const auto layOut = [&](int gap) {
        paths.clear();
        int x = 1;
        const auto power = [&](const QString& exponent) {
            paths.push_back(inkAt(ten, x, baseline));
            x += static_cast<int>(std::ceil(ten.ink().width())) + 1;
            // The minus sign of the exponent: a one-pixel bar on row 5.
            QPainterPath minus;
            minus.addRect(QRectF(x, 5, minusWidth, 1));
            paths.push_back(minus);
            x += minusWidth + 1;
            const Text digits = shape(sans, exponent, expSize);
            paths.push_back(inkAt(digits, x, expBaseline));
            x += static_cast<int>(std::ceil(digits.ink().width()));
        };
        power(from);
        x += gap;
        QPainterPath dash;  // the en dash on row 9
        dash.addRect(QRectF(x, 9, dashWidth, 1));
        paths.push_back(dash);
        x += dashWidth + gap;
        power(to);
        x += gap;
        paths.push_back(inkAt(metre, x, baseline));
        return x + static_cast<int>(std::ceil(metre.ink().width()));
    };
    // Spread the line over the picture, leaving one or two blank columns at its right.
    const int tight = layOut(0);
    layOut(std::max(2, (width - 2 - tight) / 3));
    fillSmooth(image, paths);
    return opaque(image);
}

// ---------------------------------------------------------------------------------------------------------
// Quiz, question 6: the power radiated by an accelerated charge, "P = k · fraction · w^n", serif, 55 px.

struct Formula {
    int width;
    QString numDigit, numLetter, numExp;  // numerator, e.g. "2", "e", "2": letters upright
    QString denDigit, denLetter, denExp;  // denominator: the letter italic
    QString wExp;                         // exponent of w; empty for none
    int shift;                            // 1 moves k and the fraction one column to the right
    int wLeft;                            // first column of w
    int expLeft;                          // first column of the exponent of w
};

QImage radiatedPower(const Formula& f) {
    QImage image = whiteImage(f.width, 55);
    const QRawFont serif = loadFont(kSerif);
    const QRawFont italic = loadFont(kSerifItalic);
    const qreal size = sizeForInkHeight(serif, QStringLiteral("P"), 13);  // capitals 13 px: rows 22..34
    const qreal expSize = sizeForInkHeight(serif, QStringLiteral("2"), 9);
    const qreal baseline = 35;
    const int barRow = 30;
    const int barLeft = 50 + f.shift;
    const int barLength = 31;

    std::vector<QPainterPath> paths;
    paths.push_back(inkAt(shape(serif, QStringLiteral("P"), size), 3, baseline));
    // The equals sign, centred on the fraction bar.
    const Text equals = shape(serif, QStringLiteral("="), size);
    const qreal equalsShift = barRow + 0.5 - equals.ink().center().y();
    paths.push_back(inkAt(equals, 20, std::round(equalsShift)));
    paths.push_back(inkAt(shape(serif, QStringLiteral("k"), size), 36 + f.shift, baseline));

    QPainterPath bar;
    bar.addRect(QRectF(barLeft, barRow, barLength, 1));
    paths.push_back(bar);

    // One level of the fraction, centred over the bar: digit, letter, raised exponent.
    const auto level = [&](const QString& digit, const QString& letter, bool italicLetter, const QString& exp,
                           qreal levelBaseline) {
        const Text d = shape(serif, digit, size);
        const Text l = shape(italicLetter ? italic : serif, letter, size);
        const Text e = shape(serif, exp, expSize);
        const qreal letterX = d.advance;
        const qreal expX = letterX + l.ink().right() + 1;
        const qreal width = expX + e.ink().right();
        const qreal x = std::round(barLeft + (barLength - width) / 2);
        paths.push_back(placed(d, x, levelBaseline));
        paths.push_back(placed(l, x + letterX, levelBaseline));
        paths.push_back(placed(e, x + expX, levelBaseline - 9));
    };
    level(f.numDigit, f.numLetter, false, f.numExp, 23);  // numerator stands on row 22
    level(f.denDigit, f.denLetter, true, f.denExp, 51);   // denominator stands on row 50

    const Text w = shape(italic, QStringLiteral("w"), size * 1.08);
    paths.push_back(inkAt(w, f.wLeft, baseline));
    if (!f.wExp.isEmpty()) paths.push_back(inkAt(shape(serif, f.wExp, expSize), f.expLeft, 26));
    fillSmooth(image, paths);
    return opaque(image);
}

// ---------------------------------------------------------------------------------------------------------

struct Picture {
    QString name;
    std::function<QImage()> draw;
};

std::vector<Picture> pictures() {
    return {
        {"imX.png", axisX},
        {"imY.png", axisY},
        {"imY2.png", axisY2},
        {"bbGo.png", [] { return buttonGo(kStartRussian); }},
        {"bbZoom.png", buttonZoom},
        {"icon32.png", [] { return icon(32); }},
        {"icon64.png", [] { return icon(64); }},
        {"icon128.png", [] { return icon(128); }},
        // The web page's icons for a phone's home screen and an installed app's window (its manifest).
        {"icon192.png", [] { return icon(192); }},
        {"icon512.png", [] { return icon(512); }},
        {"i1_1.png", [] { return wavelengthRange(92, "4", "6", kMetreRussian); }},
        {"i1_2.png", [] { return wavelengthRange(98, "9", "11", kMetreRussian); }},
        {"i1_3.png", [] { return wavelengthRange(104, "12", "14", kMetreRussian); }},
        {"i1_4.png", [] { return wavelengthRange(104, "14", "16", kMetreRussian); }},
        // The pictures that carry words, in English: same names and sizes, in the language's folder.
        {"en/bbGo.png", [] { return buttonGo(kStartEnglish); }},
        {"en/i1_1.png", [] { return wavelengthRange(92, "4", "6", kMetreEnglish); }},
        {"en/i1_2.png", [] { return wavelengthRange(98, "9", "11", kMetreEnglish); }},
        {"en/i1_3.png", [] { return wavelengthRange(104, "12", "14", kMetreEnglish); }},
        {"en/i1_4.png", [] { return wavelengthRange(104, "14", "16", kMetreEnglish); }},
        {"i2_1.png",
         [] {
             return radiatedPower({108, "2", "e", "2", "3", "c", "3", "2", 0, 85, 100});
         }},
        {"i2_2.png",
         [] {
             return radiatedPower({102, "2", "e", "2", "3", "c", "3", "", 1, 86, 0});
         }},
        {"i2_3.png",
         [] {
             return radiatedPower({108, "3", "c", "3", "2", "e", "2", "3", 0, 86, 100});
         }},
        {"i2_4.png",
         [] {
             return radiatedPower({110, "3", "e", "2", "2", "c", "2", "2", 1, 86, 101});
         }},
    };
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            if (x.pixel(col, row) != y.pixel(col, row)) return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool check = !args.isEmpty() && args.first() == QLatin1String("--check");
    if (args.size() != (check ? 2 : 1)) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_DIR\n       make_pictures --check DIR\n");
        return 2;
    }
    const QDir dir(args.last());
    if (!check && !QDir().mkpath(dir.path())) fail(QStringLiteral("cannot create %1").arg(dir.path()));

    int differing = 0;
    for (const Picture& picture : pictures()) {
        const QImage image = picture.draw();
        const QString path = dir.filePath(picture.name);
        if (check) {
            const QImage committed(path);
            if (!samePixels(image, committed)) {
                std::printf("differs: %s\n", qPrintable(path));
                ++differing;
            }
        } else if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
            fail(QStringLiteral("cannot write %1").arg(path));
        } else {
            std::printf("%s (%d x %d)\n", qPrintable(path), image.width(), image.height());
        }
    }
    if (check) std::printf("%d of %zu pictures differ\n", differing, pictures().size());
    return differing == 0 ? 0 : 1;
}
