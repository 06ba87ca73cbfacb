// The program's fonts. The windows were designed for small bitmap sans-serif fonts; Liberation Sans
// (Debian's fonts-liberation, installed by the setup) is the closest scalable match and is the same on
// every machine that runs the program.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace platform {

inline constexpr char kSansFamily[] = "Liberation Sans";

// A sans-serif font whose characters are `pixelHeight` pixels high, falling back to any sans-serif.
inline QFont sansFont(int pixelHeight, bool bold = false) {
    QFont font(QString::fromLatin1(kSansFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

inline constexpr char kNarrowFamily[] = "Liberation Sans Narrow";
inline constexpr int kSmallestPixelSize = 7;

// The one rule for a text that may not fit its box, in every window and in every language: the text is set
// in the box's designed font `designed` when it fits into `room` pixels; else (in Liberation Sans Narrow
// first, for a box that allows it) at the largest smaller size that fits, down to 7 pixels. The page
// follows the same rule (web/page/platform/fit_texts.js).
inline QFont fittingFont(QFont designed, const QString& text, int room, bool narrowFirst = true) {
    if (QFontMetrics(designed).horizontalAdvance(text) <= room) return designed;
    if (narrowFirst) {
        designed.setFamily(QString::fromLatin1(kNarrowFamily));
        if (QFontMetrics(designed).horizontalAdvance(text) <= room) return designed;
    }
    while (designed.pixelSize() > kSmallestPixelSize && QFontMetrics(designed).horizontalAdvance(text) > room)
        designed.setPixelSize(designed.pixelSize() - 1);
    return designed;
}

}  // namespace platform
