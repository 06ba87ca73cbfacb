// The X11 display check: the platform Qt will use is the "-platform" argument, else QT_QPA_PLATFORM, else
// X11 here; only X11 is checked, any other platform is left to Qt.
#include "app/display_check.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string chosenPlatform(int argc, const char* const* argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return argv[i + 1];
    const char* env = std::getenv("QT_QPA_PLATFORM");
    return env ? env : "";
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, const char* const* argv) {
    const std::string platform = chosenPlatform(argc, argv);
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return;
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        m_display = XOpenDisplay(display);
        if (m_display) return;
    } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY");
               platform.empty() && wayland && *wayland) {
        return;
    }
    const std::string which = display && *display
                                  ? std::string("the X server at DISPLAY=") + display + " cannot be reached"
                                  : std::string("DISPLAY is not set");
    m_problem = "xray-spectra: no display found (" + which +
                "); to run it without a screen, start it in a virtual X server: xvfb-run xray-spectra";
}

DisplayCheck::~DisplayCheck() {
    release();
}

void DisplayCheck::release() {
    if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
    m_display = nullptr;
}
