// The program's fonts. The windows were designed for small bitmap sans-serif fonts; Liberation Sans
// (Debian's fonts-liberation, installed by the setup) is the closest scalable match and is the same on
// every machine that runs the program.
#pragma once

#include <QFont>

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

}  // namespace platform
