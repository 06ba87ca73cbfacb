// What every bindings file needs: a refusal that reaches JavaScript as a RangeError (this build has no
// C++ exceptions, so a C++ throw would abort the whole module), and the image sizes the module's fixed
// memory can hold.
#pragma once

#include <emscripten/val.h>

#include <string>

namespace web_bindings {

[[noreturn]] inline void throwRangeError(const std::string& text) {
    emscripten::val::global("RangeError").new_(text).throw_();
}

// The module's memory has a fixed size (web/CMakeLists.txt): a bitmap and its RGBA copy together stay well
// inside it at these limits.
inline constexpr int kMaxSide = 4096;
inline constexpr long kMaxPixels = 2048L * 2048L;

// Refuses an image size outside 1..4096 per side and 2048 x 2048 in all; `what` names the image.
inline void checkSize(const char* what, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        long(width) * long(height) > kMaxPixels)
        throwRangeError(std::string(what) + " size " + std::to_string(width) + " x " + std::to_string(height) +
                        " is outside 1..4096 per side and 2048 x 2048 in all");
}

}  // namespace web_bindings
